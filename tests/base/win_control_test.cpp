/*
 * Tests of the window control base: how raw window messages become mouse, wheel, key, character,
 * focus, file-drop, cursor and size events; how handler answers and a consuming raw-message
 * handler keep default processing away; and how geometry, fonts, tooltips, creation and copies
 * behave. ControlTest puts one control at (10, 20) sized 100×60 in the fixture form, with every
 * input event bound to a Recorder, so most tests compare the recorder's log with the expected
 * entries. Input is driven either straight through SendMessage or through the simulated input
 * helpers, which also set the key state. TearDown unbinds the recorder before the base fixture
 * destroys the form.
 */
#include "base/win_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/event_keys.h"
#include "base/font_text.h"
#include "platform/gdi/objects.h"
#include "platform/window/application.h"
#include "platform/window/cursor.h"
#include "platform/window/drop_files.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "support/test_input.h"
#include "platform/window/tooltip.h"
#include "ui_fixture.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_edit_box;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;
using uitest::Recorder;

// Each name has static storage so it can be a template argument of the Recorder handlers; it
// becomes the prefix of the logged entry.
inline constexpr char kDown[] = "down";
inline constexpr char kUp[] = "up";
inline constexpr char kDouble[] = "double";
inline constexpr char kRightDown[] = "rdown";
inline constexpr char kMove[] = "move";
inline constexpr char kWheel[] = "wheel";
inline constexpr char kKeyDown[] = "keydown";
inline constexpr char kKeyUp[] = "keyup";
inline constexpr char kChar[] = "char";
inline constexpr char kFocus[] = "focus";
inline constexpr char kBlur[] = "blur";
inline constexpr char kSized[] = "sized";

// Binds every input event of a control to the recorder and makes the control listen.
void BindAll(CTesWinControl& control, Recorder& recorder)
{
    control.EventLeftDown.Bind<&Recorder::Mouse<kDown>>(recorder);
    control.EventLeftUp.Bind<&Recorder::Mouse<kUp>>(recorder);
    control.EventLeftDoubleClick.Bind<&Recorder::Mouse<kDouble>>(recorder);
    control.EventRightDown.Bind<&Recorder::Mouse<kRightDown>>(recorder);
    control.EventMouseMove.Bind<&Recorder::Mouse<kMove>>(recorder);
    control.EventWheel.Bind<&Recorder::Pair<kWheel>>(recorder);
    control.EventKeyDown.Bind<&Recorder::Pair<kKeyDown>>(recorder);
    control.EventKeyUp.Bind<&Recorder::Pair<kKeyUp>>(recorder);
    control.EventChar.Bind<&Recorder::One<kChar>>(recorder);
    control.EventFocusGained.Bind<&Recorder::Notify<kFocus>>(recorder);
    control.EventFocusLost.Bind<&Recorder::Notify<kBlur>>(recorder);
    control.ListenToWindow();
}

class ControlTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(control_.CreateIn(*form_, 10, 20, 100, 60, 7));
        BindAll(control_, recorder_);
    }
    void TearDown() override
    {
        // Unbinding first means no recorder handler runs on messages sent while the base TearDown
        // destroys the form.
        recorder_.UnbindEvents();
        UiFixture::TearDown();
    }
    plat::HWND Window() const { return control_.GetWindow(); }

    CTesWinControl control_;
    Recorder recorder_;
};

TEST_F(ControlTest, MouseEventsCarrySignedPositionsAndModifiers)
{
    // Coordinates are signed 16-bit halves of lParam, so -5 and -2 must come through negative.
    // Flags become the library's modifier values: MK_SHIFT shows as 32768 and MK_CONTROL as 8192,
    // while the button bit is dropped, so the right-down with 0 logs 0.
    plat::SendMessage(Window(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_SHIFT, plat::MAKELPARAM(-5, 12));
    plat::SendMessage(Window(), plat::WM_MOUSEMOVE, plat::MK_CONTROL, plat::MAKELPARAM(30, -2));
    plat::SendMessage(Window(), plat::WM_RBUTTONDOWN, 0, plat::MAKELPARAM(1, 2));
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"down:-5,12,32768", "move:30,-2,8192", "rdown:1,2,0"}));
    EXPECT_EQ(recorder_.lastSource, &control_);
}

