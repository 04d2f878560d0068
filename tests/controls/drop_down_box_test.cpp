// The drop-down box on real windows of the offscreen platform: its item-list text, its state
// operations, and its list driven by mouse, wheel and right-click messages, with the events it
// raises and the pixels it shows.
#include "controls/drop_down_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/stream.h"
#include "base/ui_fixture.h"
#include "controls/colour_chooser.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "foundation/clipboard_text.h"
#include "platform/gdi_canvas.h"
#include "platform/system/clock.h"
#include "platform/system/key_state.h"
#include "platform/system/shell.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/timers.h"
#include "platform/window/window.h"
#include "support/test_input.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;

namespace {

// These are the event names the recorder logs in firing order; TakeLog results are compared
// against them.
inline constexpr char kChanged[] = "changed";
inline constexpr char kChosen[] = "chosen";
inline constexpr char kEdited[] = "edited";
inline constexpr char kRightClicked[] = "rightClicked";
inline constexpr char kClosed[] = "closed";
inline constexpr char kColour[] = "colour";

// Copies a CWString into a std::u16string so gtest can compare and print it.
std::u16string Text(const CWString& text)
{
    return std::u16string(text.View());
}

// --- item-list text (no window needed) ---------------------------------------------------------

struct ItemsCase {
    const char* name;
    std::u16string_view text;
    // When this is 1, an empty icon field reads as icon 0; when it is 0, it reads as -1.
    int32_t defaultIconZero;
    std::vector<std::u16string> texts;
    std::vector<int32_t> values;
    std::vector<int32_t> icons;
    // The fourth field of a line; -1 when the line has no such field.
    std::vector<int32_t> extras;
    std::u16string separator;
};

TEST(DropDownItemsText, LinesBecomeItems)
{
    // Fields are text, value, icon, extra and state, split on the separator, which is "|" unless
    // the first line declares another. A {参数分隔符} line is a declaration only as the first line;
    // elsewhere it is an ordinary item. {124} becomes "|" in the text, while in the icon field it
    // gives 0. Lines split by LF alone pair up as text and value, so "one\ntwo\nthree" keeps only
    // "one", with value 0, and drops the unpaired "three". In " -12x|3|4|5|6" the value reads -12
    // and the sixth field is dropped.
    const ItemsCase cases[] = {
        {"declared separator", u"{参数分隔符};\r\nA;1\r\nB;2", 1, {u"A", u"B"}, {1, 2}, {0, 0}, {-1, -1}, u";"},
        {"declaration only on the first line", u"A|1\r\n{参数分隔符};", 1, {u"A", u"{参数分隔符};"}, {1, 0},
         {0, 0}, {-1, -1}, u"|"},
        {"escaped bar in the text only", u"x{124}y|3|{124}", 1, {u"x|y"}, {3}, {0}, {-1}, u"|"},
        {"empty icon field, default icon 0", u"A|5||7", 1, {u"A"}, {5}, {0}, {7}, u"|"},
        {"empty icon field, no default icon", u"A|5||7", 0, {u"A"}, {5}, {-1}, {7}, u"|"},
        {"LF lines pair as text and value", u"one\ntwo\nthree", 1, {u"one"}, {0}, {0}, {-1}, u"|"},
        {"LF pairs with numbers", u"a\n1\nb\n2", 1, {u"a", u"b"}, {1, 2}, {0, 0}, {-1, -1}, u"|"},
        {"trailing line break gives an empty item", u"a|1\r\n", 1, {u"a", u""}, {1, 0}, {0, 0}, {-1, -1}, u"|"},
        {"surplus fields dropped, numbers read like atoi", u"a| -12x|3|4|5|6", 1, {u"a"}, {-12}, {3}, {4}, u"|"},
    };
    for (const ItemsCase& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelZuGeKuang1 box;
        box.DefaultIconZero = c.defaultIconZero;
        box.SetItemsText(c.text);
        ASSERT_EQ(box.ItemCount(), static_cast<int32_t>(c.texts.size()));
        for (int32_t i = 0; i < box.ItemCount(); ++i) {
            EXPECT_EQ(Text(box.Items[i].Text), c.texts[i]);
            EXPECT_EQ(box.Items[i].Value, c.values[i]);
            EXPECT_EQ(box.Items[i].IconIndex, c.icons[i]);
            EXPECT_EQ(box.Items[i].Extra, c.extras[i]);
        }
        EXPECT_EQ(Text(box.FieldSeparator), c.separator);
    }
}

TEST(DropDownItemsText, StateFieldAndSeparators)
{
    rg_KorvelZuGeKuang1 box;
    // The fifth field, 4, is the state, and "[-]" makes row 1 a separator. Reads out of range give
    // an empty text and value 0.
    box.SetItemsText(u"a|1|2|3|4\r\n[-]\r\nb");
    EXPECT_EQ(box.Items[0].State, 4);
    EXPECT_EQ(box.FindFirstSeparator(), 1);
    EXPECT_EQ(Text(box.GetItemText(2)), u"b");
    EXPECT_EQ(Text(box.GetItemText(3)), u"");
    EXPECT_EQ(box.GetItemValue(-1), 0);
}

TEST(DropDownState, AddItemGoesFirstAndCurrentIndexKeepsItsNumber)
{
    rg_KorvelZuGeKuang1 box;
    box.SetItemsText(u"a\r\nb\r\nc");
    box.SelectIndex(1);
    // Each added item is inserted at index 0. "v1" is kept once among the value texts, so both
    // items given it take value 0, its index.
    box.AddItem(u"new", 2, u"v1");
    box.AddItem(u"newer", 2, u"v1");
    box.AddItem(u"plain", -1, u"");
    EXPECT_EQ(Text(box.GetItemText(0)), u"plain");
    EXPECT_EQ(box.GetItemValue(0), 0);
    EXPECT_EQ(box.GetItemValue(1), 0);  // the index of "v1" among the value texts
    // CurrentIndex keeps the number 1, so after three insertions it names a different item than
    // "b".
    EXPECT_EQ(box.CurrentIndex, 1);
    // 99 is past the six items, so nothing is removed.
    box.DeleteItem(99);  // refused
    EXPECT_EQ(box.ItemCount(), 6);
}

TEST(DropDownState, HintCombinesUrlAndColourHints)
{
    rg_KorvelZuGeKuang1 box;
    box.UrlMode = 1;
    box.ColourMode = 1;
    box.SetHintText(u"");
    // With no hint of its own, the two fixed hints are joined directly. With a hint, the URL hint
    // follows it in full-width brackets, and "。" comes before the colour hint.
    EXPECT_EQ(Text(box.Face.GetTooltip()), u"右击可以打开网址如果需要定位上次颜色，按住Ctrl键再弹出列表");
    box.SetHintText(u"地址");
    EXPECT_EQ(Text(box.Face.GetTooltip()), u"地址（右击可以打开网址）。如果需要定位上次颜色，按住Ctrl键再弹出列表");
    box.ColourMode = 0;
    box.UrlMode = 0;
    box.SetHintText(u"地址");
    EXPECT_EQ(Text(box.Face.GetTooltip()), u"地址");
}

TEST(DropDownState, SelectByValueOnlyStoresOutsideColourMode)
{
    rg_KorvelZuGeKuang1 box;
    box.SetItemsText(u"custom|-2\r\nred|255\r\ngreen|65280");
    box.SelectByValue(65280);
    // Outside colour mode, the value is kept as the colour but no row is selected.
    EXPECT_EQ(box.CurrentColour, 65280);
    EXPECT_EQ(box.CurrentIndex, -1);
    box.ColourMode = 1;
    box.SelectByValue(65280);
    EXPECT_EQ(box.CurrentIndex, 2);
    box.SelectByValue(123);
    // In colour mode, a value that matches no row selects row 0, the row with value -2 here.
    EXPECT_EQ(box.CurrentIndex, 0);
}

TEST(DropDownStream, RoundTripKeepsItemsAndSettingsButNotWindowHandles)
{
    rg_KorvelZuGeKuang1 box;
    box.Mode = 1;
    box.NumberItems = 1;
    box.Caption = CWString(u"首页");
    box.SetItemsText(u"{参数分隔符};\r\n甲;1;2;3;0\r\n乙;4");
    box.AddItem(u"丙", 1, u"值");
    box.SavedRect = plat::RECT{1, 2, 3, 4};
    box.ListOpen = 1;
    box.AppliedOpenState = 1;
    box.OpensUpward = 1;
    box.ListHeight = 300;
    box.ParentWindow = reinterpret_cast<plat::HWND>(0x1234);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        ASSERT_TRUE(box.Save(out));
    }
    rg_KorvelZuGeKuang1 loaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.Mode, 1);
    EXPECT_EQ(loaded.NumberItems, 1);
    EXPECT_EQ(Text(loaded.Caption), u"首页");
    EXPECT_EQ(Text(loaded.FieldSeparator), u";");
    ASSERT_EQ(loaded.ItemCount(), 3);
    EXPECT_TRUE(loaded.Items[1].Equals(box.Items[1]));
    // The fourth field of "甲;1;2;3;0" survives the round trip.
    EXPECT_EQ(loaded.Items[1].Extra, 3);
    // "值" from AddItem is the only value text.
    ASSERT_EQ(loaded.ValueTexts.size(), 1u);
    // The open list belonged to the saved box's window: the loaded box's list starts closed.
    EXPECT_EQ(loaded.SavedRect, plat::RECT{});
    EXPECT_EQ(loaded.ListOpen, 0);
    EXPECT_EQ(loaded.AppliedOpenState, 0);
    EXPECT_EQ(loaded.OpensUpward, 0);
    EXPECT_EQ(loaded.ListHeight, 0);
    EXPECT_EQ(loaded.ParentWindow, nullptr);
    CTesMem again;
    {
        MemorySink sink(again);
        OutStream out(sink);
        loaded.Save(out);
    }
    // Saving the loaded box again writes as many bytes as the first save did.
    EXPECT_EQ(again.GetSize(), bytes.GetSize());

    MemorySource cut(bytes.GetData(), bytes.GetSize() - 1);
    InStream shortStream(cut);
    // A stored form one byte short makes Load fail.
    EXPECT_FALSE(rg_KorvelZuGeKuang1().Load(shortStream));
}

