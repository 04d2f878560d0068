/*
 * These tests cover the shared window procedure for windows of the registered class. Creation
 * stores a mark in the window's user data, plus the tag and the listener passed in the creation
 * parameters. Each window has a chain of filters asked newest first, and the first filter that
 * returns true supplies the result and ends the message before the listener hears it. A message
 * the listener does not consume goes on to default processing. The fixture creates one window with
 * RecordingListener and tag 4242, and its filters write to one shared log.
 */
#include "base/window_procedure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace {

// A filter that writes down what it saw and handles one message number with a result.
class RecordingFilter : public CTesWindowProcFilter {
public:
    RecordingFilter(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // Logs only WM_USER and WM_NCDESTROY, by number. When the message equals handles, it writes
    // answer as the result and returns true to stop the chain.
    bool FilterMessage(plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM, plat::LRESULT* result) override
    {
        if (message == plat::WM_USER || message == plat::WM_NCDESTROY)
            log->push_back(name + ":" + std::to_string(message));
        if (message == handles) {
            *result = answer;
            return true;
        }
        return false;
    }
    std::string name;
    std::vector<std::string>* log;
    // The message number this filter handles. Tests set it together with answer, the result that
    // is written back.
    plat::UINT handles = 0;
    plat::LRESULT answer = 0;
};

class RecordingListener : public CTesWindowListener {
public:
    // Records the number of every message it hears and consumes WM_USER + 1 with the result 77.
    // Any other message is left to default processing.
    bool OnWindowMessage(TesWindowMessage& message) override
    {
        messages.push_back(message.message);
        if (message.message == plat::WM_USER + 1) {
            message.result = 77;
            return true;
        }
        return false;
    }
    // These record the handle given when the window was attached and when it went away, so tests
    // can compare them with window_.
    void OnWindowAttached(plat::HWND window) override { attached = window; }
    void OnWindowGone(plat::HWND window) override { gone = window; }

    std::vector<plat::UINT> messages;
    plat::HWND attached = nullptr;
    plat::HWND gone = nullptr;
};

class WindowProcedureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only this class name can be ensured; another name fails, as the first test checks.
        ASSERT_TRUE(EnsureTesWindowClass(kTesDummyClass));
        // The listener and the tag 4242 travel to the new window in the creation parameters.
        TesCreateParams params{&listener_, 4242};
        window_ = plat::CreateWindowEx(0, kTesDummyClass, u"", 0, 0, 0, 10, 10, nullptr, 0, &params);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so it is destroyed here only if it still
        // exists.
        if (plat::IsWindow(window_))
            plat::DestroyWindow(window_);
    }
    RecordingListener listener_;
    std::vector<std::string> log;
    // Filters outlive the window (TearDown destroys it first).
    RecordingFilter older{"older", &log};
    RecordingFilter newer{"newer", &log};
    plat::HWND window_ = nullptr;
};

TEST_F(WindowProcedureTest, WindowsCarryTheMarkTheTagAndTheirListener)
{
    EXPECT_EQ(listener_.attached, window_);
    // The user data slot holds kTesWindowMark, which is how IsTesWindow recognises windows of this
    // class.
    EXPECT_EQ(plat::GetWindowLongPtr(window_, plat::GWLP_USERDATA), kTesWindowMark);
    EXPECT_TRUE(IsTesWindow(window_));
    EXPECT_EQ(GetWindowTag(window_), 4242);
    EXPECT_EQ(GetWindowListener(window_), &listener_);
    // The listener saw the creation messages.
    EXPECT_NE(std::find(listener_.messages.begin(), listener_.messages.end(), plat::WM_CREATE),
              listener_.messages.end());
    EXPECT_FALSE(EnsureTesWindowClass(u"SomethingElse"));
}