TEST_F(ControlTest, RealClicksAndDoubleClicksArrive)
{
    // The simulated input goes through the real input path, which can add move messages; those are
    // filtered out below.
    plat::SimulateMouse(Window(), plat::MouseAction::Press, 4, 5, plat::VK_LBUTTON, plat::MK_CONTROL);
    plat::SimulateMouse(Window(), plat::MouseAction::Release, 4, 5, plat::VK_LBUTTON);
    plat::SimulateMouse(Window(), plat::MouseAction::DoubleClick, 4, 5, plat::VK_LBUTTON);
    std::vector<std::string> clicks;
    for (const std::string& entry : recorder_.log) {
        // rfind at position 0 checks for a "move" prefix.
        if (entry.rfind("move", 0) != 0)
            clicks.push_back(entry);
    }
    ASSERT_GE(clicks.size(), 3u);
    // Control held at the press shows as 8192 on the down only; the release and the double-click
    // carry no modifier.
    EXPECT_EQ(clicks[0], "down:4,5,8192");
    EXPECT_EQ(clicks[1], "up:4,5,0");
    EXPECT_EQ(clicks[2], "double:4,5,0");  // the container class asks for double-clicks
}

TEST_F(ControlTest, AltComesFromTheKeyState)
{
    // Alt is not among the message flags, so it has to be read from the key state; pressing
    // VK_MENU sets that state, and the log is cleared of the key events that press fired.
    plat::SimulateKey(Window(), plat::VK_MENU, true, u"");
    recorder_.log.clear();
    plat::SendMessage(Window(), plat::WM_LBUTTONDOWN, plat::MK_CONTROL, plat::MAKELPARAM(1, 1));
    plat::SimulateKey(Window(), plat::VK_MENU, false, u"");
    // Control comes from wParam and Alt from the key state; both bits must be combined.
    EXPECT_EQ(recorder_.log.front(), "down:1,1," + std::to_string(kTesModControl | kTesModAlt));
}

TEST_F(ControlTest, WheelGivesWholeSteps)
{
    // The delta is cut into whole 120-unit steps, truncated toward zero: -240 → -2, 170 → 1, -60 →
    // 0, and a zero step is still reported.
    plat::SendMessage(Window(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(plat::MK_SHIFT, -240), 0);
    plat::SendMessage(Window(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, 170), 0);
    plat::SendMessage(Window(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, -60), 0);
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"wheel:-2,32768", "wheel:1,0", "wheel:0,0"}));
}

TEST_F(ControlTest, KeyCodesOfTheKeypadAreRemapped)
{
    struct Case {
        int virtualKey;
        int expected;
    };
    // Keypad digits become the ASCII digits; keypad minus, decimal and divide become 189, 190 and
    // 191; letters, F1 and multiply pass unchanged; 0 and the out-of-range 300 give 0.
    const Case cases[] = {
        {plat::VK_NUMPAD0, '0'},        {plat::VK_NUMPAD0 + 7, '7'},     {plat::VK_NUMPAD9, '9'},
        {plat::VK_SUBTRACT, 189},       {plat::VK_DECIMAL, 190},         {plat::VK_DIVIDE, 191},
        {'A', 'A'},                     {plat::VK_F1, plat::VK_F1},      {plat::VK_MULTIPLY, plat::VK_MULTIPLY},
        {0, 0},                         {300, 0},
    };
    for (const Case& c : cases) {
        recorder_.log.clear();
        plat::SendMessage(Window(), plat::WM_KEYDOWN, static_cast<plat::WPARAM>(c.virtualKey), 0);
        ASSERT_EQ(recorder_.log.size(), 1u);
        EXPECT_EQ(recorder_.log[0], "keydown:" + std::to_string(c.expected) + ",0") << c.virtualKey;
    }
}