// --- on windows --------------------------------------------------------------------------------

class DropDownBoxTest : public uitest::UiFixture {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kFaceHeight = 30;

    void SetUp() override
    {
        UiFixture::SetUp();
        UseScale(1.0);
        // Each file the box asks the shell to open is recorded here instead of being opened.
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return 42;
        });
        box_ = std::make_unique<rg_KorvelZuGeKuang1>();
        // Every event goes to the recorder, so a test can check which events fired and in what
        // order.
        box_->SelectionChanged.Bind<&uitest::Recorder::Notify<kChanged>>(recorder_);
        box_->ItemChosen.Bind<&uitest::Recorder::Notify<kChosen>>(recorder_);
        box_->TextEdited.Bind<&uitest::Recorder::Notify<kEdited>>(recorder_);
        box_->RightClicked.Bind<&uitest::Recorder::Notify<kRightClicked>>(recorder_);
        box_->ListClosed.Bind<&uitest::Recorder::Notify<kClosed>>(recorder_);
    }
    void TearDown() override
    {
        // The box is destroyed first, while the form it lives in and the shell hook are still in
        // place.
        box_.reset();
        plat::SetShellExecuteHook(nullptr);
        // Keys pressed through SetKeyStateForTesting must not stay down for the next test.
        plat::ResetKeyStateForTesting();
        UseScale(0);
        UiFixture::TearDown();
    }
    static void UseScale(double factor)
    {
        SetTesUiScaleFactorForTesting(factor);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    // Every test's box starts shown and closed, with its closed height equal to the face height.
    void Create(int top = 10)
    {
        ASSERT_TRUE(box_->CreateIn(*form_, 10, top, kWidth, kFaceHeight));
        Pump();
        ASSERT_EQ(box_->WasShown, 1);
        ASSERT_EQ(box_->ClosedHeight, kFaceHeight);
    }
    plat::HWND Face() const { return box_->Face.GetWindow(); }
    // The middle of the handle and of a list row (downward list).
    int HandleX() const { return kWidth - 6; }
    int RowY(int visibleRow) const
    {
        // Rows begin under the face, and the middle of a row plus 2 falls inside that row. With
        // 25-pixel rows, visible row 2 is at 30 + 50 + 12 + 2 = 94.
        return kFaceHeight + box_->RowHeight() * visibleRow + box_->RowHeight() / 2 + 2;
    }
    void Move(int x, int y)
    {
        plat::POINT point{x, y};
        // The cursor is moved too, so code that asks where the pointer is agrees with the move
        // message.
        plat::ClientToScreen(Face(), &point);
        plat::SetCursorPos(point.x, point.y);
        plat::SimulateMouse(Face(), plat::MouseAction::Move, x, y, 0);
    }
    void Click(int x, int y)
    {
        Move(x, y);
        plat::SendMessage(Face(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(x, y));
        plat::SendMessage(Face(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    }
    void Wheel(int delta)
    {
        // The wheel message goes to the box's own window, not the face; the delta goes in the high
        // word of wParam.
        plat::SendMessage(box_->GetWindow(), plat::WM_MOUSEWHEEL, plat::MAKEWPARAM(0, delta), 0);
    }
    void RightClick(int x, int y)
    {
        plat::SendMessage(Face(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, plat::MAKELPARAM(x, y));
        plat::SendMessage(Face(), plat::WM_RBUTTONUP, 0, plat::MAKELPARAM(x, y));
    }
    std::unique_ptr<testgdi::Canvas> Shown() const
    {
        // The canvas is sized from the box's current height, so an open list is captured along
        // with the face.
        auto canvas = std::make_unique<testgdi::Canvas>(box_->GetWidth(), box_->GetHeight(), 0);
        plat::PrintWindow(box_->GetWindow(), canvas->dc());
        return canvas;
    }
    // Returns the events logged so far and empties the log, so each check sees only new events.
    std::vector<std::string> TakeLog() { return std::exchange(recorder_.log, {}); }

    std::unique_ptr<rg_KorvelZuGeKuang1> box_;
    uitest::Recorder recorder_;
    std::vector<std::u16string> opened_;
};

TEST_F(DropDownBoxTest, ClickOpensTheListAndAClickOnARowChoosesIt)
{
    box_->SetItemsText(u"甲\r\n乙\r\n丙");
    Create();
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    const int open = box_->GetHeight();
    EXPECT_EQ(open, kFaceHeight + box_->ListHeight);
    // The list is 5 pixels plus one row per item. With 25-pixel rows that is 80, which makes the
    // box 110 high.
    EXPECT_EQ(box_->ListHeight, 5 + 3 * box_->RowHeight());
    // The list is drawn below the face: a white frame inside a grey border.
    auto shown = Shown();
    EXPECT_EQ(shown->At(kWidth / 2, open - 1), 0xC0C0C0u);
    EXPECT_EQ(shown->At(kWidth - 3, open - 3), 0xFFFFFFu);

    Move(20, RowY(2));
    EXPECT_EQ(box_->HoverIndex, 2);
    plat::SendMessage(Face(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(20, RowY(2)));
    plat::SendMessage(Face(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(20, RowY(2)));
    // Releasing on a row closes the list, takes the row's text and brings the box back to face
    // height.
    EXPECT_EQ(box_->ListOpen, 0);
    EXPECT_EQ(box_->CurrentIndex, 2);
    EXPECT_EQ(Text(box_->GetText()), u"丙");
    EXPECT_EQ(box_->GetHeight(), kFaceHeight);
    // Only SelectionChanged fires; a pick outside the editable mode raises no chosen event.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{kChanged});
}

TEST_F(DropDownBoxTest, ARowReleasedOnASeparatorOrGreyItemChoosesNothing)
{
    // Row 1 is a separator. Row 2's fifth field, 1, is its state, which makes it grey.
    box_->SetItemsText(u"a\r\n[-]\r\nb|0|0|-1|1");
    box_->SelectIndex(0);
    Create();
    for (int row : {1, 2}) {
        Click(HandleX(), kFaceHeight / 2);
        ASSERT_EQ(box_->ListOpen, 1);
        Click(20, RowY(row));
        EXPECT_EQ(box_->ListOpen, 0);
        EXPECT_EQ(box_->GetHeight(), kFaceHeight);
        EXPECT_EQ(box_->CurrentIndex, 0);
    }
    // Neither release chose anything, so no event was raised.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DropDownBoxTest, WheelOverTheClosedBoxMovesTheChoiceAndWraps)
{
    box_->SetItemsText(u"a\r\nb\r\nc");
    box_->SelectIndex(2);
    Create();
    // The wheel does nothing until the pointer is on the box.
    Wheel(-120);  // the pointer is not on the box yet
    EXPECT_EQ(box_->CurrentIndex, 2);
    Move(20, kFaceHeight / 2);
    ASSERT_EQ(box_->PointerInside, 1);
    Wheel(-120);
    // One notch down (-120) from the last row wraps to row 0. One notch up from row 0 wraps to row
    // 2, and the next moves to row 1.
    EXPECT_EQ(box_->CurrentIndex, 0);
    Wheel(120);
    EXPECT_EQ(box_->CurrentIndex, 2);
    Wheel(120);
    EXPECT_EQ(box_->CurrentIndex, 1);
    EXPECT_EQ(Text(box_->GetText()), u"b");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{kChanged, kChanged, kChanged}));
}

TEST_F(DropDownBoxTest, ListPlacementFollowsTheRoomBelow)
{
    // A parent 300 high; ten rows of 25 want 255 pixels.
    form_->Move(kTesDefault, kTesDefault, 320, 300 + form_->GetHeight() - form_->GetClientHeight());
    box_->SetItemsText(u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    Create(100);
    box_->LineHeight = 20;
    // A row is the line height plus 5: 20 + 5 = 25.
    EXPECT_EQ(box_->RowHeight(), 25);
    // The argument is the face's top. At 100, the room below is 300 − 100 − 30 = 170, which is
    // less than the 255 wanted. The list therefore gets 170 and shows (170 − 5) / 25, rounded down
    // to 6 whole rows.
    EXPECT_EQ(box_->PlacePopup(100), 170);
    EXPECT_EQ(box_->OpensUpward, 0);
    EXPECT_EQ(box_->VisibleRowCount(), 6);
    // At 250, only 20 pixels remain below, so the list opens upward into the 250 above.
    EXPECT_EQ(box_->PlacePopup(250), 250);
    EXPECT_EQ(box_->OpensUpward, 1);
}

TEST_F(DropDownBoxTest, ManyItemsScrollWithTheScrollBarAndTheWheel)
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += (i ? u"\r\n" : u"") + std::u16string(u"项") + static_cast<char16_t>(u'A' + i % 26);
    box_->SetItemsText(text);
    box_->NumberItems = 1;
    box_->SelectIndex(30);
    Create();
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    ASSERT_TRUE(box_->HasScrollBar());
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelGunDongTiao1& bar = box_->GetScrollBar();
    const int visible = box_->VisibleRowCount();
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 40);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.Total, 40);
    // With, say, 10 rows visible, the bar's maximum is 31, one more than the highest top index,
    // 30.
    EXPECT_EQ(bar.Maximum, 40 - visible + 1);
    // The current item is scrolled into view as the last visible row.
    EXPECT_EQ(box_->TopIndex, 30 - visible + 1);
    const int top = box_->TopIndex;
    Wheel(-120);
    // One notch down scrolls one row. Two notches up then end one row above the starting top.
    EXPECT_EQ(box_->TopIndex, top + 1);
    Wheel(120);
    Wheel(120);
    EXPECT_EQ(box_->TopIndex, top - 1);
    EXPECT_EQ(box_->CurrentIndex, 30);  // the wheel scrolls an open long list, it does not choose
    // The row under the pointer is the one scrolled there.
    Move(20, RowY(0));
    // The hovered index is the top index plus the visible row under the pointer, here top − 1 + 0.
    EXPECT_EQ(box_->HoverIndex, top - 1);
}

TEST_F(DropDownBoxTest, IconsAreDrawnInTheirColumn)
{
    box_->SetItemsText(u"谷歌|0|0\r\n百度|0|1\r\n无图标|0|-1");
    // The icon list gets two entries, 0 and 1, which the first two rows' icon fields name; the
    // third row's -1 names none.
    box_->SetItemIcon(504, 0);
    box_->SetItemIcon(505, 1);
    Create();
    ASSERT_EQ(box_->Icons.GetCount(), 2);
    // Icons are sized to the line height.
    ASSERT_EQ(box_->Icons.LargestWidth, box_->LineHeight);
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    auto shown = Shown();
    const int spacing = 5;
    const int iconCentreX = spacing + box_->LineHeight / 2 + 1;
    // Counts pixels in a row's icon column whose colour channels differ by more than 60. Grey or
    // black text and the white background therefore do not count.
    auto coloured = [&](int row) {
        int count = 0;
        const int rowTop = kFaceHeight + spacing + row * box_->RowHeight();
        for (int y = rowTop; y < rowTop + box_->RowHeight(); ++y) {
            for (int x = spacing; x < spacing + box_->LineHeight; ++x) {
                const plat::COLORREF c = shown->At(x, y);
                const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
                count += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
            }
        }
        return count;
    };
    // The icon's centre is printed only when the check fails.
    EXPECT_GT(coloured(0), 20) << iconCentreX;
    EXPECT_GT(coloured(1), 20);
    EXPECT_EQ(coloured(2), 0);
}

TEST_F(DropDownBoxTest, TypedTextIsKeptInTheEditableMode)
{
    // Mode 1 shows an edit field that takes typed text.
    box_->Mode = 1;
    box_->SetItemsText(u"http://a.example/\r\nhttp://b.example/");
    Create();
    ASSERT_TRUE(box_->EditField.IsVisible());
    plat::SetFocus(box_->EditField.GetWindow());
    for (char16_t c : std::u16string_view(u"my.site"))
        plat::SendMessage(box_->EditField.GetWindow(), plat::WM_CHAR, c, 0);
    EXPECT_EQ(Text(box_->GetText()), u"my.site");
    EXPECT_FALSE(TakeLog().empty());  // the edits were reported
    // Opening and closing the list without a choice keeps the text.
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    Click(HandleX(), kFaceHeight / 2);
    EXPECT_EQ(box_->ListOpen, 0);
    EXPECT_EQ(Text(box_->GetText()), u"my.site");
    // The typed text matches no item, so no row is current.
    EXPECT_EQ(box_->CurrentIndex, -1);
    // A choice in the editable mode replaces it and reports the pick.
    Click(HandleX(), kFaceHeight / 2);
    Click(20, RowY(1));
    EXPECT_EQ(Text(box_->GetText()), u"http://b.example/");
    // In the editable mode a pick raises the chosen event, among others.
    EXPECT_NE(std::find(recorder_.log.begin(), recorder_.log.end(), kChosen), recorder_.log.end());
}

TEST_F(DropDownBoxTest, EmptyListOpensOnlyFromTheHandleUnlessAsked)
{
    Create();
    Click(20, kFaceHeight / 2);
    // With no items, a click on the face body leaves the list closed, while the handle still opens
    // it.
    EXPECT_EQ(box_->ListOpen, 0);
    Click(HandleX(), kFaceHeight / 2);
    EXPECT_EQ(box_->ListOpen, 1);
    Click(HandleX(), kFaceHeight / 2);
    EXPECT_EQ(box_->ListOpen, 0);
    box_->OpenWhenEmpty = 1;
    Click(20, kFaceHeight / 2);
    // OpenWhenEmpty lets a click on the body open an empty list too.
    EXPECT_EQ(box_->ListOpen, 1);
}

TEST_F(DropDownBoxTest, WithoutRoomBelowTheListOpensUpwardAndTheBoxMovesBack)
{
    box_->SetItemsText(u"a\r\nb\r\nc");
    // Only 5 pixels are left under the face.
    const int top = form_->GetClientHeight() - kFaceHeight - 5;
    Create(top);
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    EXPECT_EQ(box_->OpensUpward, 1);
    // The box moves up by the list's height, so the face keeps its place at the bottom.
    EXPECT_EQ(box_->GetTop(), top - box_->ListHeight);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight + box_->ListHeight);
    // The face is at the bottom now: the handle is clicked there to close.
    Click(HandleX(), box_->GetHeight() - kFaceHeight / 2);
    EXPECT_EQ(box_->ListOpen, 0);
    EXPECT_EQ(box_->GetTop(), top);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight);
    EXPECT_TRUE(TakeLog().empty());  // the box's parent is the top-level window: no closed event
}

TEST_F(DropDownBoxTest, ABoxInANestedContainerIsLiftedIntoTheTopWindowWhileOpen)
{
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi panel;
    ASSERT_TRUE(panel.CreateIn(*form_, 20, 40, 260, 40));
    box_->SetItemsText(u"a\r\nb\r\nc\r\nd");
    ASSERT_TRUE(box_->CreateIn(panel, 10, 5, kWidth, kFaceHeight));
    Pump();
    // HostWindow is the form, although the box's parent is the panel.
    ASSERT_EQ(box_->HostWindow, form_->GetWindow());
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    EXPECT_EQ(plat::GetParent(box_->GetWindow()), form_->GetWindow());
    // While open, the box is a child of the form, placed at the panel's position plus its own: 20
    // + 10 and 40 + 5.
    EXPECT_EQ(box_->GetLeft(), 30);
    EXPECT_EQ(box_->GetTop(), 45);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight + box_->ListHeight);
    Move(20, RowY(3));
    Click(20, RowY(3));
    EXPECT_EQ(box_->CurrentIndex, 3);
    // Once closed, the box goes back into the panel at (10, 5).
    EXPECT_EQ(plat::GetParent(box_->GetWindow()), panel.GetWindow());
    EXPECT_EQ(box_->GetLeft(), 10);
    EXPECT_EQ(box_->GetTop(), 5);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight);
    // The closed event comes before the change.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{kClosed, kChanged}));
    // The box is destroyed here while the local panel still exists; TearDown would only run after
    // the panel is gone.
    box_.reset();
}

