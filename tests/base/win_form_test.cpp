/*
 * These tests cover the form and container window classes on a fixture that supplies a created
 * form in form_. They check event order, refused closes, activation, size limits, menu selection,
 * border styles, captions, placement, main-window shutdown and keyboard and mouse filtering.
 * Handlers are bound to a Recorder: the tests read its log of event names and set its answers, by
 * event name, to choose what a handler returns. Most messages go through plat::SendMessage or
 * simulated input and are checked as soon as the call returns. The keyboard tests also create an
 * application object so pre-translation runs, and they pump queued messages.
 */
#include "base/win_form.h"

#include <gtest/gtest.h>

#include "base/container.h"
#include "platform/window/application.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "support/test_input.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_ChuangKouWeiZhiXianZhiXinXi;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;
using uitest::Recorder;

// Each name is a template argument of a Recorder handler. Its text is both the entry written to
// recorder.log and the key looked up in recorder.answers, so the strings in the expectations and
// answers below must match these exactly.
inline constexpr char kReady[] = "ready";
inline constexpr char kDestroyed[] = "destroyed";
inline constexpr char kMoved[] = "moved";
inline constexpr char kSized[] = "sized";
inline constexpr char kShown[] = "shown";
inline constexpr char kHidden[] = "hidden";
inline constexpr char kCommand[] = "command";
inline constexpr char kClosing[] = "closing";
inline constexpr char kCloseRequest[] = "closerequest";
inline constexpr char kFirst[] = "first";
inline constexpr char kActivated[] = "activated";
inline constexpr char kDeactivated[] = "deactivated";
inline constexpr char kMenu[] = "menu";
inline constexpr char kKey[] = "key";
inline constexpr char kRight[] = "right";

// A component whose layout makes one child, and whose ready handler sees it.
class Panel : public rg_ZuJianBuJuQi {
public:
    // These are the size the panel takes when CreateIn is given kTesDefault for width and height,
    // as the first test checks.
    int32_t DefaultWidth() const override { return 120; }
    int32_t DefaultHeight() const override { return 80; }
    // The test below shows this runs before EventReady is raised. The child is created at 5,5 with
    // size 20 by 20 inside the panel, and the ready handler is bound before ready fires.
    void CreateChildren() override
    {
        child.CreateIn(*this, 5, 5, 20, 20);
        BindEvents();
    }
    void BindEvents() override { EventReady.Bind<&Panel::OnReady>(*this); }
    // True only when the event comes from this panel and its child window already exists, that is,
    // layout finished before ready.
    void OnReady(CTesObject* source) { childExistedAtReady = source == this && child.HasWindow(); }

    CTesWinControl child;
    bool childExistedAtReady = false;
};

class FormTest : public uitest::UiFixture {
protected:
    // Shorthand for the handle of the fixture's form. Tests that reset form_ take the handle
    // before doing so.
    plat::HWND Window() const { return form_->GetWindow(); }
};

TEST_F(FormTest, ContainerLaysOutBeforeItsReadyEventAndTakesItsDefaultSize)
{
    Panel panel;
    // Left and top are 10, and both sizes come from DefaultWidth and DefaultHeight.
    ASSERT_TRUE(panel.CreateIn(*form_, 10, 10, kTesDefault, kTesDefault));
    EXPECT_TRUE(panel.childExistedAtReady);
    EXPECT_EQ(panel.GetWidth(), 120);
    EXPECT_EQ(panel.GetHeight(), 80);
}

