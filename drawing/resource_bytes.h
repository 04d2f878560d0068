// The bytes of the program's embedded resources, by RCDATA id.
#pragma once

#include <cstdint>

#include "base/mem.h"

namespace rg_Korvel_MingLingJi {

// The bytes of RCDATA resource `id`; empty for 0 or an id the program does not hold.
CTesMem LoadRcDataBytes(int32_t id);

// Tests: answer LoadRcDataBytes from this function instead (null: the program's resources).
using RcDataSource = CTesMem (*)(int32_t id);
void SetRcDataSourceForTesting(RcDataSource source);

}  // namespace rg_Korvel_MingLingJi