TEST_F(ControlTest, KeyModifiersLeaveOutTheKeyItself)
{
    // A key is not its own modifier: Ctrl's own down and up report 0, while C pressed with Ctrl
    // held reports 8192 on both its down and its up.
    plat::SimulateKey(Window(), plat::VK_CONTROL, true, u"", false, true);
    plat::SimulateKey(Window(), 'C', true, u"", false, true);
    plat::SimulateKey(Window(), 'C', false, u"", false, true);
    plat::SimulateKey(Window(), plat::VK_CONTROL, false, u"");
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"keydown:17,0", "keydown:67,8192", "keyup:67,8192",
                                                       "keyup:17,0"}));
}

TEST_F(ControlTest, RawMessageHandlerThatConsumesStopsTheOtherEvents)
{
    // Returning nonzero consumes the message: SendMessage returns record->result (31) and the
    // left-down and key-down events never fire. Messages answered with 0, such as the left-up, go
    // on to the normal events. 513 and 256 are the numeric values of WM_LBUTTONDOWN and
    // WM_KEYDOWN.
    control_.EventRawMessage.Bind(recorder_, [](CTesEventReceiver* receiver, CTesObject*, int32_t, plat::HWND,
                                                plat::UINT message, plat::WPARAM, plat::LPARAM,
                                                TesWindowMessage* record) -> int32_t {
        auto* self = static_cast<Recorder*>(receiver);
        if (message != plat::WM_LBUTTONDOWN && message != plat::WM_KEYDOWN)
            return 0;
        self->log.push_back("raw:" + std::to_string(message));
        record->result = 31;
        return 1;
    });
    EXPECT_EQ(plat::SendMessage(Window(), plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(1, 1)), 31);
    EXPECT_EQ(plat::SendMessage(Window(), plat::WM_KEYDOWN, 'A', 0), 31);
    plat::SendMessage(Window(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(1, 1));
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"raw:513", "raw:256", "up:1,1,0"}));
}

TEST_F(ControlTest, DroppedFilesTakenByTheRawMessageHandlerAreStillFreed)
{
    // Static so the non-capturing lambda can store the drop handle; reset first in case the test
    // runs more than once.
    static plat::HDROP taken = nullptr;
    taken = nullptr;
    control_.AcceptDroppedFiles();
    control_.EventRawMessage.Bind(recorder_, [](CTesEventReceiver*, CTesObject*, int32_t, plat::HWND,
                                                plat::UINT message, plat::WPARAM wParam, plat::LPARAM,
                                                TesWindowMessage*) -> int32_t {
        if (message != plat::WM_DROPFILES)
            return 0;
        taken = reinterpret_cast<plat::HDROP>(wParam);
        return 1;  // consumed without finishing the record
    });
    ASSERT_TRUE(plat::SimulateFileDrop(Window(), 5, 5, {u"/tmp/a.log"}));
    ASSERT_NE(taken, nullptr);
    // Asking a freed drop handle for its file count gives 0, which shows the control freed the
    // drop even though the handler consumed the message.
    EXPECT_EQ(plat::DragQueryFile(taken, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(ControlTest, FocusEvents)
{
    // Focus moving to the control and then back to the form fires focus, then blur.
    plat::SetFocus(Window());
    plat::SetFocus(form_->GetWindow());
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"focus", "blur"}));
}

