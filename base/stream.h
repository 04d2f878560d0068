// The byte streams that objects load from and save to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

class CTesMem;

// Stream status words: 0 is good; the first failure sticks and every later read or write
// does nothing and fails.
inline constexpr int kStreamGood = 0;
inline constexpr int kStreamShortRead = -3;     // fewer bytes than asked for could be had
inline constexpr int kStreamWriteRefused = -4;  // the sink refused a write

// Where an input stream's bytes come from. Read gives up to n bytes and returns how many it
// gave; fewer than n means the source is exhausted (or failed).
class StreamSource {
public:
    virtual ~StreamSource() = default;
    virtual int64_t Read(void* buffer, int64_t n) = 0;
    // How many bytes are still to come, or -1 when the source cannot tell (a pipe).
    virtual int64_t Remaining() const { return -1; }
};

// Where an output stream's bytes go. Write takes all n bytes and returns true, or false when
// it cannot.
class StreamSink {
public:
    virtual ~StreamSink() = default;
    virtual bool Write(const void* bytes, int64_t n) = 0;
};

// Bytes in memory that outlive the source.
class MemorySource : public StreamSource {
public:
    MemorySource(const void* data, int64_t size);
    int64_t Read(void* buffer, int64_t n) override;
    int64_t Remaining() const override { return m_Size - m_Position; }

private:
    const uint8_t* m_Data;
    int64_t m_Size;
    int64_t m_Position = 0;
};

// An open file read from its current position; the caller keeps it open and closes it.
class FileSource : public StreamSource {
public:
    explicit FileSource(std::FILE* file) : m_File(file) {}
    int64_t Read(void* buffer, int64_t n) override;
    // Known for a regular file: its size less the current position.
    int64_t Remaining() const override;

private:
    std::FILE* m_File;
};

// Appends to a byte set.
class MemorySink : public StreamSink {
public:
    explicit MemorySink(CTesMem& target) : m_Target(target) {}
    bool Write(const void* bytes, int64_t n) override;

private:
    CTesMem& m_Target;
};

// Writes to an open file; the caller keeps it open and closes it.
class FileSink : public StreamSink {
public:
    explicit FileSink(std::FILE* file) : m_File(file) {}
    bool Write(const void* bytes, int64_t n) override;

private:
    std::FILE* m_File;
};

// A buffered input stream with a status word.
class InStream {
public:
    explicit InStream(StreamSource& source, int64_t bufferSize = 64 * 1024);
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    // Copies n bytes into the buffer and returns true. When fewer than n bytes can be had the
    // status becomes -3 and the result is false (what could be read is in the buffer).
    bool Read(void* buffer, int64_t n);

    // Reads one value in its little-endian memory form (4 bytes for int32_t, 8 for double...).
    template <class T>
    bool ReadValue(T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        return Read(&value, sizeof(T));
    }

    // Reads the 32-bit count in front of a length-prefixed form (a byte set, a text, an array)
    // whose elements take at least `bytesEach` bytes each. A negative count, or one that the
    // rest of the stream cannot hold, fails the stream with -3 before anything is allocated.
    bool ReadCount(int32_t& count, int64_t bytesEach);

    // Bytes still to come (buffered and in the source), or -1 when the source cannot tell.
    int64_t Remaining() const;

    int GetStatus() const { return m_Status; }
    bool IsGood() const { return m_Status == kStreamGood; }
    // Marks the stream as failed (a loader that finds a bad value uses -3).
    void Fail(int status) { if (m_Status == kStreamGood) m_Status = status; }

private:
    StreamSource& m_Source;
    std::vector<uint8_t> m_Buffer;
    int64_t m_Position = 0;
    int64_t m_Filled = 0;
    int m_Status = kStreamGood;
};

// A buffered output stream with a status word. Bytes reach the sink when the buffer is full,
// at Flush and at destruction.
class OutStream {
public:
    explicit OutStream(StreamSink& sink, int64_t bufferSize = 64 * 1024);
    ~OutStream() { Flush(); }
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;

    // Appends n bytes and returns true; when the sink refuses, the status becomes -4 and the
    // result is false.
    bool Write(const void* bytes, int64_t n);

    template <class T>
    bool WriteValue(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        return Write(&value, sizeof(T));
    }

    // Hands the buffered bytes to the sink; false (status -4) when it refuses them.
    bool Flush();

    int GetStatus() const { return m_Status; }
    bool IsGood() const { return m_Status == kStreamGood; }
    void Fail(int status) { if (m_Status == kStreamGood) m_Status = status; }

private:
    StreamSink& m_Sink;
    std::vector<uint8_t> m_Buffer;
    int64_t m_Filled = 0;
    int m_Status = kStreamGood;
};