// A copy takes what the box shows, not where its list stands in the box's window: copies of a box
// whose list is open and lifted into the form start closed, and open and close in their own place.
TEST_F(DropDownBoxTest, CopiesOfAnOpenBoxStartClosed)
{
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi panel;
    ASSERT_TRUE(panel.CreateIn(*form_, 20, 120, 260, 40));
    box_->SetItemsText(u"a\r\nb\r\nc\r\nd");
    ASSERT_TRUE(box_->CreateIn(panel, 10, 5, kWidth, kFaceHeight));
    Pump();
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    ASSERT_EQ(box_->AppliedOpenState, 1);
    // SavedRect holds the box's place in the panel before it was lifted: left 10, top 5, right
    // 210, bottom 35.
    ASSERT_EQ(box_->SavedRect, (plat::RECT{10, 5, 10 + kWidth, 5 + kFaceHeight}));

    rg_KorvelZuGeKuang1 assigned;
    // Assign returns 1 when it takes the other box's settings.
    ASSERT_EQ(assigned.Assign(*box_), 1);
    TesPtr<CTesObject> clone(box_->Clone());
    rg_KorvelZuGeKuang1 copied(*box_);
    // Copy construction, Assign and Clone are each checked.
    for (auto* copy : {&copied, &assigned, dynamic_cast<rg_KorvelZuGeKuang1*>(clone.get())}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ItemCount(), 4);
        EXPECT_EQ(copy->ListOpen, 0);
        EXPECT_EQ(copy->AppliedOpenState, 0);
        EXPECT_EQ(copy->OpensUpward, 0);
        EXPECT_EQ(copy->ListHeight, 0);
        EXPECT_EQ(copy->SavedRect, plat::RECT{});
    }
    // Copying leaves the original's list open.
    EXPECT_EQ(box_->ListOpen, 1);

    // The copy in the form, near its bottom: its list opens upward and the face comes back.
    const int top = form_->GetClientHeight() - kFaceHeight - 5;
    ASSERT_TRUE(copied.CreateIn(*form_, 10, top, kWidth, kFaceHeight));
    Pump();
    const plat::HWND face = copied.Face.GetWindow();
    plat::SendMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(HandleX(), kFaceHeight / 2));
    plat::SendMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(HandleX(), kFaceHeight / 2));
    ASSERT_EQ(copied.ListOpen, 1);
    EXPECT_EQ(copied.OpensUpward, 1);
    EXPECT_EQ(copied.GetTop(), top - copied.ListHeight);
    // Losing the focus closes the list and puts the face back where it was.
    plat::SendMessage(face, plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(copied.ListOpen, 0);
    EXPECT_EQ(copied.GetTop(), top);
    EXPECT_EQ(copied.GetHeight(), kFaceHeight);
    // Destroyed while the panel still exists.
    box_.reset();
}