TEST_F(ControlTest, ConsumedEventsKeepTheDefaultProcessingAway)
{
    // The wheel goes on to the parent by default; a consuming handler keeps it here.
    Recorder parentRecorder;
    // An unconsumed wheel goes on to the parent, where the form's own wheel event logs it once.
    form_->EventWheel.Bind<&Recorder::Pair<kWheel>>(parentRecorder);
    plat::SendMessage(Window(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(parentRecorder.log, (std::vector<std::string>{"wheel:1,0"}));
    // Answering 1 from the child's wheel handler consumes the wheel, so the parent log stays at
    // one entry.
    recorder_.answers["wheel"] = 1;
    plat::SendMessage(Window(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(parentRecorder.log.size(), 1u);
}

// The character event on an edit box: -1 swallows, 0x41 replaces, 0 keeps.
TEST_F(ControlTest, CharacterHandlerSwallowsOrReplaces)
{
    rg_edit_box edit;
    ASSERT_TRUE(edit.CreateIn(*form_, 10, 100, 150, 24));
    Recorder recorder;
    edit.EventChar.Bind<&Recorder::One<kChar>>(recorder);
    edit.ListenToWindow();
    plat::SetFocus(edit.GetWindow());

    // The handler always sees the typed code (88 for X, 90 for Z), even when its answer replaces
    // the character.
    recorder.answers["char"] = -1;
    plat::SimulateKeyStroke(edit.GetWindow(), 'X', true);
    EXPECT_EQ(edit.GetText(), u"");
    recorder.answers["char"] = 0x41;
    plat::SimulateKeyStroke(edit.GetWindow(), 'X', true);
    EXPECT_EQ(edit.GetText(), u"A");
    recorder.answers["char"] = 0;
    plat::SimulateKeyStroke(edit.GetWindow(), 'Z', true);
    EXPECT_EQ(edit.GetText(), u"AZ");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"char:88", "char:88", "char:90"}));
}

// A window of its own class whose procedure writes down the drops that reach it, so that a
// control put in front of it shows whether the default processing still sees the message.
std::vector<plat::UINT> g_defaultMessages;
// Logs every WM_DROPFILES that reaches the window's own procedure, then passes the message to the
// default window procedure.
plat::LRESULT DropJournalProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_DROPFILES)
        g_defaultMessages.push_back(message);
    return plat::DefWindowProc(window, message, wParam, lParam);
}

class DropRecorder : public Recorder {
public:
    // Narrows each UTF-16 unit to char, which keeps the ASCII paths used here exact, and ends each
    // path with ';'.
    int32_t OnFiles(CTesObject*, const rg_tessur_base::rg_WenBenShuZuLei& paths)
    {
        std::string joined;
        for (int64_t i = 0; i < paths.GetCount(); ++i) {
            for (char16_t unit : paths.GetView(i))
                joined += static_cast<char>(unit);
            joined += ";";
        }
        log.push_back(joined);
        return 1;  // ignored: the drop goes on
    }
};

TEST_F(ControlTest, ThreeDroppedFilesFireOneEventAndStillReachTheDefault)
{
    plat::WindowClass windowClass;
    windowClass.name = u"DropJournal";
    windowClass.procedure = DropJournalProcedure;
    plat::RegisterClass(windowClass);
    plat::HWND window = plat::CreateWindowEx(0, u"DropJournal", u"", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 100,
                                             100, form_->GetWindow(), 0, nullptr);
    CTesWinControl control;
    // Subclassing puts the control's handling in front of DropJournalProcedure on this window.
    ASSERT_TRUE(SubclassTesWindow(window, &control, 0));
    control.AcceptDroppedFiles();
    DropRecorder recorder;
    control.EventFilesDropped.Bind<&DropRecorder::OnFiles>(recorder);
    g_defaultMessages.clear();

    std::u16string longPath(300, u'x');  // longer than the classic 260 units
    longPath.insert(0, u"/tmp/");
    ASSERT_TRUE(plat::SimulateFileDrop(window, 5, 5, {u"/tmp/a.log", u"/tmp/b.log", longPath}));
    // All three files arrive in a single event, the 305-unit path in full, and the message still
    // reaches the window's own procedure exactly once.
    ASSERT_EQ(recorder.log.size(), 1u);
    EXPECT_EQ(recorder.log[0], "/tmp/a.log;/tmp/b.log;/tmp/" + std::string(300, 'x') + ";");
    EXPECT_EQ(g_defaultMessages, (std::vector<plat::UINT>{plat::WM_DROPFILES}));
}

