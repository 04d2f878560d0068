// The owned GDI+ object that each wrapper class of the package holds, and the last-status rules
// the wrappers share.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace rg_pelmar_gdiplus {

// One GDI+ object, deleted with its class's delete function when replaced or destroyed.
template <class Native, plat::GpStatus (*Delete)(Native*)>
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

// The copy rule of the package: the target's object goes; it gets a clone of the source's when
// there is one (the status is the clone call's result), else it stays empty with status 0.
template <class Owned, class Native, class Clone>
void CopyNative(Owned& target, int32_t& lastStatus, Native* source, Clone clone)
{
    target.Reset();
    lastStatus = plat::Ok;
    if (source)
        lastStatus = clone(source, target.Replace());
}

}  // namespace rg_pelmar_gdiplus