// A shown box takes only another box's settings (assigned, or loaded from its stored form): its
// place and size stay its own, and what it draws with (face height, line height, caption width,
// icons) is measured from its own window, as at its creation. Afterwards it looks as a new box made
// with the same settings and size does, and its list opens and answers as that box's does.
TEST_F(DropDownBoxTest, AShownBoxAssignedFromAnotherMeasuresFromItsOwnWindow)
{
    using Settings = void (*)(rg_KorvelZuGeKuang1&);
    struct Case {
        const char* name;
        Settings settings;
        int otherHeight;  // 0: the other box is never created
        bool loaded;      // its stored form is loaded, else it is assigned
        int rows;
        std::u16string chosen;  // the text of row 1
    };
    const Case cases[] = {
        {"from a box never created",
         [](rg_KorvelZuGeKuang1& b) {
             b.Mode = 1;
             b.SetCaption(u"网站首页地址");
             b.SetItemsText(u"https://a.example\r\nhttps://b.example");
         },
         0, false, 2, u"https://b.example"},
        {"the stored form of a box never created",
         [](rg_KorvelZuGeKuang1& b) {
             b.Mode = 1;
             b.SetCaption(u"网站首页地址");
             b.SetItemsText(u"https://a.example\r\nhttps://b.example");
         },
         0, true, 2, u"https://b.example"},
        {"from a shown taller box with other items",
         [](rg_KorvelZuGeKuang1& b) {
             b.SetItemsText(u"甲\r\n乙\r\n丙\r\n丁");
             b.SelectIndex(2);
         },
         50, false, 4, u"乙"},
    };
    // The form is made big enough for the box at 10, the other box at 200 down and the fresh box
    // at 300 across.
    form_->Move(40, 40, 700, 400);
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a shown box with its own caption and items. Whatever it has
        // afterwards must come from the other box or from its own measuring.
        box_ = std::make_unique<rg_KorvelZuGeKuang1>();
        box_->Mode = 1;
        box_->SetCaption(u"首页");
        box_->SetItemsText(u"x\r\ny\r\nz");
        Create();
        rg_KorvelZuGeKuang1 other;
        c.settings(other);
        if (c.otherHeight > 0) {
            // A 50-high other box must not pass on its height: ClosedHeight stays 30.
            ASSERT_TRUE(other.CreateIn(*form_, 10, 200, kWidth, c.otherHeight));
            Pump();
        }
        // A new box with the same settings and size is what the assigned box should match, pixel
        // for pixel.
        rg_KorvelZuGeKuang1 fresh;
        c.settings(fresh);
        ASSERT_TRUE(fresh.CreateIn(*form_, 300, 10, kWidth, kFaceHeight));
        Pump();

        if (c.loaded) {
            CTesMem bytes;
            {
                MemorySink sink(bytes);
                OutStream out(sink);
                ASSERT_TRUE(other.Save(out));
            }
            MemorySource source(bytes.GetData(), bytes.GetSize());
            InStream in(source);
            ASSERT_TRUE(box_->Load(in));
        } else {
            ASSERT_EQ(box_->Assign(other), 1);
        }
        Pump();
        // Left, top, width and height are compared together as one four-value RECT.
        EXPECT_EQ((plat::RECT{box_->GetLeft(), box_->GetTop(), box_->GetWidth(), box_->GetHeight()}),
                  (plat::RECT{10, 10, kWidth, kFaceHeight}));
        EXPECT_EQ(box_->ClosedHeight, kFaceHeight);
        EXPECT_EQ(box_->LineHeight, fresh.LineHeight);
        EXPECT_GT(box_->LineHeight, 10);
        EXPECT_EQ(box_->CaptionWidth, fresh.CaptionWidth);
        EXPECT_TRUE(plat::GetShownPixels(box_->GetWindow()) == plat::GetShownPixels(fresh.GetWindow()))
            << "the face";

        // Opened and closed again from the handle: the same list and face as the new box's.
        const auto openAndClose = [this](rg_KorvelZuGeKuang1& box) {
            const plat::HWND face = box.Face.GetWindow();
            std::vector<plat::ShownPixels> shown;
            for (int i = 0; i < 2; ++i) {
                plat::POINT point{HandleX(), kFaceHeight / 2};
                plat::ClientToScreen(face, &point);
                plat::SetCursorPos(point.x, point.y);
                plat::SimulateMouse(face, plat::MouseAction::Move, HandleX(), kFaceHeight / 2, 0);
                plat::SendMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                                  plat::MAKELPARAM(HandleX(), kFaceHeight / 2));
                plat::SendMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(HandleX(), kFaceHeight / 2));
                Pump();
                shown.push_back(plat::GetShownPixels(box.GetWindow()));
            }
            return shown;
        };
        const std::vector<plat::ShownPixels> boxShown = openAndClose(*box_);
        const std::vector<plat::ShownPixels> freshShown = openAndClose(fresh);
        ASSERT_EQ(boxShown.size(), 2u);
        // The open height is the face plus 5 plus one row per item. Two 25-pixel rows give 30 + 5
        // + 50 = 85.
        EXPECT_EQ(boxShown[0].height, kFaceHeight + 5 + c.rows * fresh.RowHeight());
        EXPECT_TRUE(boxShown[0] == freshShown[0]) << "the open list";
        EXPECT_EQ(boxShown[1].height, kFaceHeight);
        EXPECT_TRUE(boxShown[1] == freshShown[1]) << "the face after the list closed";

        // A click on a row picks it.
        Click(HandleX(), kFaceHeight / 2);
        ASSERT_EQ(box_->ListOpen, 1);
        EXPECT_EQ(box_->RowHeight(), fresh.RowHeight());
        Click(20, RowY(1));
        EXPECT_EQ(box_->ListOpen, 0);
        EXPECT_EQ(box_->CurrentIndex, 1);
        // Row 1 is "乙" in the third case; the other box's current index 2 does not decide this.
        EXPECT_EQ(Text(box_->GetText()), c.chosen);
        EXPECT_EQ(box_->GetHeight(), kFaceHeight);
        // Each case ends with its box gone and messages pumped, so the next case starts without
        // it.
        box_.reset();
        Pump();
    }
}

