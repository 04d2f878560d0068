// The IP-location history file: whatever file image is read, writing the cache out and reading
// that image back gives the same cache.
#include <cstdint>

#include "app/ip_history_file.h"
#include "base/mem.h"
#include "fuzz_application.h"

using namespace rg_tessur_app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IpLocationCacheMap cache;
    ReadIpHistoryBytes(CTesMem(data, static_cast<int64_t>(size)), cache);

    IpLocationCacheMap again;
    ReadIpHistoryBytes(IpHistoryBytes(cache), again);
    if (again.GetCount() != cache.GetCount())
        FuzzFail("the history lost or gained entries through its file image");
    for (const auto& [key, location] : cache) {
        const CWString* back = again.Find(key);
        if (!back || !(*back == location))
            FuzzFail("an entry of the history changed through its file image");
    }
    return 0;
}
