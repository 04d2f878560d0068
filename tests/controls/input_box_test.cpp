/*
 * Tests for the input box, which open either the fixture's rg_KorvelShuRuKuangLei or the global
 * box, drive it with simulated mouse, wheel, key, file-drop and input-method events, pump
 * messages, and then check window text, item lists, layout and the snippets stored in settings.
 * ShowInputBox blocks in its own wait, so its tests arm thread timers with During before calling
 * it: one timer runs the test's step inside that wait, and another destroys a box still open after
 * five seconds. A message-box hook records every text and caption and answers with answer_.
 * Snippets are read and written through the fixture's settings_ under kSection, key "自定义".
 */
#include "controls/input_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/message_pump.h"
#include "base/text_array.h"
#include "base/ui_fixture.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "drawing/temporary_icon_cache.h"
#include "controls/component_config.h"
#include "foundation/ini_file.h"
#include "platform/gdi_canvas.h"
#include "platform/gdi/system_colors.h"
#include "platform/window/paint.h"
#include "platform/system/clipboard.h"
#include "platform/system/clock.h"
#include "platform/system/message_box.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"
#include "platform/window/styles.h"
#include "platform/window/timers.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_Korvel_MingLingJi::GlobalInputBox;
using rg_Korvel_MingLingJi::InputBoxRequest;
using rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei;
using rg_Korvel_MingLingJi::rg_KorvelShuRuKuangLei;
using rg_Korvel_MingLingJi::ShowInputBox;
using Texts = std::vector<std::u16string>;

// Settings section holding the stored snippets; it is also passed as the request's snippet
// section.
constexpr char16_t kSection[] = u"过滤";
// The caller's items, one per CR LF line with '|'-separated fields; the tests expect only the
// first field of each line to appear as an item.
constexpr char16_t kCallerItems[] = u"bingbot|0|\r\nYandexBot|0|";

// What runs inside ShowInputBox's wait: a thread timer fires once and runs the step there.
std::function<void()> g_step;

// Timer callback that runs g_step once from within whatever message wait is active when the timer
// fires.
void RunStep(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    // Killing the timer first keeps it from firing again while the step runs or after it.
    plat::KillTimer(nullptr, id);
    // The step is taken out and g_step is cleared before it runs, so a step that arms a new step
    // is not overwritten. The explicit null is needed because a moved-from std::function is left
    // in an unspecified state.
    std::function<void()> step = std::move(g_step);
    g_step = nullptr;
    if (step)
        step();
}

// A box left open by a failing step would keep the wait going until the test times out.
void CloseLeftOpenBox(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    // One-shot safety net: destroying the global box's window ends a ShowInputBox wait that no
    // step closed.
    plat::KillTimer(nullptr, id);
    if (GlobalInputBox().HasWindow())
        GlobalInputBox().DestroyWindow();
}