TEST_F(WindowProcedureTest, FiltersRunNewestFirstAndTheFirstThatHandlesEndsIt)
{
    older.handles = plat::WM_USER;
    older.answer = 5;
    ASSERT_TRUE(AddWindowFilter(window_, &older));
    // Newer is added last, so it is asked first. Adding it a second time still returns true but
    // adds no second entry, so it appears only once in the log.
    ASSERT_TRUE(AddWindowFilter(window_, &newer));
    ASSERT_TRUE(AddWindowFilter(window_, &newer));  // already there: nothing changes
    listener_.messages.clear();
    // Newer declines and older handles, giving 5. Both are logged under 1024, the number of
    // WM_USER.
    EXPECT_EQ(plat::SendMessage(window_, plat::WM_USER, 0, 0), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:1024", "older:1024"}));
    EXPECT_TRUE(listener_.messages.empty());  // handled by a filter: the listener never hears it

    // Once the newest filter handles the message, the older one is never asked.
    newer.handles = plat::WM_USER;
    newer.answer = 9;
    log.clear();
    EXPECT_EQ(plat::SendMessage(window_, plat::WM_USER, 0, 0), 9);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:1024"}));
}

TEST_F(WindowProcedureTest, RemovingFilters)
{
    RecordingFilter& a = older;
    RecordingFilter& b = newer;
    // Removal reports false for a filter that is not in the chain and true for one that is. A null
    // filter empties the whole chain.
    EXPECT_FALSE(RemoveWindowFilter(window_, &a));  // not there
    AddWindowFilter(window_, &a);
    AddWindowFilter(window_, &b);
    EXPECT_TRUE(RemoveWindowFilter(window_, &a));
    plat::SendMessage(window_, plat::WM_USER, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:1024"}));
    EXPECT_TRUE(RemoveWindowFilter(window_, nullptr));  // empties the chain
    log.clear();
    plat::SendMessage(window_, plat::WM_USER, 0, 0);
    EXPECT_TRUE(log.empty());
}

// A filter that takes another out of the chain (which may then be freed) while a message is on
// its way keeps the other from being asked for that message.
TEST_F(WindowProcedureTest, AFilterRemovedByAnEarlierOneIsNotAskedAnyMore)
{
    struct Remover : CTesWindowProcFilter {
        bool FilterMessage(plat::HWND window, plat::UINT message, plat::WPARAM, plat::LPARAM, plat::LRESULT*) override
        {
            // Removes the victim and frees it when WM_USER arrives. Remover was added later and is
            // asked first, so the empty log shows the freed victim was not called for that same
            // message.
            if (message == plat::WM_USER && victim) {
                RemoveWindowFilter(window, victim.get());
                victim.reset();
            }
            return false;
        }
        std::unique_ptr<RecordingFilter> victim;
    } remover;
    remover.victim = std::make_unique<RecordingFilter>("victim", &log);
    ASSERT_TRUE(AddWindowFilter(window_, remover.victim.get()));
    ASSERT_TRUE(AddWindowFilter(window_, &remover));  // asked first
    plat::SendMessage(window_, plat::WM_USER, 0, 0);
    EXPECT_TRUE(log.empty());
    // Remover is a local, and TearDown later destroys the window, sending messages through the
    // chain. Removing it here keeps the chain from reaching it after it is gone.
    EXPECT_TRUE(RemoveWindowFilter(window_, &remover));
}

TEST_F(WindowProcedureTest, PrivateMessagesNeedTheMark)
{
    int64_t tag = 0;
    // Without the mark the message is an ordinary one that goes to the listener.
    listener_.messages.clear();
    // Without the mark in lParam the private message is ordinary: the listener hears it, the
    // default answers 0 and the tag is not written. With the mark, the tag is written through the
    // wParam pointer and the mark is returned.
    EXPECT_EQ(plat::SendMessage(window_, kTesGetTagMessage, reinterpret_cast<plat::WPARAM>(&tag), 0), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(listener_.messages, (std::vector<plat::UINT>{kTesGetTagMessage}));
    EXPECT_EQ(plat::SendMessage(window_, kTesGetTagMessage, reinterpret_cast<plat::WPARAM>(&tag), kTesWindowMark),
              kTesWindowMark);
    EXPECT_EQ(tag, 4242);
}

TEST_F(WindowProcedureTest, ListenerConsumesOrLeavesToTheDefault)
{
    EXPECT_EQ(plat::SendMessage(window_, plat::WM_USER + 1, 0, 0), 77);
    // Not consumed: the default processing answers (it keeps the text).
    plat::SetWindowText(window_, u"abc");
    EXPECT_EQ(plat::GetWindowText(window_), u"abc");
    // Clearing the listener succeeds. Afterwards WM_USER + 1 is no longer heard and gets the
    // default result 0 instead of 77.
    EXPECT_TRUE(SetWindowListener(window_, nullptr));
    listener_.messages.clear();
    EXPECT_EQ(plat::SendMessage(window_, plat::WM_USER + 1, 0, 0), 0);
    EXPECT_TRUE(listener_.messages.empty());
}

TEST_F(WindowProcedureTest, TheChainHearsTheLastMessageAndIsEmptiedThen)
{
    AddWindowFilter(window_, &older);
    plat::HWND window = window_;
    // Destroying the window passes WM_NCDESTROY (logged as 130) through the chain. The listener is
    // then told the window is gone, and the mark and the listener are removed from it.
    plat::DestroyWindow(window_);
    EXPECT_EQ(log, (std::vector<std::string>{"older:130"}));
    EXPECT_EQ(listener_.gone, window);
    EXPECT_FALSE(IsTesWindow(window));
    EXPECT_EQ(GetWindowListener(window), nullptr);
}

}  // namespace
