/*
 * Checks that the clipboard keeps text, including non-ASCII and empty text, in a process without a
 * desktop.
 */
#include "platform/system/clipboard.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, ClipboardKeepsTextWithoutTheDesktop)
{
    EXPECT_TRUE(plat::SetClipboardText(u"http://例子.cn/a"));
    EXPECT_EQ(plat::GetClipboardText(), u"http://例子.cn/a");
    EXPECT_TRUE(plat::SetClipboardText(u""));
    EXPECT_EQ(plat::GetClipboardText(), u"");
}

}  // namespace
