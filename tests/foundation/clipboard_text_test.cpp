/*
 * Checks that text put on the clipboard reads back unchanged, and that setting empty text leaves
 * the clipboard empty.
 */
#include "foundation/clipboard_text.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(ClipboardText, RoundTrip)
{
    SetClipboardText(u"复制的地址");
    EXPECT_EQ(GetClipboardText().View(), u"复制的地址");
    SetClipboardText(u"");
    EXPECT_TRUE(GetClipboardText().IsEmpty());
}

}  // namespace