TEST_F(ControlTest, SettingTheCursorConsumesSetCursor)
{
    // Without a cursor of its own the class cursor shows.
    plat::SendMessage(Window(), plat::WM_SETCURSOR, reinterpret_cast<plat::WPARAM>(Window()),
                      plat::MAKELPARAM(plat::HTCLIENT, plat::WM_MOUSEMOVE));
    EXPECT_EQ(plat::GetCursorId(plat::GetCursor()), plat::IDC_ARROW);
    control_.SetCursor(plat::IDC_HAND);
    // Once a cursor is set, WM_SETCURSOR over the client area is answered with 1, meaning
    // consumed, and the hand cursor is shown.
    EXPECT_EQ(plat::SendMessage(Window(), plat::WM_SETCURSOR, reinterpret_cast<plat::WPARAM>(Window()),
                                plat::MAKELPARAM(plat::HTCLIENT, plat::WM_MOUSEMOVE)),
              1);
    EXPECT_EQ(plat::GetCursorId(plat::GetCursor()), plat::IDC_HAND);
}

TEST_F(ControlTest, GeometryRelativeToTheParent)
{
    EXPECT_EQ(control_.GetLeft(), 10);
    EXPECT_EQ(control_.GetTop(), 20);
    EXPECT_EQ(control_.GetWidth(), 100);
    EXPECT_EQ(control_.GetHeight(), 60);
    EXPECT_EQ(control_.GetClientWidth(), 100);
    // kTesDefault and -1 leave left and width as they are: only top becomes 30 and height 70.
    control_.Move(kTesDefault, 30, -1, 70);
    EXPECT_EQ(control_.GetLeft(), 10);
    EXPECT_EQ(control_.GetTop(), 30);
    EXPECT_EQ(control_.GetWidth(), 100);
    EXPECT_EQ(control_.GetHeight(), 70);
    control_.SetWidth(50);
    control_.SetLeft(0);
    EXPECT_EQ(control_.GetLeft(), 0);
    EXPECT_EQ(control_.GetWidth(), 50);
    // The client height equals the window height, 70, as the client width matched the width, 100.
    EXPECT_EQ(control_.GetClientHeight(), 70);
}

TEST_F(ControlTest, AnUnchangedRectangleMovesNothing)
{
    Recorder sizes;
    rg_ZuJianBuJuQi box;
    ASSERT_TRUE(box.CreateIn(*form_, 0, 0, 40, 40));
    box.EventSized.Bind<&Recorder::Notify<kSized>>(sizes);
    // A Move to the rectangle the box already has fires no Sized; one pixel wider fires it once.
    box.Move(0, 0, 40, 40);
    EXPECT_TRUE(sizes.log.empty());
    box.Move(0, 0, 41, 40);
    EXPECT_EQ(sizes.log, (std::vector<std::string>{"sized"}));
}

TEST(ControlWithoutWindow, KeepsItsPropertiesForTheCreation)
{
    // Without a window, text, geometry and visibility are kept in the object, and CreateIn applies
    // them.
    CTesWinControl control;
    EXPECT_EQ(control.GetWindow(), nullptr);
    control.SetText(u"标签");
    control.Move(5, 6, 70, 80);
    control.SetVisible(false);
    EXPECT_EQ(control.GetText(), u"标签");
    EXPECT_EQ(control.GetLeft(), 5);
    EXPECT_EQ(control.GetHeight(), 80);
    EXPECT_FALSE(control.IsVisible());
    control.AcceptDroppedFiles();  // nothing to do yet

    CTesWinForm form;
    ASSERT_TRUE(form.Create(nullptr, 0, 0, 200, 200));
    ASSERT_TRUE(control.CreateIn(form, control.GetLeft(), control.GetTop(), control.GetWidth(), control.GetHeight()));
    EXPECT_EQ(plat::GetWindowText(control.GetWindow()), u"标签");
    // Visibility turned off before creation keeps WS_VISIBLE off the new window until Show.
    EXPECT_FALSE(plat::GetWindowLongPtr(control.GetWindow(), plat::GWL_STYLE) & plat::WS_VISIBLE);
    control.Show();
    EXPECT_TRUE(control.IsVisible());
    EXPECT_FALSE(control.CreateIn(form, 0, 0, 1, 1));  // it has a window already
}

