// CTesObjectArray: an ordered list of owned objects.
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "base/object.h"

// Owns its elements: it deletes them when they are removed, when it is cleared and when it is
// destroyed. Copying or assigning an array clones every element. The element pointers live in
// a byte set (grow step 64 unless set otherwise). Indexes are 0-based; an index out of range
// is the caller's error for Get, and is cut to the array elsewhere.
class CTesObjectArray : public CTesObject {
    TES_CLASS(CTesObjectArray, CTesObject, "CTesObjectArray")

    CTesObjectArray() = default;
    explicit CTesObjectArray(int32_t growStep) : m_Pointers(growStep) {}
    CTesObjectArray(const CTesObjectArray& other);
    CTesObjectArray(CTesObjectArray&& other) noexcept;
    CTesObjectArray& operator=(const CTesObjectArray& other);
    CTesObjectArray& operator=(CTesObjectArray&& other) noexcept;
    ~CTesObjectArray() override { Clear(); }

    int64_t GetCount() const { return m_Pointers.GetSize() / static_cast<int64_t>(sizeof(CTesObject*)); }
    CTesObject* Get(int64_t index) const { return Pointers()[index]; }
    // The element as class T, or null when it is of another class.
    template <class T>
    T* GetAs(int64_t index) const { return TesCast<T>(Get(index)); }

    // Appends a clone of the object and returns its index.
    int64_t AppendClone(const CTesObject& object);
    // Takes ownership of an object (null is ignored and gives -1) and returns its index.
    int64_t Append(TesPtr<CTesObject> object);
    // Makes a default instance of the class through its descriptor and inserts it at index
    // (later elements move up; an index at or beyond the count appends, a negative one counts
    // as 0). Returns the new object, which the array owns.
    CTesObject* InsertNew(int64_t index, const CTesClassInfo& info);
    // Deletes `count` elements from `start` (cut to the array).
    void RemoveRange(int64_t start, int64_t count);
    void RemoveAt(int64_t index) { RemoveRange(index, 1); }
    // Takes the element out of the array without deleting it; the caller owns it.
    TesPtr<CTesObject> Detach(int64_t index);
    // Deletes every element and frees the pointer buffer.
    void Clear();
    // The pointer buffer's grow step in bytes, from the next reallocation on: a list that
    // keeps growing raises it, so that appending does not copy the list again and again.
    void SetGrowStep(int32_t bytes) { m_Pointers.SetGrowStep(bytes); }

    // Clears this array and appends a clone of each element of the source; 0 and no change
    // when the source is not an object array.
    // (Assign comes from TES_CLASS and uses the copy assignment above.)

    // Equal counts and pairwise equal elements.
    bool Equals(const CTesObject& other) const override;
    // "<数组> 总共 n 个成员:" and each element's text form, at most 64.
    void ToText(CWString& out) const override;

private:
    CTesObject** Pointers() const
    {
        return reinterpret_cast<CTesObject**>(const_cast<uint8_t*>(m_Pointers.GetData()));
    }

    CTesMem m_Pointers;
};

// Cuts the bytes at every occurrence of the delimiter bytes (searched at every byte offset,
// resuming behind each match) into `pieces`, which is cleared first and receives CTesMem
// objects. The bytes after the last delimiter are always the last piece (empty when the bytes
// end with the delimiter, and the only piece when the delimiter is empty). Returns the count.
int64_t SplitBytes(const CTesMem& bytes, const CTesMem& delimiter, CTesObjectArray& pieces);
