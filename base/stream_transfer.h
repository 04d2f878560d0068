// Stream forms written once for both directions: a class lists its fields in one
// TransferFields call, and the kind of stream decides whether they are read or written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/object.h"
#include "base/stream.h"

// A reserved place in a form: written as 0, read and dropped.
struct StreamReserved32 {};
struct StreamReserved64 {};
inline constexpr StreamReserved32 kReserved32{};
inline constexpr StreamReserved64 kReserved64{};

template <class T>
    requires std::is_arithmetic_v<T>
void Transfer(OutStream& stream, const T& value)
{
    stream.WriteValue(value);
}
template <class T>
    requires std::is_arithmetic_v<T>
void Transfer(InStream& stream, T& value)
{
    stream.ReadValue(value);
}
inline void Transfer(OutStream& stream, const CTesObject& object) { object.Save(stream); }
inline void Transfer(InStream& stream, CTesObject& object) { object.Load(stream); }
inline void Transfer(OutStream& stream, StreamReserved32) { stream.WriteValue(int32_t{0}); }
inline void Transfer(InStream& stream, StreamReserved32)
{
    int32_t dropped = 0;
    stream.ReadValue(dropped);
}
inline void Transfer(OutStream& stream, StreamReserved64) { stream.WriteValue(int64_t{0}); }
inline void Transfer(InStream& stream, StreamReserved64)
{
    int64_t dropped = 0;
    stream.ReadValue(dropped);
}
// A fixed array: its elements in order.
template <class Stream, class T, size_t N>
void Transfer(Stream& stream, T (&values)[N])
{
    for (T& value : values)
        Transfer(stream, value);
}

template <class Stream, class T, size_t N>
void Transfer(Stream& stream, std::array<T, N>& values)
{
    for (T& value : values)
        Transfer(stream, value);
}
template <class T, size_t N>
void Transfer(OutStream& stream, const std::array<T, N>& values)
{
    for (const T& value : values)
        Transfer(stream, value);
}

template <class Stream, class... Fields>
bool TransferFields(Stream& stream, Fields&&... fields)
{
    (Transfer(stream, fields), ...);
    return stream.IsGood();
}