TEST_F(ControlTest, FontTextsBecomeFonts)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view face;
        int weight;
        bool italic;
        bool underline;
        bool strikeOut;
        int escapement;
    };
    // Font text gives the face, the points, then flags for bold, italic, underline and strike-out,
    // and an angle in tenths of a degree. The values 2 and yes count as off, 4500 is taken modulo
    // 3600 to 900, and a 40-unit face is cut to 31 units.
    const Case cases[] = {
        {u"微软雅黑, 11, 0, 0, 0, 0, 0", u"微软雅黑", plat::FW_NORMAL, false, false, false, 0},
        {u"Arial, 9, 1, 1, 1, 1, 900", u"Arial", plat::FW_BOLD, true, true, true, 900},
        {u"Arial, 9, 2, yes, 0, 0, 4500", u"Arial", plat::FW_NORMAL, false, false, false, 900},
        {u"0123456789012345678901234567890123456789, 9", u"0123456789012345678901234567890", plat::FW_NORMAL,
         false, false, false, 0},
    };
    for (const Case& c : cases) {
        control_.SetFont(c.text);
        plat::LOGFONT font;
        ASSERT_TRUE(plat::GetFontInfo(control_.GetFontHandle(), &font));
        EXPECT_EQ(font.faceName, c.face);
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.underline, c.underline);
        EXPECT_EQ(font.strikeOut, c.strikeOut);
        EXPECT_EQ(font.escapement, c.escapement);
        // The control's window gets the same handle, so WM_GETFONT returns it.
        EXPECT_EQ(reinterpret_cast<plat::HFONT>(plat::SendMessage(Window(), plat::WM_GETFONT, 0, 0)),
                  control_.GetFontHandle());
    }
    control_.SetFont(u"Arial, 12, 0, 0, 0, 0, 0");
    plat::LOGFONT font;
    plat::GetFontInfo(control_.GetFontHandle(), &font);
    // The height is the negative point size in pixels, rounded: at 96 dpi, (12 × 96 + 36) / 72 =
    // 1188 / 72 → 16, so -16.
    EXPECT_EQ(font.height, -(12 * plat::GetScreenDpi() + 36) / 72);
}

// A font no screen shows is made at the largest size instead, and any angle is taken modulo
// 3600; stream forms refuse such font texts.
TEST_F(ControlTest, FontTextsBeyondAnyScreenGetTheLargestFont)
{
    // The largest font's height in pixels at the screen dpi, negative like the height field.
    const int largest = -static_cast<int>(std::lround(kMaxFontPoints * plat::GetScreenDpi() / 72.0));
    struct Case {
        std::u16string_view text;
        int height;
        int escapement;
        bool fits;
    };
    // 1500 points already maps to the largest height yet still fits a stream form, while 100000,
    // 1e300 and inf do not fit. Angle 7.2e21 gives 0, -3700 keeps its sign as -100, and a negative
    // size with a nan angle gives height 0 and angle 0.
    const Case cases[] = {
        {u"Arial, 1500, 0, 0, 0, 0, 0", largest, 0, true},
        {u"Arial, 100000, 0, 0, 0, 0, 0", largest, 0, false},
        {u"Arial, 1e300, 0, 0, 0, 0, 7.2e21", largest, 0, false},
        {u"Arial, inf, 0, 0, 0, 0, -3700", largest, -100, false},
        {u"Arial, -100000, 0, 0, 0, 0, nan", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        control_.SetFont(c.text);
        plat::LOGFONT font;
        ASSERT_TRUE(plat::GetFontInfo(control_.GetFontHandle(), &font));
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.escapement, c.escapement);
        EXPECT_EQ(FontTextFits(c.text), c.fits);
    }
}