TEST_F(DropDownBoxTest, LosingTheFocusClosesTheListWithoutAChoice)
{
    box_->SetItemsText(u"a\r\nb");
    Create();
    plat::SendMessage(Face(), plat::WM_SETFOCUS, 0, 0);
    // Gaining the focus sets RefocusAfterClose.
    EXPECT_EQ(box_->RefocusAfterClose, 1);
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    Move(20, RowY(1));
    // The focus goes while the pointer is over row 1, and nothing is chosen.
    plat::SendMessage(Face(), plat::WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(box_->ListOpen, 0);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight);
    EXPECT_EQ(box_->CurrentIndex, -1);
}

TEST_F(DropDownBoxTest, ColourModeShowsSwatchesAndAPickSetsTheColour)
{
    box_->ColourMode = 1;
    box_->CurrentColour = 0x00FF00;
    box_->SetItemsText(u"自定义|-2\r\n红|255\r\n蓝|16711680");
    box_->ColourChanged.Bind<&uitest::Recorder::Notify<kColour>>(recorder_);
    Create();
    // 0x00FF00 matches no preset, so the custom row, with value -2, is current and the face shows
    // that colour.
    box_->SelectByValue(0x00FF00);  // no preset has it: the custom item shows the colour
    EXPECT_EQ(box_->CurrentIndex, 0);
    EXPECT_EQ(Shown()->At(kWidth / 2, kFaceHeight / 2), 0x00FF00u);
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    Move(40, RowY(2));
    Click(40, RowY(2));
    // Picking row 2 stores its value, 16711680 (0xFF0000), which the face pixel then shows.
    EXPECT_EQ(box_->CurrentColour, 16711680);
    EXPECT_EQ(box_->CurrentIndex, 2);
    EXPECT_EQ(Shown()->At(kWidth / 2, kFaceHeight / 2), 0xFF0000u);
    // Only ColourChanged fires.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{kColour});
}