// Fixture shared by all tests; it owns a box bound to settings_ and routes message boxes to
// answer_.
class InputBoxTest : public uitest::UiFixture {
protected:
    // The order matters: the temporary icon cache and the 1.0 scale factor, applied by the DPI
    // reset, are set up before any box is created, so every metric is measured at that scale.
    void SetUp() override
    {
        UiFixture::SetUp();
        cache_ = std::make_unique<testicons::TemporaryIconCache>();
        SetTesUiScaleFactorForTesting(1.0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
        // The hook reads answer_ each time it is called, so a test can set the answer just before
        // the action that asks.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            messages_.push_back(call.text);
            captions_.push_back(call.caption);
            return answer_;
        });
        box_ = std::make_unique<rg_KorvelShuRuKuangLei>();
        box_->SetSettings(&settings_);
        // The global box outlives each test, so it is pointed at this fixture's settings here and
        // detached again in TearDown.
        GlobalInputBox().SetSettings(&settings_);
    }
    void TearDown() override
    {
        // The fixture's box goes first, then the global box's window, and the global box's
        // settings pointer is cleared before settings_ is destroyed with the fixture.
        box_.reset();
        if (GlobalInputBox().HasWindow())
            GlobalInputBox().DestroyWindow();
        GlobalInputBox().SetSettings(nullptr);
        plat::SetMessageBoxHook(nullptr);
        g_step = nullptr;
        UiFixture::TearDown();
        cache_.reset();
        // Clears the scale override set in SetUp; the reset that follows drops the scale cached
        // under that override.
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    // Opens the fixture's box in input mode with the caller's snippets and the section.
    void OpenWithSnippets(std::u16string_view content = u"原文")
    {
        InputBoxRequest request;
        request.content = content;
        request.inputMode = true;
        request.snippetItems = kCallerItems;
        request.snippetSection = kSection;
        // ASSERT inside a void helper only returns from the helper, so the calling test continues
        // with the box closed.
        ASSERT_TRUE(box_->Open(request));
        // Pumping lets creation and layout messages run before the test reads any window state.
        Pump();
    }

    // Must be called before ShowInputBox, since that call does not return until the box closes.
    // Both timers have no window, so the system chooses their ids and each callback kills its own
    // timer by the id it receives.
    static void During(std::function<void()> step)
    {
        g_step = std::move(step);
        plat::SetTimer(nullptr, 0, 10, &RunStep);
        plat::SetTimer(nullptr, 0, 5000, &CloseLeftOpenBox);
    }
    // Presses and releases at (10,10) on the button's face, then pumps so the click handler has
    // run by the time the helper returns.
    static void Click(rg_KorvelShuRuKuangLei::rg_KorvelAnNiu1& button)
    {
        plat::HWND face = button.Face.GetWindow();
        plat::SimulateMouse(face, plat::MouseAction::Press, 10, 10, plat::VK_LBUTTON);
        plat::SimulateMouse(face, plat::MouseAction::Release, 10, 10, plat::VK_LBUTTON);
        Pump();
    }
    // Types at the caret, focusing the text area first unless it has the focus.
    static void Type(rg_KorvelShuRuKuangLei& box, std::u16string_view text)
    {
        // Focus is moved only when needed, so a caret placed beforehand stays where it is; the
        // first test relies on this to insert text at position 2.
        if (plat::GetFocus() != box.TextArea.GetWindow())
            plat::SetFocus(box.TextArea.GetWindow());
        plat::SimulateInputMethodText(box.TextArea.GetWindow(), text);
        Pump();
    }
    static std::u16string Content(rg_KorvelShuRuKuangLei& box)
    {
        return std::u16string(box.TextArea.GetText().View());
    }
    // Item texts in list order, marks and the separator included.
    Texts Items() const
    {
        Texts items;
        for (int32_t i = 0; i < box_->Snippets.ItemCount(); ++i)
            items.emplace_back(box_->Snippets.GetItemText(i).View());
        return items;
    }
    std::u16string Stored()
    {
        settings_.SetCurrentSection(kSection);
        return std::u16string(settings_.ReadMultiLineValue(u"自定义", u"<none>").View());
    }
    void Store(std::u16string_view value)
    {
        settings_.SetCurrentSection(kSection);
        settings_.WriteMultiLineValue(u"自定义", value);
    }
    // Makes the item current as the user does: the pointer onto the list's face, then wheel steps.
    void PickWithWheel(int32_t index)
    {
        // The real cursor is moved onto the face as well as the simulated move, because wheel
        // input is expected over the control under the pointer.
        plat::HWND face = box_->Snippets.Face.GetWindow();
        plat::POINT point{10, 10};
        plat::ClientToScreen(face, &point);
        plat::SetCursorPos(point.x, point.y);
        plat::SimulateMouse(face, plat::MouseAction::Move, 10, 10, 0);
        Pump();
        while (box_->Snippets.CurrentIndex != index) {
            const int before = box_->Snippets.CurrentIndex;
            // A delta of -120 steps toward higher indexes and 120 toward lower ones, one step per
            // message.
            plat::SimulateWheel(face, 10, 10, box_->Snippets.CurrentIndex < index ? -120 : 120);
            Pump();
            // Each wheel step must change the index; otherwise the assertion ends the helper
            // instead of looping for ever.
            ASSERT_NE(box_->Snippets.CurrentIndex, before);
        }
    }

    // Makes the item current as the user does: a click on the list's handle opens the list below
    // the face, a click on the item's row chooses it.
    void PickFromList(int32_t index)
    {
        auto& list = box_->Snippets;
        plat::HWND face = list.Face.GetWindow();
        // The handle is clicked 6 px inside the right edge at half the closed height; the asserts
        // that follow require a list that opened downward.
        plat::SimulateClick(face, list.GetWidth() - 6, list.ClosedHeight / 2);
        Pump();
        ASSERT_EQ(list.ListOpen, 1);
        ASSERT_EQ(list.OpensUpward, 0);
        // Middle of the row, measured below the face. For example, with ClosedHeight 24, RowHeight
        // 20, index 2 and TopIndex 0, y is 24 + 40 + 10 + 2 = 76.
        const int y = list.ClosedHeight + list.RowHeight() * (index - list.TopIndex) + list.RowHeight() / 2 + 2;
        // Moving over the row before clicking lets the list track the hovered row first, as it
        // would for a user.
        plat::SimulateMouse(face, plat::MouseAction::Move, 20, y, 0);
        plat::SimulateClick(face, 20, y);
        Pump();
        ASSERT_EQ(list.ListOpen, 0);
        ASSERT_EQ(list.CurrentIndex, index);
    }

    std::unique_ptr<testicons::TemporaryIconCache> cache_;
    rg_KorvelPeiZhiLei settings_;
    // Declared after settings_, so it is destroyed first while the settings it points at still
    // exist.
    std::unique_ptr<rg_KorvelShuRuKuangLei> box_;
    Texts messages_;
    Texts captions_;
    // Default answer for every message box unless a test sets another.
    int answer_ = plat::IDOK;
};

// --- showing and waiting ----------------------------------------------------------------------