TEST_F(FormTest, ContainerEventsFollowItsWindow)
{
    rg_ZuJianBuJuQi box;
    Recorder recorder;
    box.EventReady.Bind<&Recorder::Notify<kReady>>(recorder);
    box.EventDestroyed.Bind<&Recorder::Notify<kDestroyed>>(recorder);
    box.EventMoved.Bind<&Recorder::Notify<kMoved>>(recorder);
    box.EventSized.Bind<&Recorder::Notify<kSized>>(recorder);
    box.EventShown.Bind<&Recorder::Notify<kShown>>(recorder);
    box.EventHidden.Bind<&Recorder::Notify<kHidden>>(recorder);
    box.EventCommand.Bind<&Recorder::One<kCommand>>(recorder);
    ASSERT_TRUE(box.CreateIn(*form_, 0, 0, 50, 50));
    // Ready must be the first entry. The log is then cleared because creation may record further
    // entries after ready.
    EXPECT_EQ(recorder.log.front(), "ready");
    recorder.log.clear();
    // In these calls kTesDefault and -1 leave a value as it is. So the first call only moves the
    // box (left becomes 3) and the second only resizes it (width becomes 60), giving exactly one
    // moved entry and then one sized entry.
    box.Move(3, kTesDefault, -1, -1);
    box.Move(kTesDefault, kTesDefault, 60, -1);
    box.Hide();
    box.Show();
    // One<kCommand> logs the event name with its argument, which gives command:42 for the first
    // message below.
    recorder.answers["command"] = 1;
    // With an lParam of 0 the message is taken as a menu command with id 42.
    plat::SendMessage(box.GetWindow(), plat::WM_COMMAND, 42, 0);
    // A notification of a child control is not a menu command.
    plat::SendMessage(box.GetWindow(), plat::WM_COMMAND, 43, reinterpret_cast<plat::LPARAM>(box.GetWindow()));
    // Destroyed is raised last, and afterwards HasWindow reports no window.
    box.DestroyWindow();
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"moved", "sized", "hidden", "shown", "command:42", "destroyed"}));
    EXPECT_FALSE(box.HasWindow());
}

TEST_F(FormTest, CloseRequestReturningOneKeepsTheFormOpen)
{
    Recorder recorder;
    form_->EventCloseRequest.Bind<&Recorder::Notify<kCloseRequest>>(recorder);
    form_->EventClosing.Bind<&Recorder::Notify<kClosing>>(recorder);
    recorder.answers["closerequest"] = 1;
    // The close button raises closing first and then closerequest. A closerequest answer of 1
    // refuses the close, so the window survives.
    plat::SimulateCloseButton(Window());
    EXPECT_TRUE(form_->HasWindow());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"closing", "closerequest"}));

    recorder.answers["closerequest"] = 0;
    recorder.answers["closing"] = 1;  // the first event refuses too, and the second is not asked
    recorder.log.clear();
    // Close() goes through the same two events as the close button. Because closing refuses here,
    // closerequest is never raised.
    form_->Close();
    EXPECT_TRUE(form_->HasWindow());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"closing"}));

    recorder.answers["closing"] = 0;
    // With both handlers answering 0 the close proceeds and the window is destroyed.
    form_->Close();
    EXPECT_FALSE(form_->HasWindow());
}

TEST_F(FormTest, WithoutHandlersTheFormCloses)
{
    // With no handlers bound, nothing refuses, so the close button destroys the window.
    plat::SimulateCloseButton(Window());
    EXPECT_FALSE(form_->HasWindow());
}

TEST_F(FormTest, AfterTheReceiverIsGoneTheCloseIsAllowed)
{
    auto recorder = std::make_unique<Recorder>();
    recorder->answers["closerequest"] = 1;
    form_->EventCloseRequest.Bind<&Recorder::Notify<kCloseRequest>>(*recorder);
    form_->Close();
    EXPECT_TRUE(form_->HasWindow());
    // Once the Recorder is destroyed its binding no longer reaches it. Fire then returns the -7
    // passed to it, and the next Close, no longer refused, destroys the window.
    recorder.reset();
    EXPECT_EQ(form_->EventCloseRequest.Fire(form_.get(), -7), -7);  // calls nothing
    form_->Close();
    EXPECT_FALSE(form_->HasWindow());
}

// A receiver destroyed by its own close-request handler: the handler returns normally, nothing
// waits, and the close goes on.
class SelfDestroyingReceiver : public Recorder {
public:
    // Resets the unique_ptr that owns this object, so the receiver is deleted while its own
    // handler is still running. No member is touched after the reset, and the 0 it returns lets
    // the close go on.
    int32_t OnCloseRequest(CTesObject*)
    {
        owner->reset();
        return 0;
    }
    // Points at the unique_ptr holding this receiver. It must be set before Close, because the
    // handler dereferences it.
    std::unique_ptr<SelfDestroyingReceiver>* owner = nullptr;
};