// What the colour chooser is told while the drop-down box waits for it: -1 closes it without a
// choice, any other value is made its colour and chosen by a click on its bar.
int32_t g_chooserAnswer = -1;

// A timer callback that does nothing until the active window is a colour chooser, then answers it
// once.
void AnswerTheChooser(plat::HWND, plat::UINT, uintptr_t id, uint32_t)
{
    using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;
    auto* chooser = dynamic_cast<rg_KorvelYanSeXuanZeChuangKouLei*>(
        CTesWinControl::FromWindow(plat::GetActiveWindow()));
    if (!chooser)
        return;  // not open yet
    // The timer is killed before answering, so no later tick touches another chooser.
    plat::KillTimer(nullptr, id);
    if (g_chooserAnswer == -1) {
        chooser->DestroyWindow();
        return;
    }
    chooser->SetCurrentColour(nullptr, g_chooserAnswer, rg_KorvelYanSeXuanZeChuangKouLei::kFromOther);
    // A click on the chooser's bar takes the colour just set.
    plat::SimulateClick(chooser->Bar.GetWindow(), 5, 5);
}

TEST_F(DropDownBoxTest, TheCustomColourRowAsksTheColourChooser)
{
    box_->ColourMode = 1;
    box_->CurrentColour = 0x00FF00;
    box_->SetItemsText(u"自定义|-2\r\n红|255\r\n蓝|16711680");
    box_->ColourChanged.Bind<&uitest::Recorder::Notify<kColour>>(recorder_);
    Create();
    box_->SelectByValue(0x00FF00);
    const struct {
        int32_t answer;
        int32_t colour;
        std::vector<std::string> events;
    } cases[] = {
        {-1, 0x00FF00, {}},             // cancelled: the previous colour stays, no event
        {0x123456, 0x123456, {kColour}},  // chosen: it becomes the box's colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        g_chooserAnswer = c.answer;
        // The timer is set before the click, because the click on the custom row only returns once
        // the chooser is closed.
        const uintptr_t timer = plat::SetTimer(nullptr, 0, 30, &AnswerTheChooser);
        Click(HandleX(), kFaceHeight / 2);
        ASSERT_EQ(box_->ListOpen, 1);
        Move(40, RowY(0));
        Click(40, RowY(0));
        // Covers a run in which the callback never found a chooser and so never killed its timer.
        plat::KillTimer(nullptr, timer);
        EXPECT_EQ(box_->CurrentColour, c.colour);
        // Either way, the custom row stays current.
        EXPECT_EQ(box_->CurrentIndex, 0);
        EXPECT_EQ(TakeLog(), c.events);
    }
}

