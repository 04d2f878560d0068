// Root passes every permission check of the file system, so permission cases cannot be tried
// as root directly. For its lifetime this gives the calling thread (only) the file access of
// the unprivileged user "nobody"; for any other user it does nothing, and the cases then hold
// by themselves.
#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

class UnprivilegedFileAccess {
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedFileAccess()
    {
        if (::geteuid() != 0)
            return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        active_ = ::setfsuid(static_cast<uid_t>(-1)) == static_cast<int>(kNobody);
    }
    ~UnprivilegedFileAccess()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    // Whether the thread now has the unprivileged access (false when not run as root).
    bool Active() const { return active_; }

private:
    bool active_ = false;
};
