// Bytes in memory for a stream to read that may hide how many are left (as a pipe does),
// recording the largest single read asked for: loaders must not size a read by a declared length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "base/stream.h"

class RecordingStreamSource : public StreamSource {
public:
    RecordingStreamSource(std::string bytes, bool tellsRemaining) : m_Bytes(std::move(bytes)), m_Tells(tellsRemaining) {}
    int64_t Read(void* buffer, int64_t n) override
    {
        m_Largest = std::max(m_Largest, n);
        const int64_t count = std::min<int64_t>(n, static_cast<int64_t>(m_Bytes.size()) - m_Position);
        std::memcpy(buffer, m_Bytes.data() + m_Position, static_cast<size_t>(count));
        m_Position += count;
        return count;
    }
    int64_t Remaining() const override { return m_Tells ? static_cast<int64_t>(m_Bytes.size()) - m_Position : -1; }
    int64_t Largest() const { return m_Largest; }

private:
    std::string m_Bytes;
    bool m_Tells;
    int64_t m_Position = 0;
    int64_t m_Largest = 0;
};