TEST_F(DropDownBoxTest, ARowCutOffShowsItsWholeTextAsTheTooltip)
{
    // This text is too long for a 200-pixel row.
    const std::u16string longText = u"一个很长很长很长很长很长很长很长很长很长很长的项目";
    box_->SetItemsText(u"短\r\n" + longText);
    Create();
    box_->SetHintText(u"提示");
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    Move(20, RowY(1));
    // While the cut-off row is hovered, its whole text replaces the hint; a row that fits leaves
    // the hint in place.
    EXPECT_EQ(Text(box_->Face.GetTooltip()), longText);
    Move(20, RowY(0));
    EXPECT_EQ(Text(box_->Face.GetTooltip()), u"提示");
}

struct UrlCase {
    int32_t urlMode;
    std::u16string_view item;
    std::vector<std::u16string> opened;
};

TEST_F(DropDownBoxTest, RightClickOpensTheCurrentItemAsAnAddressInUrlMode)
{
    const UrlCase cases[] = {
        {2, u"首页 example.com", {u"http://www.example.com"}},
        {1, u"首页 example.com", {u"http://example.com"}},
        {2, u"首页 WWW.example.com", {u"http://WWW.example.com"}},
        {2, u"HTTPS://example.com/a", {u"HTTPS://example.com/a"}},
        {2, u"三个 词 example.com", {}},
        {0, u"example.com", {}},
    };
    Create();
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(std::string(c.item.begin(), c.item.end()));
        opened_.clear();
        box_->UrlMode = c.urlMode;
        box_->SetItemsText(c.item);
        box_->SelectIndex(0);
        RightClick(20, kFaceHeight / 2);
        EXPECT_EQ(opened_, c.opened);
        // The right-click event fires in every case, whether or not an address was opened.
        EXPECT_EQ(TakeLog().back(), kRightClicked);
    }
}

TEST_F(DropDownBoxTest, RightClickPastesTheClipboardInTheEditableMode)
{
    box_->Mode = 1;
    box_->SetItemsText(u"a\r\nb");
    Create();
    rg_Korvel_MingLingJi::SetClipboardText(u"b");
    RightClick(20, kFaceHeight / 2);
    // Clipboard text equal to an item selects that item.
    EXPECT_EQ(box_->CurrentIndex, 1);
    EXPECT_EQ(Text(box_->GetText()), u"b");
    rg_Korvel_MingLingJi::SetClipboardText(u"粘贴的地址");
    RightClick(20, kFaceHeight / 2);
    // Text matching no item is put in the box, with no current row.
    EXPECT_EQ(box_->CurrentIndex, -1);
    EXPECT_EQ(Text(box_->GetText()), u"粘贴的地址");
    // In the editable mode, right-click pastes and opens no address.
    EXPECT_TRUE(opened_.empty());
    // The clipboard is emptied so its text does not carry into later tests.
    rg_Korvel_MingLingJi::SetClipboardText(u"");
}

