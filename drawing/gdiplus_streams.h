// Memory streams over byte sets and the lookup of the BMP encoder, for the GDI+ wrappers.
#pragma once

#include <utility>

#include "base/mem.h"
#include "platform/gdiplus/memory_stream.h"
#include "platform/gdiplus/types.h"

namespace rg_pelmar_gdiplus {

// A stream holding a copy of the bytes, positioned at 0, with one reference for the caller;
// an empty byte set gives an empty stream; null when the memory cannot be had.
plat::IStream* CreateStreamOnBytes(const CTesMem& bytes);

// The class id of the first encoder for the BMP format; all zero when the encoder list cannot
// be read or has none.
plat::CLSID FindBmpEncoder();

// One reference to a stream, released when replaced or destroyed; copies add a reference.
class StreamReference {
public:
    StreamReference() = default;
    // Takes over the caller's reference.
    explicit StreamReference(plat::IStream* stream) : m_Stream(stream) {}
    StreamReference(const StreamReference& other) : m_Stream(other.m_Stream)
    {
        if (m_Stream)
            m_Stream->AddRef();
    }
    StreamReference& operator=(const StreamReference& other)
    {
        StreamReference copy(other);
        std::swap(m_Stream, copy.m_Stream);
        return *this;
    }
    ~StreamReference() { Reset(); }

    plat::IStream* Get() const { return m_Stream; }
    void Reset()
    {
        if (m_Stream)
            m_Stream->Release();
        m_Stream = nullptr;
    }

private:
    plat::IStream* m_Stream = nullptr;
};

}  // namespace rg_pelmar_gdiplus