TEST_F(FormTest, ReceiverDestroyedInsideItsHandlerDoesNotBlock)
{
    auto receiver = std::make_unique<SelfDestroyingReceiver>();
    receiver->owner = &receiver;
    form_->EventCloseRequest.Bind<&SelfDestroyingReceiver::OnCloseRequest>(*receiver);
    form_->Close();
    // The null pointer shows the handler ran and deleted its own receiver, and the destroyed
    // window shows the close still completed.
    EXPECT_EQ(receiver, nullptr);
    EXPECT_FALSE(form_->HasWindow());
}

TEST_F(FormTest, FormDestroyedByItsOwnCloseHandler)
{
    // The closing handler resets the fixture's form_ through this pointer, so the form object is
    // deleted inside its own message handling.
    struct Destroyer : Recorder {
        int32_t OnClosing(CTesObject*)
        {
            form->reset();
            return 0;
        }
        std::unique_ptr<CTesWinForm>* form = nullptr;
    } destroyer;
    destroyer.form = &form_;
    // The handle is kept before the message because form_ is null afterwards and can no longer
    // supply it.
    plat::HWND window = Window();
    form_->EventClosing.Bind<&Destroyer::OnClosing>(destroyer);
    // WM_CLOSE is sent directly. Both the form object and its window must be gone once the handler
    // has deleted the form.
    plat::SendMessage(window, plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(form_, nullptr);
    EXPECT_FALSE(plat::IsWindow(window));
}

TEST_F(FormTest, SessionEndIsRefusedByTheCloseRequest)
{
    Recorder recorder;
    form_->EventCloseRequest.Bind<&Recorder::Notify<kCloseRequest>>(recorder);
    recorder.answers["closerequest"] = 1;
    // The session query is answered from closerequest: 0 when the handler refuses (answer 1), and
    // 1 when it allows (answer 0). The query itself never closes the form.
    EXPECT_EQ(plat::SendMessage(Window(), plat::WM_QUERYENDSESSION, 0, 0), 0);
    recorder.answers["closerequest"] = 0;
    EXPECT_EQ(plat::SendMessage(Window(), plat::WM_QUERYENDSESSION, 0, 0), 1);
    EXPECT_TRUE(form_->HasWindow());
}

TEST_F(FormTest, FirstActivationFiresOnceBeforeActivated)
{
    CTesWinForm form;
    Recorder recorder;
    form.EventFirstActivation.Bind<&Recorder::Notify<kFirst>>(recorder);
    form.EventActivated.Bind<&Recorder::Notify<kActivated>>(recorder);
    form.EventDeactivated.Bind<&Recorder::Notify<kDeactivated>>(recorder);
    // A separate form is used, with its handlers bound before Create so that no activation during
    // creation or showing goes unrecorded.
    ASSERT_TRUE(form.Create(nullptr, 0, 0, 100, 100));
    plat::SendMessage(form.GetWindow(), plat::WM_ACTIVATE, plat::WA_ACTIVE, 0);
    plat::SendMessage(form.GetWindow(), plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    plat::SendMessage(form.GetWindow(), plat::WM_ACTIVATE, plat::WA_CLICKACTIVE, 0);
    // The desktop may have activated the form already when it was shown; either way the first
    // activation came once, right before an activation.
    ASSERT_GE(recorder.log.size(), 4u);
    EXPECT_EQ(recorder.log[0], "first");
    EXPECT_EQ(recorder.log[1], "activated");
    // Any activation by the desktop plus the two sent below could each raise first activation, yet
    // it must appear exactly once.
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "first"), 1);
    // Only the last three entries are checked, because extra entries from an activation at showing
    // time may come before them.
    std::vector<std::string> tail(recorder.log.end() - 3, recorder.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"activated", "deactivated", "activated"}));
}

TEST_F(FormTest, ActivationHandlersAreNotReentered)
{
    struct Reentering : Recorder {
        // Sends WM_ACTIVATE again from inside the handler. The one-entry log expected below shows
        // the nested message does not call the handler a second time.
        int32_t OnActivated(CTesObject*)
        {
            log.push_back("activated");
            plat::SendMessage(window, plat::WM_ACTIVATE, plat::WA_ACTIVE, 0);
            return 0;
        }
        plat::HWND window = nullptr;
    } recorder;
    recorder.window = Window();
    form_->EventActivated.Bind<&Reentering::OnActivated>(recorder);
    plat::SendMessage(Window(), plat::WM_ACTIVATE, plat::WA_ACTIVE, 0);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"activated"}));
}