// Destroys the box from inside one of its events.
class Destroyer : public CTesObject, public CTesEventReceiver {
public:
    // Unbinds so that no box still holding the binding calls into a destroyed receiver.
    ~Destroyer() override { UnbindEvents(); }
    int32_t Destroy(CTesObject*)
    {
        // Resets the fixture's pointer, destroying the box while it is raising the event.
        box->reset();
        return 0;
    }
    int32_t DestroyOnSelect(CTesObject*, const CWString&)
    {
        box->reset();
        return 0;
    }
    std::unique_ptr<rg_KorvelZuGeKuang1>* box = nullptr;
};

TEST_F(DropDownBoxTest, AHandlerMayDestroyTheBoxInsideItsOwnEvent)
{
    Destroyer destroyer;
    destroyer.box = &box_;
    box_->SetItemsText(u"a\r\nb\r\nc");
    box_->SelectionChanged.Bind<&Destroyer::Destroy>(destroyer);
    Create();
    Click(HandleX(), kFaceHeight / 2);
    Click(20, RowY(1));
    // The row click's SelectionChanged handler destroyed the box.
    EXPECT_EQ(box_, nullptr);
    // Lets pending messages for the destroyed window run.
    Pump();

    box_ = std::make_unique<rg_KorvelZuGeKuang1>();
    box_->SetItemsText(u"a\r\nb\r\nc");
    box_->ItemSelected.Bind<&Destroyer::DestroyOnSelect>(destroyer);
    Create();
    Move(20, kFaceHeight / 2);
    // The wheel on the closed box raises ItemSelected, whose handler destroys the box.
    Wheel(-120);
    EXPECT_EQ(box_, nullptr);
    Pump();

    box_ = std::make_unique<rg_KorvelZuGeKuang1>();
    box_->SetItemsText(u"a");
    box_->RightClicked.Bind<&Destroyer::Destroy>(destroyer);
    Create();
    RightClick(20, kFaceHeight / 2);
    EXPECT_EQ(box_, nullptr);
    Pump();
}

TEST_F(DropDownBoxTest, AClickElsewhereClosesTheList)
{
    box_->SetItemsText(u"a\r\nb");
    Create();
    Click(HandleX(), kFaceHeight / 2);
    ASSERT_EQ(box_->ListOpen, 1);
    // The pointer leaves: the poll timer watches the left button.
    plat::SetCursorPos(5000, 5000);
    const uint32_t start = plat::GetTickCount();
    // Waits at most one second of ticks for the box to see that the pointer is gone.
    while (box_->PointerInside != 0 && plat::GetTickCount() - start < 1000) {
        plat::ProcessPendingMessages();
        plat::Sleep(1);
    }
    EXPECT_EQ(box_->PointerInside, 0);
    // While the list is open, the poll timer runs at kPollPeriod.
    EXPECT_EQ(box_->PollTimer.GetPeriod(), rg_KorvelZuGeKuang1::kPollPeriod);
    plat::SetKeyStateForTesting(plat::VK_LBUTTON, true);
    // A tick delivered by hand, with the left button held down and the pointer outside, closes the
    // list.
    plat::SendMessage(box_->PollTimer.GetWindow(), plat::WM_TIMER, rg_tessur_MFCJieMian_base::rg_timer::kTimerId, 0);
    // The button is released again at once so the key state does not stay pressed.
    plat::SetKeyStateForTesting(plat::VK_LBUTTON, false);
    EXPECT_EQ(box_->ListOpen, 0);
    EXPECT_EQ(box_->GetHeight(), kFaceHeight);
    EXPECT_EQ(box_->CurrentIndex, -1);
}

// The request queue's event is the box's relayout: a change made to an item directly shows once
// the event fires.
TEST_F(DropDownBoxTest, TheRequestQueuesEventRelaysTheBoxOut)
{
    box_->SetItemsText(u"甲");
    box_->SelectIndex(0);
    Create();
    // The area inside the face's border and left of the handle's 30 pixels.
    const plat::RECT inner{3, 3, kWidth - 30, kFaceHeight - 3};
    // Ink gives the extent of the pixels that differ from the back colour.
    const auto before = Shown()->Ink(box_->BackColour, inner);
    ASSERT_LT(before.left, before.right);
    box_->Items[0].Text = CWString(u"甲乙丙丁戊己庚辛");
    // Changing the item directly repaints nothing, so the rightmost ink is unchanged.
    EXPECT_EQ(Shown()->Ink(box_->BackColour, inner).right, before.right);
    box_->RequestQueue.Event.Fire(&box_->RequestQueue, 0);
    // Firing the event lays the box out again, and the longer text then reaches more than 20
    // pixels further.
    EXPECT_GT(Shown()->Ink(box_->BackColour, inner).right, before.right + 20);
}

// With a multi-line edit field the caption is measured line by line: the widest line and the sum
// of the lines' heights. A one-line field measures the caption as one line without a height.
TEST_F(DropDownBoxTest, AMultiLineEditFieldMeasuresTheCaptionLineByLine)
{
    box_->EditField.SetMultiLine(true);
    box_->Caption = CWString(u"短\n长一些的说明");
    Create();
    CWString font = box_->FontText;
    // The widest line is the longer one.
    const int32_t widest = rg_Korvel_MingLingJi::MeasureTextWidth(box_->Board, u"长一些的说明", font);
    const int32_t heights = rg_Korvel_MingLingJi::MeasureTextHeight(box_->Board, u"短", box_->FontText) +
                            rg_Korvel_MingLingJi::MeasureTextHeight(box_->Board, u"长一些的说明", box_->FontText);
    EXPECT_EQ(box_->CaptionWidth, widest);
    EXPECT_EQ(box_->CaptionHeight, heights);
    EXPECT_GT(box_->CaptionHeight, 0);

    rg_KorvelZuGeKuang1 oneLine;
    oneLine.Caption = box_->Caption;
    ASSERT_TRUE(oneLine.CreateIn(*form_, 10, 80, kWidth, kFaceHeight));
    Pump();
    // A one-line field gives no caption height and measures the text, line break included, as one
    // line.
    EXPECT_EQ(oneLine.CaptionHeight, 0);
    EXPECT_EQ(oneLine.CaptionWidth, rg_Korvel_MingLingJi::MeasureTextWidth(oneLine.Board, u"短\n长一些的说明", font));
}

}  // namespace
