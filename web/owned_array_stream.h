// Stream form of an owned object array whose elements are all of one class: a signed 32-bit
// count, then each element's own stream form.
#pragma once

#include <cstdint>
#include <limits>

#include "base/object_array.h"
#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

inline bool SaveOwnedArray(const CTesObjectArray& array, OutStream& stream)
{
    const int64_t count = array.GetCount();
    stream.WriteValue(static_cast<int32_t>(count));
    for (int64_t i = 0; i < count && stream.IsGood(); ++i)
        array.Get(i)->Save(stream);
    return stream.IsGood();
}

// Replaces the array by `count` new elements of class T, each loaded by `loadOne(element,
// stream)`. A negative count, or a stream that runs short, fails the load; the elements read
// so far stay.
template <class T, class LoadOne>
bool LoadOwnedArray(CTesObjectArray& array, InStream& stream, LoadOne loadOne)
{
    array.Clear();
    int32_t count = 0;
    if (!stream.ReadValue(count))
        return false;
    if (count < 0) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    for (int32_t i = 0; i < count && stream.IsGood(); ++i) {
        TesPtr<T> element = TesCreate<T>();
        loadOne(*element, stream);
        array.Append(std::move(element));
    }
    return stream.IsGood();
}

template <class T>
bool LoadOwnedArray(CTesObjectArray& array, InStream& stream)
{
    return LoadOwnedArray<T>(array, stream, [](T& element, InStream& s) { element.Load(s); });
}

}  // namespace rg_Korvel_MingLingJi
