/*
 * Checks that a hook set through SetMessageBeepHook hears every beep's type, in order, that
 * MessageBeep reports success, and that the hook can be removed again.
 */
#include "platform/system/beep.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MessageBeep, TheHookHearsEachBeepWithItsKind)
{
    std::vector<uint32_t> heard;
    plat::SetMessageBeepHook([&](uint32_t type) { heard.push_back(type); });
    EXPECT_TRUE(plat::MessageBeep(plat::MB_OK));
    EXPECT_TRUE(plat::MessageBeep(0x30));
    // The hook is removed before the check so that no later beep writes into the vector after this
    // test's stack frame is gone.
    plat::SetMessageBeepHook(nullptr);
    EXPECT_EQ(heard, (std::vector<uint32_t>{0, 0x30}));
}
