/*
 * Tracks live start-up tokens in a process-wide set, and Started reports whether any remain.
 * Startup and shutdown change the set under the mutex, then publish its size to an atomic so
 * Started can read it without locking.
 */
#include "platform/gdiplus/startup.h"

#include <atomic>
#include <mutex>
#include <set>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat {
namespace gdiplus {
namespace {

struct Tokens {
    std::mutex mutex;
    std::set<uintptr_t> live;
    std::atomic<size_t> count{0};  // live.size(), read without the lock
    uintptr_t next = 0x4750;
};

Tokens& StartupTokens()
{
    // Allocated and never freed, so calls made during static destruction at exit still find the
    // set.
    static Tokens* tokens = new Tokens;  // lives to the end of the process
    return *tokens;
}

}  // namespace

bool Started()
{
    return StartupTokens().count.load(std::memory_order_acquire) > 0;
}

}  // namespace gdiplus

GpStatus GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, void*)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    gdiplus::Tokens& tokens = gdiplus::StartupTokens();
    std::lock_guard lock(tokens.mutex);
    // Tokens advance by 8 from the initial value, so each start gets a distinct value; the first
    // is 0x4758.
    tokens.next += 8;
    tokens.live.insert(tokens.next);
    tokens.count.store(tokens.live.size(), std::memory_order_release);
    *token = tokens.next;
    return Ok;
}

void GdiplusShutdown(uintptr_t token)
{
    gdiplus::Tokens& tokens = gdiplus::StartupTokens();
    std::lock_guard lock(tokens.mutex);
    // Erasing an unknown or already ended token changes nothing, so a repeated shutdown cannot end
    // another start.
    tokens.live.erase(token);
    tokens.count.store(tokens.live.size(), std::memory_order_release);
}

}  // namespace plat
