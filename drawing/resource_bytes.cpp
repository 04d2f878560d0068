#include "drawing/resource_bytes.h"

namespace rg_Korvel_MingLingJi {

namespace {

RcDataSource g_testSource = nullptr;

// SEAM: the embedded resources are not compiled in yet. Once the platform's resource loader is
// there, this returns its bytes for the id:
//   std::span<const std::byte> bytes = plat::LoadResourceBytes(id);
//   return CTesMem(bytes.data(), static_cast<int64_t>(bytes.size()));
CTesMem ProgramResourceBytes(int32_t id)
{
    (void)id;
    return CTesMem();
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
