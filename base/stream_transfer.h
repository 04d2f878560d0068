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

// An integer field whose loaded value must lie in [low, high]. A value outside is refused like
// a short form (-3) and the field keeps what it held, so that a refused form never leaves a size
// or position in an object that its drawing or layout cannot take.
template <class T>
struct StreamBounded {
    T& value;
    std::remove_const_t<T> low;
    std::remove_const_t<T> high;
};
template <class T>
    requires std::is_integral_v<std::remove_const_t<T>>
StreamBounded<T> Bounded(T& value, std::remove_const_t<T> low, std::remove_const_t<T> high)
{
    return StreamBounded<T>{value, low, high};
}
template <class T>
void Transfer(OutStream& stream, const StreamBounded<T>& field)
{
    stream.WriteValue(field.value);
}
template <class T>
    requires(!std::is_const_v<T>)
void Transfer(InStream& stream, const StreamBounded<T>& field)
{
    T read{};
    if (!stream.ReadValue(read))
        return;
    if (read < field.low || read > field.high)
        stream.Fail(kStreamShortRead);
    else
        field.value = read;
}

template <class Stream, class... Fields>
bool TransferFields(Stream& stream, Fields&&... fields)
{
    (Transfer(stream, fields), ...);
    return stream.IsGood();
}
