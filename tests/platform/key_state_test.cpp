/*
 * Checks that a key marked down for testing reads with GetAsyncKeyState's 0x8000 bit set, and that
 * clearing that key or resetting all test state returns it to zero.
 */
#include "platform/system/key_state.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(KeyState, KeyStateForTesting)
{
    constexpr int kControl = 0x11;
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
    plat::SetKeyStateForTesting(kControl, true);
    EXPECT_NE(plat::GetAsyncKeyState(kControl) & 0x8000, 0);
    plat::SetKeyStateForTesting(kControl, false);
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
    plat::SetKeyStateForTesting(kControl, true);
    // The key is left down here, so the zero after the reset can only come from
    // ResetKeyStateForTesting.
    plat::ResetKeyStateForTesting();
    EXPECT_EQ(plat::GetAsyncKeyState(kControl), 0);
}

}  // namespace