TEST_F(InputBoxTest, TypedTextConfirmedWithOkIsTheResult)
{
    // The preset result shows that confirming overwrites it.
    CWString result(u"旧结果");
    During([] {
        rg_KorvelShuRuKuangLei& box = GlobalInputBox();
        plat::SetFocus(box.TextArea.GetWindow());
        // The caret goes between the two characters of "开头", so the typed text lands at the end
        // and the result becomes "开头加上的字".
        box.TextArea.SetSelection(2, 2);
        Type(box, u"加上的字");
        Click(box.OkButton);
    });
    // ShowInputBox returns 1 when OK closes the box.
    EXPECT_EQ(ShowInputBox(u"开头", u"请输入：", u"", &result, u"", u"", u""), 1);
    EXPECT_EQ(std::u16string(result.View()), u"开头加上的字");
    EXPECT_FALSE(GlobalInputBox().HasWindow());
}

TEST_F(InputBoxTest, CancelReturnsZeroLeavesTheResultAndNeverAsks)
{
    // Even after an edit, Cancel closes without a confirmation, returns 0 and leaves the result
    // untouched.
    CWString result(u"旧结果");
    During([] {
        Type(GlobalInputBox(), u"改过");
        Click(GlobalInputBox().CancelButton);
    });
    EXPECT_EQ(ShowInputBox(u"开头", u"", u"", &result, u"", u"", u""), 0);
    EXPECT_EQ(std::u16string(result.View()), u"旧结果");
    EXPECT_TRUE(messages_.empty());
}

// A copy of an open box is a description: it has no window, and going it leaves the box open.
// An open box assigned from another keeps its windows and its own showing: its metrics come
// from its own measuring board, a confirmation of the other's is not its own, and its buttons
// still answer.
TEST_F(InputBoxTest, AnOpenBoxCopiedOrAssignedToKeepsItsWindowsAndItsShowing)
{
    // The assigned-from box is never opened, is opened then confirmed and closed, or stays open in
    // its own window.
    enum class Kind { NeverOpened, ConfirmedAndClosed, OpenElsewhere };
    for (Kind kind : {Kind::NeverOpened, Kind::ConfirmedAndClosed, Kind::OpenElsewhere}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A fresh box each round keeps one round's confirmation or windows from reaching the next.
        box_ = std::make_unique<rg_KorvelShuRuKuangLei>();
        box_->SetSettings(&settings_);
        OpenWithSnippets();
        const plat::HWND window = box_->GetWindow();
        const int32_t charWidth = box_->TextMetrics.CharWidth;
        const int32_t lineHeight = box_->TextMetrics.LineHeight;
        ASSERT_GT(charWidth, 0);
        {
            // The copy is destroyed at the end of this block; the pump and the check after it show
            // that its destruction left the original window in place.
            rg_KorvelShuRuKuangLei copy(*box_);
            EXPECT_FALSE(copy.HasWindow());
            EXPECT_FALSE(copy.TextArea.HasWindow());
            EXPECT_EQ(copy.TextMetrics.CharWidth, charWidth);
        }
        Pump();
        ASSERT_TRUE(box_->HasWindow()) << "the copy took the box's window with it";

        rg_KorvelShuRuKuangLei other;
        other.SetSettings(&settings_);
        if (kind != Kind::NeverOpened) {
            InputBoxRequest request;
            request.content = u"别的";
            request.inputMode = true;
            ASSERT_TRUE(other.Open(request));
            Pump();
            // A different size gives other a layout of its own that must not reach box_ through
            // Assign.
            other.Move(kTesDefault, kTesDefault, 500, 400);
            Pump();
            if (kind == Kind::ConfirmedAndClosed) {
                Click(other.OkButton);
                ASSERT_TRUE(other.IsConfirmed());
            }
        }
        ASSERT_EQ(box_->Assign(other), 1);
        Pump();
        EXPECT_EQ(box_->GetWindow(), window);
        EXPECT_TRUE(box_->OkButton.HasWindow());
        EXPECT_EQ(box_->TextMetrics.CharWidth, charWidth);
        EXPECT_EQ(box_->TextMetrics.LineHeight, lineHeight);
        // Even when other was confirmed, the assigned box is not confirmed until its own OK is
        // clicked.
        EXPECT_FALSE(box_->IsConfirmed());

        const std::u16string shown = Content(*box_);
        Click(box_->OkButton);
        EXPECT_FALSE(box_->HasWindow());
        EXPECT_TRUE(box_->IsConfirmed());
        // The result is whatever the box showed at OK, whatever Assign copied into it.
        EXPECT_EQ(std::u16string(box_->GetResultText().View()), shown);
        if (other.HasWindow())
            other.DestroyWindow();
        Pump();
    }
}

TEST_F(InputBoxTest, ASecondShowingWhileOpenReturnsZeroAndChangesNothing)
{
    int32_t inner = -1;
    std::u16string contentAfter;
    During([&] {
        // A nested showing from inside the first one's wait returns 0 at once, even with a null
        // result pointer, and the first box keeps its content.
        inner = ShowInputBox(u"别的", u"别的提示", u"别的", nullptr, u"", u"", u"");
        contentAfter = Content(GlobalInputBox());
        Click(GlobalInputBox().CancelButton);
    });
    CWString result;
    EXPECT_EQ(ShowInputBox(u"第一次", u"", u"", &result, u"", u"", u""), 0);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(contentAfter, u"第一次");
}

