#include "drawing/resource_bytes.h"

#include "platform/system/resources.h"

namespace rg_Korvel_MingLingJi {

namespace {

RcDataSource g_testSource = nullptr;

// The bytes of an embedded resource; none for an id the program does not hold.
CTesMem ProgramResourceBytes(int32_t id)
{
    std::span<const std::byte> bytes = plat::LoadResourceBytes(id);
    return CTesMem(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace

CTesMem LoadRcDataBytes(int32_t id)
{
    if (id == 0)
        return CTesMem();
    return g_testSource ? g_testSource(id) : ProgramResourceBytes(id);
}

void SetRcDataSourceForTesting(RcDataSource source)
{
    g_testSource = source;
}

}  // namespace rg_Korvel_MingLingJi
