// Stream form of an owned object array whose elements are all of one class: a signed 32-bit
// count, then each element's own stream form.
#pragma once

#include <cstdint>

#include "base/object_array.h"
#include "base/stream.h"

// Writes the count and every element; a count beyond 32 bits is refused (-4).
inline bool SaveOwnedArray(const CTesObjectArray& array, OutStream& stream)
{
    const int64_t count = array.GetCount();
    if (count > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    stream.WriteValue(static_cast<int32_t>(count));
    for (int64_t i = 0; i < count && stream.IsGood(); ++i)
        array.Get(i)->Save(stream);
    return stream.IsGood();
}

// Replaces the array by `count` new elements of class T, each loaded by `loadOne(element,
// stream)`. `bytesEach` is the least an element's form takes: a count that the rest of the
// stream cannot hold fails at once (-3), as do a negative count and a stream that runs short;
// the elements read so far stay.
template <class T, class LoadOne>
bool LoadOwnedArray(CTesObjectArray& array, InStream& stream, int64_t bytesEach, LoadOne loadOne)
{
    array.Clear();
    int32_t count = 0;
    if (!stream.ReadCount(count, bytesEach))
        return false;
    for (int32_t i = 0; i < count && stream.IsGood(); ++i) {
        TesPtr<T> element = TesCreate<T>();
        loadOne(*element, stream);
        array.Append(std::move(element));
    }
    return stream.IsGood();
}

template <class T>
bool LoadOwnedArray(CTesObjectArray& array, InStream& stream, int64_t bytesEach)
{
    return LoadOwnedArray<T>(array, stream, bytesEach, [](T& element, InStream& s) { element.Load(s); });
}
