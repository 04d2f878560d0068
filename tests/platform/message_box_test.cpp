#include "platform/system/message_box.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, MessageBoxHookAnswers)
{
    std::vector<plat::MessageBoxCall> calls;
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& call) {
        calls.push_back(call);
        return plat::IDNO;
    });
    EXPECT_EQ(plat::MessageBox(nullptr, u"正文", u"信息:", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION),
              plat::IDNO);
    plat::SetMessageBoxHook(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, u"正文");
    EXPECT_EQ(calls[0].caption, u"信息:");
    EXPECT_EQ(calls[0].type, 0x23u);
    // The real box, answered by a person, is tested with the window layer (outside_world_test).
}

}  // namespace