// While the message pump is paused nothing could answer the box: it is refused at once, as
// cancelled, and never opens (were it opened, its wait would never end and the test would time
// out rather than fail).
// Nothing could answer a box opened while the pump is paused, or inside work that holds the
// user's input (a timer that runs in a holding pump): it would wait for ever.
TEST_F(InputBoxTest, AShowingWhereNoInputCanReachItIsRefusedAtOnce)
{
    CWString result(u"不变");
    {
        // The pause lasts only for this block; ShowInputBox must return 0 within it without
        // creating a window.
        const MessagePumpPause pause;
        EXPECT_EQ(ShowInputBox(u"内容", u"", u"", &result, u"", u"", u""), 0);
    }
    EXPECT_FALSE(GlobalInputBox().HasWindow());
    EXPECT_EQ(result, CWString(u"不变"));

    int32_t shown = -1;
    // The step is armed directly with a 1 ms timer and no safety timer, then fired by a holding
    // pump, so a refused showing is the only way shown leaves -1 quickly.
    g_step = [&] { shown = ShowInputBox(u"内容", u"", u"", &result, u"", u"", u""); };
    plat::SetTimer(nullptr, 0, 1, &RunStep);
    plat::Sleep(20);
    // At most 100 rounds of holding-input processing with 2 ms sleeps; the loop stops as soon as
    // the step has recorded a return value.
    for (int i = 0; i < 100 && shown == -1; ++i) {
        ProcessPendingMessagesHoldingInput();
        plat::Sleep(2);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(GlobalInputBox().HasWindow());
    EXPECT_EQ(result, CWString(u"不变"));
}

TEST_F(InputBoxTest, ShutdownSavingTheIconCacheEndsTheWait)
{
    // Saving the icon cache during the wait ends it, with a return of 0 and the result unchanged.
    During([] { rg_Korvel_MingLingJi::SaveIconCache(); });
    CWString result(u"旧");
    EXPECT_EQ(ShowInputBox(u"内容", u"", u"", &result, u"", u"", u""), 0);
    EXPECT_EQ(std::u16string(result.View()), u"旧");
}

TEST_F(InputBoxTest, AQuitWhileWaitingClosesTheBoxAndStaysQueued)
{
    // Exit code 3 marks the quit, so the message found afterwards can be told to be this one.
    During([] { plat::PostQuitMessage(3); });
    CWString result(u"旧");
    EXPECT_EQ(ShowInputBox(u"内容", u"", u"", &result, u"", u"", u""), 0);
    EXPECT_FALSE(GlobalInputBox().HasWindow());
    EXPECT_TRUE(plat::IsQuitPending());
    plat::MSG message;
    // Taking the WM_QUIT out of the queue keeps it from ending a later wait; its wParam carries
    // the posted code.
    ASSERT_TRUE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(message.message, plat::WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

// The box is not modal: the fixture's form stays enabled while the box waits, and the box is
// topmost.
TEST_F(InputBoxTest, OtherWindowsStayEnabledWhileWaiting)
{
    bool formEnabled = false;
    bool boxTopmost = false;
    During([&] {
        formEnabled = plat::IsWindowEnabled(form_->GetWindow());
        boxTopmost = plat::GetWindowFrameForTesting(GlobalInputBox().GetWindow()).topmost;
        Click(GlobalInputBox().CancelButton);
    });
    ShowInputBox(u"", u"", u"", nullptr, u"", u"", u"");
    EXPECT_TRUE(formEnabled);
    EXPECT_TRUE(boxTopmost);
}

// --- modes ------------------------------------------------------------------------------------

TEST_F(InputBoxTest, ModesSetCaptionButtonsAndTextArea)
{
    struct Case {
        bool inputMode;
        std::u16string_view title;
        std::u16string_view caption;
        std::u16string_view cancelCaption;
        plat::COLORREF back;
    };
    // With an empty title the caption follows the mode; a non-empty title replaces it. The
    // read-only information mode also hides OK and its panel, renames Cancel and uses a different
    // back colour.
    const Case cases[] = {
        {true, u"", u"输入：", u"取消", 0xFFFFFF},
        {false, u"", u"信息：", u"关闭", 0xECECEC},
        {true, u"标题", u"标题", u"取消", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // Each case is traced by its mode and the length of its title.
        SCOPED_TRACE(std::string(c.inputMode ? "input " : "information ") + std::to_string(c.title.size()));
        InputBoxRequest request;
        request.content = u"内容";
        request.title = c.title;
        request.inputMode = c.inputMode;
        ASSERT_TRUE(box_->Open(request));
        Pump();
        EXPECT_EQ(plat::GetWindowText(box_->GetWindow()), c.caption);
        EXPECT_EQ(std::u16string(box_->CancelButton.GetText().View()), c.cancelCaption);
        EXPECT_EQ(box_->OkButton.IsVisible(), c.inputMode);
        EXPECT_EQ(box_->ButtonPanel.IsVisible(), c.inputMode);
        EXPECT_EQ(box_->TextArea.IsReadOnly(), !c.inputMode);
        EXPECT_EQ(box_->TextArea.GetBackColor(), c.back);
        EXPECT_FALSE(box_->ImportContentButton.IsVisible());
        EXPECT_FALSE(box_->ImportPathButton.IsVisible());
        EXPECT_FALSE(box_->Snippets.IsVisible());
        // Destroying the window lets the next case open the same box object again.
        box_->DestroyWindow();
    }
}

TEST_F(InputBoxTest, MinusOneKeepsTheTextAreasContent)
{
    OpenWithSnippets(u"保留的内容");
    box_->DestroyWindow();
    InputBoxRequest request;
    // "-1" as content keeps what the text area held from the previous opening instead of setting
    // new text.
    request.content = u"-1";
    request.inputMode = true;
    ASSERT_TRUE(box_->Open(request));
    EXPECT_EQ(Content(*box_), u"保留的内容");
}

// --- closing ----------------------------------------------------------------------------------

TEST_F(InputBoxTest, CloseBoxAsksOnlyAfterAnEditInInputMode)
{
    struct Case {
        bool inputMode;
        bool edit;
        int answer;
        bool asked;
        bool stays;
    };
    // Only an edit in input mode asks; the box stays only when that confirmation is answered with
    // IDCANCEL.
    const Case cases[] = {
        {true, false, plat::IDCANCEL, false, false},
        {true, true, plat::IDCANCEL, true, true},
        {true, true, plat::IDOK, true, false},
        {false, true, plat::IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        messages_.clear();
        answer_ = c.answer;
        InputBoxRequest request;
        request.content = u"第一行\r\n第二行";
        request.inputMode = c.inputMode;
        ASSERT_TRUE(box_->Open(request));
        Pump();
        if (c.edit)
            box_->TextArea.SetText(u"改过的");
        // The simulated close box goes through the same confirmation as a real one.
        plat::SimulateCloseButton(box_->GetWindow());
        Pump();
        EXPECT_EQ(!messages_.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(messages_[0], u"内容已经修改，确认要放弃？");
            EXPECT_EQ(captions_[0], u"信息:");
        }
        EXPECT_EQ(box_->HasWindow(), c.stays);
        // Closes a box left open by the case that stays, so the next case can open it.
        if (box_->HasWindow())
            box_->DestroyWindow();
    }
}

TEST_F(InputBoxTest, EscapeAsksLikeTheCloseBox)
{
    // The application's message filter routes Escape to the form.
    CTesMFCApp application(uitest::TestStartup::ClassInfo());
    // Cancelling the confirmation keeps the edited box open, which the final check relies on.
    answer_ = plat::IDCANCEL;
    OpenWithSnippets(u"原文");
    Type(*box_, u"新");
    plat::SimulateKeyStroke(box_->TextArea.GetWindow(), plat::VK_ESCAPE);
    Pump();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(box_->HasWindow());
}

// --- buttons ----------------------------------------------------------------------------------

TEST_F(InputBoxTest, RestoreClearAndPasteReplaceTheWholeContent)
{
    // Clear empties the text, Restore brings back the content the box opened with rather than the
    // typed text, and Paste replaces everything with the clipboard, including an empty clipboard.
    plat::SetClipboardText(u"剪贴板\r\n两行");
    OpenWithSnippets(u"初始内容");
    Type(*box_, u"多打的");
    Click(box_->ClearButton);
    EXPECT_EQ(Content(*box_), u"");
    Click(box_->RestoreButton);
    EXPECT_EQ(Content(*box_), u"初始内容");
    Click(box_->PasteButton);
    EXPECT_EQ(Content(*box_), u"剪贴板\r\n两行");
    plat::SetClipboardText(u"");
    Click(box_->PasteButton);
    EXPECT_EQ(Content(*box_), u"");
}

TEST_F(InputBoxTest, DroppedFilesFillTheTextAreaWithTheirPaths)
{
    // The dropped files need not exist; only their paths are written, joined by CR LF in drop
    // order.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::u16string first = (folder / "a.log").u16string();
    const std::u16string second = (folder / "b.txt").u16string();
    OpenWithSnippets(u"原文");
    ASSERT_TRUE(plat::SimulateFileDrop(box_->TextArea.GetWindow(), 10, 10, {first, second}));
    Pump();
    EXPECT_EQ(Content(*box_), first + u"\r\n" + second);
}

// --- snippets ---------------------------------------------------------------------------------

TEST_F(InputBoxTest, StoredSnippetsStandFirstAboveTheSeparator)
{
    // Blank stored lines are dropped and spaces are trimmed. Stored items are marked and come
    // first, then a "[-]" separator, then the caller's items, with nothing picked.
    Store(u"甲\r\n\r\n  乙  ");
    OpenWithSnippets();
    EXPECT_EQ(Items(), (Texts{u"【自定义】甲", u"【自定义】乙", u"[-]", u"bingbot", u"YandexBot"}));
    EXPECT_EQ(box_->Snippets.CurrentIndex, -1);
    EXPECT_TRUE(box_->Snippets.IsVisible());
    EXPECT_TRUE(box_->AddButton.IsVisible());
}

// Without caller items the snippet row is hidden and the stored snippets are never read, even
// though a section is given.
TEST_F(InputBoxTest, NoItemsHideTheRowAndReadNoSnippets)
{
    Store(u"甲");
    InputBoxRequest request;
    request.inputMode = true;
    request.snippetSection = kSection;
    ASSERT_TRUE(box_->Open(request));
    EXPECT_FALSE(box_->Snippets.IsVisible());
    EXPECT_FALSE(box_->DeleteButton.IsVisible());
    // The empty item list is one empty item; the stored snippet and its separator stay out.
    EXPECT_EQ(Items(), Texts{u""});
    EXPECT_TRUE(box_->CustomSnippetText.IsEmpty());
}

TEST_F(InputBoxTest, AddTakesEveryLineInOrderAndStoresThem)
{
    OpenWithSnippets(u"");
    // A whitespace-only line is skipped and each line is trimmed; the first added item becomes
    // current and the store holds the lines joined by CR LF.
    box_->TextArea.SetText(u"第一条\r\n   \r\n 第二条 ");
    Click(box_->AddButton);
    EXPECT_EQ(Items(), (Texts{u"【自定义】第一条", u"【自定义】第二条", u"[-]", u"bingbot", u"YandexBot"}));
    EXPECT_EQ(box_->Snippets.CurrentIndex, 0);
    EXPECT_EQ(Stored(), u"第一条\r\n第二条");
    // A second add puts its line on top and inserts no second separator.
    box_->TextArea.SetText(u"第三条");
    Click(box_->AddButton);
    EXPECT_EQ(Items(), (Texts{u"【自定义】第三条", u"【自定义】第一条", u"【自定义】第二条", u"[-]", u"bingbot",
                              u"YandexBot"}));
    EXPECT_EQ(Stored(), u"第三条\r\n第一条\r\n第二条");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(InputBoxTest, ModifyChangesThePickedSnippetToTheFirstLine)
{
    Store(u"甲\r\n乙");
    OpenWithSnippets();
    // Index 1 is the second stored snippet; picking it puts its unmarked text in the text area.
    PickWithWheel(1);
    EXPECT_EQ(Content(*box_), u"乙");
    box_->TextArea.SetText(u"丙\r\n丁");
    // Modify keeps only the first line of the text area and replaces the picked item, both in the
    // list and in the store.
    Click(box_->ModifyButton);
    EXPECT_EQ(Items()[1], u"【自定义】丙");
    EXPECT_EQ(Stored(), u"甲\r\n丙");
}

TEST_F(InputBoxTest, DeletingTheLastSnippetRemovesTheSeparatorToo)
{
    Store(u"甲");
    OpenWithSnippets();
    PickWithWheel(0);
    Click(box_->DeleteButton);
    // With no stored snippets left, the separator goes too, and the store holds an empty string
    // rather than an absent key.
    EXPECT_EQ(Items(), (Texts{u"bingbot", u"YandexBot"}));
    EXPECT_EQ(Stored(), u"");
}

TEST_F(InputBoxTest, ModifyAndDeleteRefuseWhatIsNotAPickedCustomSnippet)
{
    struct Case {
        int32_t pick;  // -1: none
        std::u16string_view content;
        rg_KorvelShuRuKuangLei::rg_KorvelAnNiu1 rg_KorvelShuRuKuangLei::*button;
        std::u16string_view message;
    };
    // With two stored items, index 2 is the separator and index 3 is the first caller item, so
    // neither is a custom snippet. Whitespace-only text is refused by both Modify and Add.
    const Case cases[] = {
        {-1, u"文本", &rg_KorvelShuRuKuangLei::ModifyButton, u"请先选择一个你自己的添加的指令才能修改！"},
        {3, u"文本", &rg_KorvelShuRuKuangLei::ModifyButton, u"请先选择一个你自己的添加的指令才能修改！"},
        {-1, u"文本", &rg_KorvelShuRuKuangLei::DeleteButton, u"请先选择一个你自己的添加的指令才能删除！"},
        {2, u"文本", &rg_KorvelShuRuKuangLei::DeleteButton, u"请先选择一个你自己的添加的指令才能删除！"},
        {0, u" \r\n ", &rg_KorvelShuRuKuangLei::ModifyButton, u"指令为空，不能修改！"},
        {-1, u"\r\n\t", &rg_KorvelShuRuKuangLei::AddButton, u"指令为空，不能添加！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        Store(u"甲\r\n乙");
        messages_.clear();
        OpenWithSnippets();
        if (c.pick >= 0)
            PickWithWheel(c.pick);
        box_->TextArea.SetText(c.content);
        const Texts before = Items();
        // Calls the case's button through its member pointer.
        Click((*box_).*c.button);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], c.message);
        EXPECT_EQ(captions_[0], u"信息:");
        // A refusal changes neither the list nor the store.
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(Stored(), u"甲\r\n乙");
        box_->DestroyWindow();
    }
}

TEST_F(InputBoxTest, APickedSnippetReplacesTheContentWithoutItsMark)
{
    // The user picks with a wheel step over the list's face or a click on a row of the open list.
    for (bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "list" : "wheel");
        const auto pick = [&](int32_t index) { fromList ? PickFromList(index) : PickWithWheel(index); };
        Store(u"自己的");
        OpenWithSnippets(u"原文");
        // With one stored snippet, index 0 is that snippet and index 2 is the first caller item
        // after the separator. Each pick replaces the content and leaves the focus in the text
        // area.
        pick(0);
        EXPECT_EQ(Content(*box_), u"自己的");
        pick(2);
        EXPECT_EQ(Content(*box_), u"bingbot");
        EXPECT_EQ(plat::GetFocus(), box_->TextArea.GetWindow());
        box_->DestroyWindow();
    }
}

TEST_F(InputBoxTest, StripSnippetMarkTakesOnlyAMarkNearTheStart)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view stripped;
    };
    // A mark is stripped only when its "【" stands at most three characters from the start and a
    // "】" follows; the text before the mark goes with it, and a stray leading "】" does not block
    // stripping.
    const Case cases[] = {
        {u"【自定义】abc", u"abc"},
        {u"x【a】b", u"b"},
        {u"xyz【a】b", u"b"},
        {u"wxyz【a】b", u"wxyz【a】b"},
        {u"【没有结束", u"【没有结束"},
        {u"plain", u"plain"},
        {u"】【a】b", u"b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rg_KorvelShuRuKuangLei::StripSnippetMark(c.text).View(), c.stripped);
}

TEST_F(InputBoxTest, SnippetsSurviveTheIniFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "inputbox_snippets_test.ini";
    // Removing the file first makes the load start from an empty file.
    std::filesystem::remove(file);
    CWString path(file.u16string());
    settings_.Load(path);
    OpenWithSnippets(u"");
    box_->TextArea.SetText(u"第一条\r\n第二条");
    Click(box_->AddButton);
    ASSERT_TRUE(settings_.Save());

    rg_KorvelPeiZhiLei reloaded;
    reloaded.Load(path);
    // Read raw, the saved value joins its lines with U+001E, and the newest line comes first.
    EXPECT_EQ(std::u16string(reloaded.ReadValue(kSection, u"自定义", u"").View()), u"第一条\u001E第二条");
    std::filesystem::remove(file);
}

// --- layout -----------------------------------------------------------------------------------

TEST_F(InputBoxTest, RelayoutStacksPromptSnippetRowTextAreaAndButtons)
{
    OpenWithSnippets();
    for (const auto& [width, height] : {std::pair{884, 610}, std::pair{600, 400}}) {
        SCOPED_TRACE(width);
        plat::RECT frame;
        plat::GetWindowRect(box_->GetWindow(), &frame);
        // The frame's size minus the client size is the non-client extra, so each Move gives
        // exactly the client size under test.
        const int grow = frame.Width() - box_->GetClientWidth();
        const int growDown = frame.Height() - box_->GetClientHeight();
        box_->Move(kTesDefault, kTesDefault, width + grow, height + growDown);
        Pump();
        const int w = box_->GetClientWidth();
        const int h = box_->GetClientHeight();
        // Items are stacked with 5 px margins. Add and Modify overlap by one pixel, Delete and
        // Cancel end 5 px from the right edge, and OK stands 5 px left of Cancel on the same row.
        EXPECT_EQ(box_->Prompt.GetLeft(), 5);
        EXPECT_EQ(box_->Prompt.GetWidth(), w - 10);
        EXPECT_EQ(box_->Snippets.GetTop(), box_->Prompt.GetTop() + box_->Prompt.GetHeight() + 5);
        EXPECT_EQ(box_->ModifyButton.GetLeft(), box_->AddButton.GetLeft() + box_->AddButton.GetWidth() - 1);
        EXPECT_EQ(box_->DeleteButton.GetLeft() + box_->DeleteButton.GetWidth(), w - 5);
        EXPECT_EQ(box_->TextArea.GetTop(), box_->Snippets.GetTop() + box_->Snippets.GetHeight() + 5);
        EXPECT_EQ(box_->ButtonPanel.GetTop() + box_->ButtonPanel.GetHeight(), h - 5);
        EXPECT_EQ(box_->CancelButton.GetLeft() + box_->CancelButton.GetWidth(), w - 5);
        EXPECT_EQ(box_->OkButton.GetTop(), box_->CancelButton.GetTop());
        EXPECT_EQ(box_->OkButton.GetLeft() + box_->OkButton.GetWidth(), box_->CancelButton.GetLeft() - 5);
    }
}

// --- the prompt and the program's settings -------------------------------------------------------

// The prompt reads like a label (green text on the form's colour, no frame) but is an edit box of
// several lines: the user selects its text with the mouse and copies it.
TEST_F(InputBoxTest, PromptTextCanBeSelectedAndCopied)
{
    InputBoxRequest request;
    request.content = u"原文";
    request.prompt = u"第一行提示\r\n第二行";
    request.inputMode = true;
    ASSERT_TRUE(box_->Open(request));
    Pump();
    plat::HWND prompt = box_->Prompt.GetWindow();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(plat::GetClassName(prompt), u"Edit");
    EXPECT_TRUE(box_->Prompt.IsMultiLine());
    EXPECT_EQ(std::u16string(box_->Prompt.GetText().View()), u"第一行提示\r\n第二行");
    // The prompt must be tall enough for both lines.
    EXPECT_GE(box_->Prompt.GetHeight(), 2 * box_->TextMetrics.LineHeight);

    testgdi::Canvas shown(box_->Prompt.GetWidth(), box_->Prompt.GetHeight(), 0);
    plat::PrintWindow(prompt, shown.dc());
    // A corner pixel in the button-face colour shows that no frame is drawn around the prompt.
    EXPECT_EQ(shown.At(box_->Prompt.GetWidth() - 2, box_->Prompt.GetHeight() - 2),
              plat::GetSysColor(plat::COLOR_BTNFACE));
    EXPECT_GT(shown.Count(0x008000, plat::RECT{0, 0, box_->Prompt.GetWidth(), box_->Prompt.GetHeight()}), 0);

    plat::SetClipboardText(u"");
    // Dragging along y 8 from x 2 to x 400 selects the first line only, which the first copy
    // checks.
    plat::SimulateMouse(prompt, plat::MouseAction::Press, 2, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(prompt, plat::MouseAction::Move, 400, 8, plat::VK_LBUTTON);
    plat::SimulateMouse(prompt, plat::MouseAction::Release, 400, 8, plat::VK_LBUTTON);
    plat::SimulateKeyStroke(prompt, 'C', false, true);
    EXPECT_EQ(plat::GetClipboardText(), u"第一行提示");
    plat::SimulateKeyStroke(prompt, 'A', false, true);
    plat::SimulateKeyStroke(prompt, 'C', false, true);
    // Selecting all and copying yields the prompt's CR LF line break as a single LF.
    EXPECT_EQ(plat::GetClipboardText(), u"第一行提示\n第二行");
}

// The prompt is as high as its lines: a line of it shows whole, from its first pixel row to its last.
TEST_F(InputBoxTest, APromptOfOneLineShowsTheWholeLine)
{
    InputBoxRequest request;
    request.prompt = u"请输入要过滤的关键词Ag";
    request.inputMode = true;
    ASSERT_TRUE(box_->Open(request));
    Pump();
    const int width = box_->Prompt.GetWidth();
    const int height = box_->Prompt.GetHeight();
    testgdi::Canvas shown(width, height, 0);
    plat::PrintWindow(box_->Prompt.GetWindow(), shown.dc());
    // The ink box covers every pixel that differs from the button face. It must stay clear of the
    // first and last rows yet span more than half the height, so the tall and low strokes of "Ag"
    // are not clipped.
    const plat::RECT ink = shown.Ink(plat::GetSysColor(plat::COLOR_BTNFACE), plat::RECT{0, 0, width, height});
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, height);
    EXPECT_GT(ink.bottom - ink.top, height / 2);
}

// Without settings of their own, boxes keep their snippets in the program's settings object, so
// that the snippets added in the global box reach "软件配置.ini" with the next save.
TEST_F(InputBoxTest, GlobalBoxSnippetsGoToTheProgramsSettingsFile)
{
    // Clearing the global box's settings makes it fall back to the global component config.
    GlobalInputBox().SetSettings(nullptr);
    auto& config = rg_Korvel_MingLingJi::GlobalComponentConfig();
    ASSERT_EQ(&GlobalInputBox().Settings(), &config);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "input_box_软件配置.ini";
    std::filesystem::remove(file);
    CWString path(std::u16string(file.u16string()));
    config.Load(path);
    config.SetCurrentSection(kSection);
    config.WriteMultiLineValue(u"自定义", u"已存");

    Texts itemsShown;
    During([&itemsShown] {
        rg_KorvelShuRuKuangLei& box = GlobalInputBox();
        for (int32_t i = 0; i < box.Snippets.ItemCount(); ++i)
            itemsShown.emplace_back(box.Snippets.GetItemText(i).View());
        box.TextArea.SetText(u"新指令");
        Click(box.AddButton);
        Click(box.CancelButton);
    });
    // The caller items go in the fifth argument and the section in the seventh.
    EXPECT_EQ(ShowInputBox(u"", u"", u"", nullptr, kCallerItems, u"", kSection), 0);
    EXPECT_EQ(itemsShown, (Texts{u"【自定义】已存", u"[-]", u"bingbot", u"YandexBot"}));
    ASSERT_TRUE(config.Save());

    rg_KorvelPeiZhiLei reloaded;
    reloaded.Load(path);
    // The snippet added in the global box was saved with the program's settings and put before the
    // one that was already stored.
    EXPECT_EQ(std::u16string(reloaded.ReadValue(kSection, u"自定义", u"").View()), u"新指令\u001E已存");
    config.Load(CWString());
    std::filesystem::remove(file);
}

}  // namespace