TEST_F(FormTest, SizeLimitsAreWrittenBackOnlyWhenTheHandlerSaysSo)
{
    struct Limits : Recorder {
        // Records the values the handler is given, overwrites them with 200 and 150, and returns
        // the answer chosen by the test.
        int32_t OnLimits(CTesObject*, rg_ChuangKouWeiZhiXianZhiXinXi* record)
        {
            seenMinWidth = record->MinTrackWidth;
            seenMinHeight = record->MinTrackHeight;
            record->MinTrackWidth = 200;
            record->MinTrackHeight = 150;
            return answer;
        }
        int32_t seenMinWidth = 0;
        int32_t seenMinHeight = 0;
        int32_t answer = 0;
    } recorder;
    form_->EventSizeLimits.Bind<&Limits::OnLimits>(recorder);
    plat::MINMAXINFO info{};
    info.minTrackSize = plat::POINT{50, 60};
    plat::SendMessage(Window(), plat::WM_GETMINMAXINFO, 0, reinterpret_cast<plat::LPARAM>(&info));
    // The record reaches the handler with 1 in both minimums, not the 50 and 60 carried in by the
    // message.
    EXPECT_EQ(recorder.seenMinWidth, 1);
    EXPECT_EQ(recorder.seenMinHeight, 1);
    // When the handler answers 0, the message's structure is left as it was, even though the
    // record was changed.
    EXPECT_EQ(info.minTrackSize, (plat::POINT{50, 60}));
    recorder.answer = 1;
    plat::SendMessage(Window(), plat::WM_GETMINMAXINFO, 0, reinterpret_cast<plat::LPARAM>(&info));
    // When the handler answers 1, the handler's values are copied into the message's structure.
    EXPECT_EQ(info.minTrackSize, (plat::POINT{200, 150}));
}

TEST_F(FormTest, MenuSelectionGivesTheItemOrZero)
{
    Recorder recorder;
    form_->EventMenuSelect.Bind<&Recorder::One<kMenu>>(recorder);
    // The item number is the low word of wParam. Only this plain item is reported as 12; the
    // pop-up flag, the system-menu flag and the closing form of the message each report 0.
    plat::SendMessage(Window(), plat::WM_MENUSELECT, plat::MAKEWPARAM(12, 0), 1);
    plat::SendMessage(Window(), plat::WM_MENUSELECT, plat::MAKEWPARAM(13, 0x0010), 1);  // a pop-up
    plat::SendMessage(Window(), plat::WM_MENUSELECT, plat::MAKEWPARAM(14, 0x2000), 1);  // the system menu
    plat::SendMessage(Window(), plat::WM_MENUSELECT, plat::MAKEWPARAM(0, 0xFFFF), 0);   // closing
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"menu:12", "menu:0", "menu:0", "menu:0"}));
}

TEST_F(FormTest, BorderStylesGiveTheirStyleBits)
{
    struct Case {
        int32_t border;
        uint32_t frame;
        uint32_t exStyle;
    };
    // Each row gives a border style value, the expected style bits under the 0x440000 mask, and
    // the expected extended style. Style 9 gives the same result as 6, and -3 gives neither frame
    // bits nor extended style.
    const Case cases[] = {
        {1, 0x440000, 0}, {2, 0x400000, 0}, {3, 0x440000, 0x80}, {4, 0x400000, 0x80},
        {5, 0x440000, 0x200}, {6, 0x400000, 0x200}, {9, 0x400000, 0x200}, {-3, 0, 0},
    };
    for (const Case& c : cases) {
        form_->SetBorderStyle(c.border);
        const uint32_t style = form_->FormStyle();
        EXPECT_EQ(style & 0x440000u, c.frame) << c.border;
        EXPECT_EQ(form_->FormExStyle(), c.exStyle) << c.border;
        // The live window's style must match FormStyle, so changing the border on an existing form
        // updates its window and keeps it visible.
        const auto windowStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(Window(), plat::GWL_STYLE));
        EXPECT_EQ(windowStyle & 0x440000u, c.frame) << c.border;
        EXPECT_TRUE(windowStyle & plat::WS_VISIBLE);
    }
    // After the -3 case the stored border style reads 0, which makes a popup form with no title
    // bar.
    EXPECT_EQ(form_->GetBorderStyle(), 0);
    EXPECT_TRUE(form_->FormStyle() & plat::WS_POPUP);
    EXPECT_FALSE(plat::GetWindowFrameForTesting(Window()).titleBar);

    // Border 1 with the maximise button on and the minimise button off gives a resizable captioned
    // frame that keeps its close button.
    form_->SetBorderStyle(1);
    form_->SetMaxButton(true);
    form_->SetMinButton(false);
    plat::WindowFrame frame = plat::GetWindowFrameForTesting(Window());
    EXPECT_TRUE(frame.titleBar);
    EXPECT_TRUE(frame.resizable);
    EXPECT_TRUE(frame.maximizeButton);
    EXPECT_FALSE(frame.minimizeButton);
    EXPECT_TRUE(frame.closeButton);
    form_->SetControlBox(false);
    EXPECT_FALSE(plat::GetWindowFrameForTesting(Window()).closeButton);
    EXPECT_TRUE(plat::GetWindowFrameForTesting(Window()).titleBar);  // it has a caption text
}

