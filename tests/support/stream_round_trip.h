// Saving an object into bytes and loading it back, for the stream-form tests.
#pragma once

#include "base/mem.h"
#include "base/stream.h"

template <class T>
CTesMem SavedBytes(const T& object)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    object.Save(out);
    out.Flush();
    return bytes;
}

// True when the object loaded from the bytes and the stream stayed good.
template <class T>
bool LoadFromBytes(T& object, const CTesMem& bytes)
{
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    return object.Load(in);
}
