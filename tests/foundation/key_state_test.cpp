/*
 * Checks that IsKeyDown follows the key state set through the platform testing hooks and returns
 * to 0 after their reset.
 */
#include "foundation/key_state.h"

#include <gtest/gtest.h>

#include "platform/system/key_state.h"

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(KeyState, IsKeyDown)
{
    constexpr int kShift = 0x10;
    EXPECT_EQ(IsKeyDown(kShift), 0);
    plat::SetKeyStateForTesting(kShift, true);
    EXPECT_EQ(IsKeyDown(kShift), 1);
    plat::ResetKeyStateForTesting();
    EXPECT_EQ(IsKeyDown(kShift), 0);
}

}  // namespace