TEST_F(FormTest, CaptionFallsBackToTheApplicationTitle)
{
    // The application title is global state. A form created without its own caption takes it, and
    // the title is cleared at the end of the test so later tests start without it.
    SetTesApplicationTitle(CWString(u"日志分析"));
    CTesWinForm titled;
    ASSERT_TRUE(titled.Create(nullptr, 0, 0, 100, 100));
    EXPECT_EQ(plat::GetWindowText(titled.GetWindow()), u"日志分析");
    CTesWinForm bare;
    // With no control box and border 0 the form gets an empty caption instead of the application
    // title.
    bare.SetControlBox(false);
    bare.SetBorderStyle(0);
    ASSERT_TRUE(bare.Create(nullptr, 0, 0, 100, 100));
    EXPECT_EQ(plat::GetWindowText(bare.GetWindow()), u"");
    SetTesApplicationTitle(CWString());
}

TEST_F(FormTest, CentredInitialStateAndHiddenCreation)
{
    CTesWinForm form;
    // With initial state 1 the form is centred in the work area, as the position checks below
    // confirm.
    form.SetInitialState(1);
    // Hiding before Create makes the window start invisible, and it appears only at Show.
    form.Hide();
    ASSERT_TRUE(form.Create(nullptr, 0, 0, 200, 100));
    EXPECT_FALSE(plat::IsWindowVisible(form.GetWindow()));
    form.Show();
    EXPECT_TRUE(plat::IsWindowVisible(form.GetWindow()));
    const plat::RECT work = plat::GetWorkArea();
    // Integer centring: for a work area at left 0 and 1920 wide, the left edge is (1920 - 200) / 2
    // = 860.
    EXPECT_EQ(form.GetLeft(), work.left + (work.Width() - 200) / 2);
    EXPECT_EQ(form.GetTop(), work.top + (work.Height() - 100) / 2);
}

TEST_F(FormTest, MainWindowGoingEndsTheLoop)
{
    CTesWinForm form;
    // A result of 1 means the form was created and registered as the main window.
    ASSERT_EQ(CTesWinForm::CreateMainWindow(form), 1);
    EXPECT_EQ(TesMainWindow(), &form);
    EXPECT_FALSE(plat::IsQuitPending());
    // Closing the main window clears TesMainWindow and leaves a quit message, so the next
    // GetMessage returns 0 with WM_QUIT.
    form.Close();
    EXPECT_EQ(TesMainWindow(), nullptr);
    plat::MSG message;
    EXPECT_EQ(plat::GetMessage(&message), 0);
    EXPECT_EQ(message.message, plat::WM_QUIT);
}

// The keyboard filter runs through the application's pre-translation.
class FormKeyboardTest : public FormTest {
protected:
    // The application object is created after the fixture's setup, and TearDown destroys it before
    // the fixture's own teardown, in reverse order.
    void SetUp() override
    {
        FormTest::SetUp();
        application_ = std::make_unique<CTesMFCApp>(uitest::TestStartup::ClassInfo());
    }
    void TearDown() override
    {
        application_.reset();
        FormTest::TearDown();
    }
    std::unique_ptr<CTesMFCApp> application_;
};