TEST_F(ControlTest, TooltipsLiveInTheEnclosingForm)
{
    rg_ZuJianBuJuQi inner;
    ASSERT_TRUE(inner.CreateIn(*form_, 150, 10, 100, 100));
    CTesWinControl deep;
    ASSERT_TRUE(deep.CreateIn(inner, 5, 5, 30, 30));
    deep.SetTooltip(u"提示");
    // The tooltip belongs to the form, even for a control nested inside a layout box.
    plat::HWND tooltip = form_->GetFormTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(plat::GetToolText(tooltip, deep.GetWindow()), u"提示");
    deep.SetTooltip(u"");
    EXPECT_EQ(plat::GetToolText(tooltip, deep.GetWindow()), u"");
}

TEST_F(ControlTest, CreatedEventNamesTheParent)
{
    struct CreatedRecorder : Recorder {
        int32_t OnCreated(CTesObject*, CTesWinControl* parent, int64_t tag)
        {
            seenParent = parent;
            seenTag = tag;
            return 0;
        }
        CTesWinControl* seenParent = nullptr;
        int64_t seenTag = -1;
    } recorder;
    CTesWinControl child;
    // A tag set before creation reaches the Created handler and is stored on the new window.
    child.SetTag(55);
    child.EventCreated.Bind<&CreatedRecorder::OnCreated>(recorder);
    ASSERT_TRUE(child.CreateIn(*form_, 0, 0, 10, 10));
    EXPECT_EQ(recorder.seenParent, form_.get());
    EXPECT_EQ(recorder.seenTag, 55);
    EXPECT_EQ(GetWindowTag(child.GetWindow()), 55);
}

// A control destroyed from inside its own raw-message handler: the rest of its message handling
// must not touch it.
TEST_F(ControlTest, ControlDestroyedInsideItsOwnHandler)
{
    struct Killer : Recorder {
        int32_t OnRaw(CTesObject*, plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM, TesWindowMessage*)
        {
            // Resetting the pointer destroys the control and its window in the middle of its own
            // dispatch; the handler returns 0, which would otherwise let the left-down event fire,
            // yet the log must stay empty.
            if (message == plat::WM_LBUTTONDOWN)
                victim.reset();
            return 0;
        }
        std::unique_ptr<CTesWinControl> victim;
    } killer;
    killer.victim = std::make_unique<CTesWinControl>();
    ASSERT_TRUE(killer.victim->CreateIn(*form_, 0, 0, 20, 20));
    plat::HWND window = killer.victim->GetWindow();
    killer.victim->EventRawMessage.Bind<&Killer::OnRaw>(killer);
    killer.victim->EventLeftDown.Bind<&Recorder::Mouse<kDown>>(killer);
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(killer.victim, nullptr);
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_TRUE(killer.log.empty());
}

TEST_F(ControlTest, CopiesShareTheWindowAndTheLastOneDestroysIt)
{
    // A copy shares the window but not the event bindings, and compares unequal to the original,
    // while Equals of an object with itself is true.
    auto copy = std::make_unique<CTesWinControl>(control_);
    EXPECT_EQ(copy->GetWindow(), Window());
    EXPECT_FALSE(copy->EventLeftDown.IsBound());
    EXPECT_FALSE(copy->Equals(control_));
    EXPECT_TRUE(control_.Equals(control_));
    auto holder = std::make_unique<CTesWinControl>();
    ASSERT_TRUE(holder->CreateIn(*form_, 0, 0, 5, 5));
    plat::HWND window = holder->GetWindow();
    {
        // second keeps the window alive after holder is destroyed; the window goes only when
        // second, the last copy, leaves scope.
        CTesWinControl second(*holder);
        holder.reset();
        EXPECT_TRUE(plat::IsWindow(window));
    }
    EXPECT_FALSE(plat::IsWindow(window));
}

}  // namespace
