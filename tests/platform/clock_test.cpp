/*
 * Checks that GetTickCount advances by about a 20 ms sleep: at least 19, allowing rounding, and
 * below 5000.
 */
#include "platform/system/clock.h"

#include <gtest/gtest.h>

TEST(Clock, TickCountAdvancesBySleptTime)
{
    uint32_t start = plat::GetTickCount();
    plat::Sleep(20);
    uint32_t elapsed = plat::GetTickCount() - start;
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 5000u);
}