TEST_F(FormKeyboardTest, EscapeAskedToCloseTheForm)
{
    CTesWinControl child;
    ASSERT_TRUE(child.CreateIn(*form_, 0, 0, 30, 30));
    Recorder recorder;
    form_->EventCloseRequest.Bind<&Recorder::Notify<kCloseRequest>>(recorder);
    child.EventKeyDown.Bind<&Recorder::Pair<kKey>>(recorder);
    // The child listens to its window and holds the focus, so the keystroke is delivered to it and
    // its key-down event is recorded.
    child.ListenToWindow();
    plat::SetFocus(child.GetWindow());

    // With close on Escape off, the key reaches the child and is logged as code 27 with a second
    // value of 0, and the form stays open.
    form_->SetCloseOnEscape(false);
    plat::SimulateKeyStroke(child.GetWindow(), plat::VK_ESCAPE);
    Pump();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"key:27,0"}));
    EXPECT_TRUE(form_->HasWindow());

    form_->SetCloseOnEscape(true);
    recorder.log.clear();
    plat::SimulateKeyStroke(child.GetWindow(), plat::VK_ESCAPE);
    EXPECT_TRUE(recorder.log.empty());  // the filter took the key
    // The close is only seen after pumping, so it arrives as a queued message. The close request
    // is then logged and the form is destroyed, while the child never logs the key.
    Pump();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"closerequest"}));
    EXPECT_FALSE(form_->HasWindow());
}

TEST_F(FormKeyboardTest, TabMovesTheFocusBetweenTabStops)
{
    CTesWinControl first;
    CTesWinControl skipped;
    CTesWinControl second;
    first.SetTabStop(true);
    second.SetTabStop(true);
    ASSERT_TRUE(first.CreateIn(*form_, 0, 0, 10, 10));
    ASSERT_TRUE(skipped.CreateIn(*form_, 20, 0, 10, 10));
    ASSERT_TRUE(second.CreateIn(*form_, 40, 0, 10, 10));
    // Tab skips the control without a tab stop, wraps from the last tab stop back to the first,
    // and with the third argument true moves backward, so it wraps from first to second.
    first.BringToTop();
    plat::SetFocus(first.GetWindow());
    plat::SimulateKeyStroke(first.GetWindow(), plat::VK_TAB);
    EXPECT_EQ(plat::GetFocus(), second.GetWindow());
    plat::SimulateKeyStroke(second.GetWindow(), plat::VK_TAB);
    EXPECT_EQ(plat::GetFocus(), first.GetWindow());
    plat::SimulateKeyStroke(first.GetWindow(), plat::VK_TAB, true);
    EXPECT_EQ(plat::GetFocus(), second.GetWindow());
}

TEST_F(FormKeyboardTest, MouseMessagesOfChildrenPassTheFormFilter)
{
    struct FilteringForm : CTesWinForm {
        // Records every message the form's filter is offered and answers 0 only for a right-button
        // press.
        int32_t FilterKeyboardMessage(plat::MSG& message) override
        {
            seen.push_back(message.message);
            return message.message == plat::WM_RBUTTONDOWN ? 0 : 1;
        }
        std::vector<plat::UINT> seen;
    } form;
    ASSERT_TRUE(form.Create(nullptr, 0, 0, 100, 100));
    CTesWinControl child;
    ASSERT_TRUE(child.CreateIn(form, 0, 0, 50, 50));
    Recorder recorder;
    child.EventRightDown.Bind<&Recorder::Mouse<kRight>>(recorder);
    child.ListenToWindow();
    plat::SimulateMouse(child.GetWindow(), plat::MouseAction::Press, 5, 5, plat::VK_RBUTTON);
    plat::SimulateMouse(child.GetWindow(), plat::MouseAction::Release, 5, 5, plat::VK_RBUTTON);
    // The empty log shows the child's right-down event is not raised when the form filter answers
    // 0 for the press. The checks below show the filter is offered both the press and the release,
    // even though they are addressed to the child.
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_NE(std::find(form.seen.begin(), form.seen.end(), plat::WM_RBUTTONDOWN), form.seen.end());
    EXPECT_NE(std::find(form.seen.begin(), form.seen.end(), plat::WM_RBUTTONUP), form.seen.end());
}

}  // namespace
