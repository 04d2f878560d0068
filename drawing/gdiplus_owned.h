// The owned GDI+ object that each wrapper class of the package holds, and the last-status rules
// the wrappers share.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace rg_pelmar_gdiplus {

// One GDI+ object, deleted with its class's delete function when replaced or destroyed.
template <class Native, auto Delete>
class GpOwned {
public:
    GpOwned() = default;
    ~GpOwned() { Reset(); }
    GpOwned(const GpOwned&) = delete;
    GpOwned& operator=(const GpOwned&) = delete;

    Native* Get() const { return m_Native; }
    void Reset()
    {
        if (m_Native)
            Delete(m_Native);
        m_Native = nullptr;
    }
    // Deletes the held object and gives the place for a new one.
    Native** Replace()
    {
        Reset();
        return &m_Native;
    }

private:
    Native* m_Native = nullptr;
};

// Drawing and setting calls keep only failures in the last status; 1 on success.
inline int RecordFailure(int32_t& lastStatus, plat::GpStatus status)
{
    if (status != plat::Ok)
        lastStatus = status;
    return status == plat::Ok ? 1 : 0;
}

// Creating calls set the last status to their result; 1 on success.
inline int RecordResult(int32_t& lastStatus, plat::GpStatus status)
{
    lastStatus = status;
    return status == plat::Ok ? 1 : 0;
}

// A native object and the status of the last call made through it, copied by the package's
// rule: the target's object goes; it gets a clone of the source's when there is one (the status
// is the clone call's result), else it stays empty with status 0.
template <class Native, auto Delete, auto Clone>
struct GpCloned {
    GpCloned() = default;
    GpCloned(const GpCloned& other) { CopyFrom(other); }
    GpCloned& operator=(const GpCloned& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    GpOwned<Native, Delete> object;
    int32_t lastStatus = 0;

private:
    void CopyFrom(const GpCloned& other)
    {
        object.Reset();
        lastStatus = plat::Ok;
        if (other.object.Get())
            lastStatus = Clone(other.object.Get(), object.Replace());
    }
};

// A native object and its last status that copies leave alone: a copy starts without one, and
// an assigned object keeps its own.
template <class Native, auto Delete>
struct GpKept {
    GpKept() = default;
    GpKept(const GpKept&) {}
    GpKept& operator=(const GpKept&) { return *this; }

    GpOwned<Native, Delete> object;
    int32_t lastStatus = 0;
};

}  // namespace rg_pelmar_gdiplus
