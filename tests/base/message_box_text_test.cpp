/*
 * Tests MessageBoxText through a hook that records each call in calls_ instead of showing a box.
 * The tests check which window owns the box, that the text, caption and type pass through
 * unchanged, and that keyboard focus comes back afterwards. The hook also clears the focus and
 * answers IDYES, so the focus test can see whether MessageBoxText restores it. TearDown removes
 * the hook and the main window so that neither carries over into later tests.
 */
#include "base/message_box_text.h"

#include <gtest/gtest.h>

#include "platform/system/message_box.h"
#include "ui_fixture.h"

namespace {

class MessageBoxTextTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            calls_.push_back(call);
            plat::SetFocus(nullptr);  // a real box takes the focus away
            // The fixed answer lets the first test check that MessageBoxText returns whatever the
            // box answered.
            return plat::IDYES;
        });
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        // The first test sets and clears the main window itself; this reset still runs if an
        // assertion stops that test halfway.
        SetTesMainWindow(nullptr);
        UiFixture::TearDown();
    }
    std::vector<plat::MessageBoxCall> calls_;
};

// The owner is chosen in turn from the explicit argument, then the main window, then the active
// window, and each of the three calls hits one of these cases.
TEST_F(MessageBoxTextTest, OwnerIsTheGivenWindowElseTheMainWindowElseTheActiveOne)
{
    CTesWinForm other;
    ASSERT_TRUE(other.Create(nullptr, 0, 0, 50, 50));
    EXPECT_EQ(MessageBoxText(u"正文", plat::MB_YESNO, u"信息:", other.GetWindow()), plat::IDYES);
    SetTesMainWindow(form_.get());
    MessageBoxText(u"正文", plat::MB_OK, u"信息:");
    // The main window is cleared again so that the third call has to fall back to the active
    // window.
    SetTesMainWindow(nullptr);
    plat::SetActiveWindow(other.GetWindow());
    Pump();  // activation arrives as an event
    ASSERT_EQ(plat::GetActiveWindow(), other.GetWindow());
    MessageBoxText(u"正文", plat::MB_OK, u"信息:");
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[0].owner, other.GetWindow());
    EXPECT_EQ(calls_[0].text, u"正文");
    EXPECT_EQ(calls_[0].caption, u"信息:");
    EXPECT_EQ(calls_[0].type, plat::MB_YESNO);
    EXPECT_EQ(calls_[1].owner, form_->GetWindow());
    EXPECT_EQ(calls_[2].owner, other.GetWindow());
}

TEST_F(MessageBoxTextTest, FocusComesBack)
{
    CTesWinControl control;
    ASSERT_TRUE(control.CreateIn(*form_, 0, 0, 20, 20));
    plat::SetFocus(control.GetWindow());
    MessageBoxText(u"正文", plat::MB_OK, u"信息:", form_->GetWindow());
    // The hook moved the focus away, so the focus can only be back on the control if
    // MessageBoxText restored it.
    EXPECT_EQ(plat::GetFocus(), control.GetWindow());
}

}  // namespace
