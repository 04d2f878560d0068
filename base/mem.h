// The byte set CTesMem: a growable block of bytes with a grow step.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "base/object.h"

class CWString;

// Data, capacity, size and a grow step. The data is null exactly when the size is 0; while
// there is data the capacity exceeds the size and is a whole number of steps. The step is the
// least growth: a block that keeps growing grows by half its capacity at a time, so appending
// to a large block copies it a few times in all instead of once per step. Sizes and positions
// are 64-bit byte counts.
class CTesMem : public CTesObject {
    TES_CLASS(CTesMem, CTesObject, "CTesMem")

    static constexpr int32_t kDefaultStep = 64;

    CTesMem() = default;
    explicit CTesMem(int32_t growStep) : m_Step(growStep) {}
    CTesMem(const void* data, int64_t size) { Assign(data, size); }
    // The UTF-16 code units of a text, without terminator.
    explicit CTesMem(const CWString& text);
    CTesMem(const CTesMem& other);
    CTesMem(CTesMem&& other) noexcept;
    CTesMem& operator=(const CTesMem& other);
    CTesMem& operator=(CTesMem&& other) noexcept;
    ~CTesMem() override { CPoolMem::Free(m_Data); }

    // --- size and storage ---------------------------------------------------------------
    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    int64_t GetSize() const { return m_Size; }
    int64_t GetCapacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Size == 0; }
    int32_t GetGrowStep() const { return m_Step; }
    // A step below 1 counts as 64. Takes effect at the next reallocation.
    void SetGrowStep(int32_t step) { m_Step = step; }

    // Sets the size to n and returns the data (null for 0). n = 0 frees the data. A first
    // allocation, and a shrink to less than half the capacity when that frees more than one
    // step, give the capacity step × (n / step + 1). Growing beyond the capacity gives the
    // larger of that and one and a half times the old capacity (in whole steps). New bytes are
    // not cleared.
    uint8_t* SetSize(int64_t n)
    {
        if (n > 0 && n < m_Capacity && (m_Capacity - n <= Step() || n >= m_Capacity / 2)) {
            m_Size = n;
            return m_Data;
        }
        return Resize(n);
    }
    // As SetSize on an empty byte set: drops the content and leaves n uninitialised bytes.
    uint8_t* Reserve(int64_t n);
    void Clear() { SetSize(0); }

    // --- whole content ------------------------------------------------------------------
    // Replaces the content by `size` bytes from `data` (zeros when data is null).
    void Assign(const void* data, int64_t size);

    // --- appending ----------------------------------------------------------------------
    // Appends `size` bytes (zeros when data is null). Data may point into this byte set.
    void Append(const void* data, int64_t size)
    {
        if (size <= 0)
            return;
        int64_t old = m_Size;
        if (old + size < m_Capacity && data && !Overlaps(data)) {
            std::memcpy(m_Data + old, data, static_cast<size_t>(size));
            m_Size = old + size;
            return;
        }
        AppendSlow(data, size);
    }
    void Append(const CTesMem& other) { Append(other.m_Data, other.m_Size); }
    void AppendBytes(std::initializer_list<uint8_t> bytes)
    {
        Append(bytes.begin(), static_cast<int64_t>(bytes.size()));
    }
    // Appends one value of 1, 2, 4 or 8 bytes in memory order (little-endian).
    template <class T>
    void AppendValue(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_Size + static_cast<int64_t>(sizeof(T)) < m_Capacity) {
            std::memcpy(m_Data + m_Size, &value, sizeof(T));
            m_Size += sizeof(T);
            return;
        }
        AppendSlow(&value, sizeof(T));
    }
    // Appends a UTF-16 text's code units, without / with its terminating zero unit. A null
    // text appends nothing (AppendTextZ: just the zero unit).
    void AppendText(const char16_t* text);
    void AppendTextZ(const char16_t* text);

    // --- editing ------------------------------------------------------------------------
    // Replaces the bytes [pos, pos + length) (length cut at the end) by `count` bytes from
    // `data` (zeros when data is null). A length of 0 or less inserts at pos; a pos at or
    // beyond the end appends; a negative pos counts as 0.
    void Replace(int64_t pos, int64_t length, const void* data, int64_t count);
    // Removes `length` bytes at pos; a negative pos removes the last `length` bytes.
    void Remove(int64_t pos, int64_t length);

    // --- reading ------------------------------------------------------------------------
    // A copy of the bytes [start, start + length) cut at the end; empty when start is at or
    // beyond the end or negative.
    CTesMem Mid(int64_t start, int64_t length) const;
    // The last min(n, size) bytes.
    CTesMem Right(int64_t n) const;
    // The first position at or after min(start, size) where the pattern's bytes occur, at any
    // byte offset; -1 when the pattern is empty or does not occur.
    int64_t Find(const CTesMem& pattern, int64_t start = 0) const;
    int64_t Find(const void* pattern, int64_t patternSize, int64_t start = 0) const;

    // The 31-bit word hash: h = size; h = 5h + each little-endian 32-bit word; h = 5h + each
    // remaining byte; bit 31 cleared. 0 for an empty byte set.
    uint32_t Hash() const { return Hash(m_Data, m_Size); }
    static uint32_t Hash(const void* data, int64_t size);

    // Two upper-case hex digits per byte.
    CWString ToHex() const;

    // --- files --------------------------------------------------------------------------
    // Reads the whole file. Returns the number of bytes read (the new size); 0 and no data for
    // an empty file; -1 and no data when the file is missing or cannot be read.
    int64_t LoadFile(const CWString& path);
    // Writes the bytes to the file, created or truncated. 1 when every byte was written, 0
    // otherwise (also for an empty path).
    int SaveFile(const CWString& path) const;

    // --- object base --------------------------------------------------------------------
    // Content equality: the same bytes.
    bool Equals(const CTesObject& other) const override;
    // "<字节集> 总共 n 个字节:" and a hex dump of at most 1024 bytes.
    void ToText(CWString& out) const override;
    // A hex dump listing at most `limit` bytes.
    void ToText(CWString& out, int64_t limit) const;
    // Stream form: a signed 32-bit little-endian count, then the bytes.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    int64_t Step() const { return m_Step < 1 ? kDefaultStep : m_Step; }
    bool Overlaps(const void* p) const
    {
        auto* b = static_cast<const uint8_t*>(p);
        return m_Data && b >= m_Data && b < m_Data + m_Capacity;
    }
    uint8_t* Resize(int64_t n);
    void AppendSlow(const void* data, int64_t size);

    uint8_t* m_Data = nullptr;
    int64_t m_Capacity = 0;
    int64_t m_Size = 0;
    int32_t m_Step = kDefaultStep;
};
