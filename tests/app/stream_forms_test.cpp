// Every class with a stream form, in one table: an object with non-default members is saved,
// its byte count checked where the layout fixes it, loaded into a fresh object and compared;
// the loader must take exactly the bytes the saver wrote, saving the loaded object again must
// give the same bytes, and a truncated form must fail with -3.
//
// Adding a class: append a FormRow<Class>(name, fill, compare, size) to StreamFormRows(), or a
// UsedFormRow<Class>(name, use, compare, tail) when only real use of its window fills the members.
// This program links every library, so any class of the tree can have its row here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel.h"
#include "base/bitmap_object.h"
#include "base/mem.h"
#include "base/stream.h"
#include "base/text_array.h"
#include "base/u8string.h"
#include "base/value_arrays.h"
#include "base/web_response.h"
#include "base/win_form.h"
#include "base/wstring.h"
#include "controls/colour_chooser.h"
#include "controls/component_config.h"
#include "controls/drop_down_box.h"
#include "controls/drop_down_item.h"
#include "controls/grid_column.h"
#include "controls/grid.h"
#include "controls/input_box.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "brandstrip/brand_strip.h"
#include "drawing/button.h"
#include "drawing/coordinate_pair.h"
#include "drawing/font_descriptor.h"
#include "drawing/layout_position.h"
#include "drawing/picture_group.h"
#include "drawing/scroll_bar.h"
#include "drawing/svg_drawing.h"
#include "drawing/scaled_ui_fixture.h"
#include "engine/column_index.h"
#include "foundation/csv_parser.h"
#include "foundation/fast_text_search.h"
#include "foundation/hover_tracker.h"
#include "foundation/ini_file.h"
#include "foundation/ini_set.h"
#include "foundation/keyword_tree.h"
#include "foundation/line_reader.h"
#include "foundation/queue.h"
#include "foundation/regex.h"
#include "foundation/thread_pool.h"
#include "foundation/time_measurement.h"
#include "foundation/timer.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "support/test_input.h"
#include "web/character_walker.h"
#include "web/json_document.h"
#include "web/json_node.h"
#include "web/key_value_pair.h"
#include "web/page_parser.h"
#include "web/web_request.h"
#include "support/recording_stream_source.h"

namespace {

using namespace rg_Korvel_MingLingJi;
using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

// A row's size when the form has no fixed byte count worth checking.
constexpr int64_t kAnySize = -1;

// What a row may use to fill an object through real use: a settings file and a shown form.
struct FormUse {
    // The settings file that the input-box row writes a snippet section into before opening the
    // box.
    rg_KorvelPeiZhiLei& settings;
    // The shown form against which the colour chooser's pop-up is opened.
    CTesWinForm& anchor;
};

// One class: how to make it with non-default members, and how to compare a loaded object
// with the saved one. Both objects handed to `compare` are of the row's class.
struct StreamFormRow {
    // Shown by SCOPED_TRACE so that a failure names its class.
    std::string name;
    // A default object, for the test that feeds every loader the same bytes without filling
    // anything first.
    std::function<TesPtr<CTesObject>()> makeEmpty;
    // The object whose form is saved and checked; it may use the settings and the form in FormUse.
    std::function<TesPtr<CTesObject>(FormUse&)> makeFilled;
    std::function<void(const CTesObject& saved, const CTesObject& loaded)> compare;
    // The exact byte count of the saved form, or kAnySize to skip that check.
    int64_t size = kAnySize;
    // The 32-bit integers the form ends with, in order, where the test pins the members put last.
    std::vector<int32_t> tail;
    // The form holds raw handles of the saved object's windows: an object loaded from it saves a
    // form of the same length, not the same bytes.
    bool holdsWindowHandles = false;
};

// Wraps typed fill and compare functions into a row. makeFilled ignores FormUse, creates a T and
// fills it, and compare casts both objects back to T. The casts hold because the test only
// compares against an object made by NewInstance of the saved one.
template <class T>
StreamFormRow FormRow(std::string name, std::function<void(T&)> fill,
                      std::function<void(const T& saved, const T& loaded)> compare, int64_t size = kAnySize)
{
    return StreamFormRow{
        std::move(name),
        [] { return TesPtr<CTesObject>(TesCreate<T>()); },
        [fill](FormUse&) {
            TesPtr<T> object = TesCreate<T>();
            fill(*object);
            return TesPtr<CTesObject>(std::move(object));
        },
        [compare](const CTesObject& saved, const CTesObject& loaded) {
            compare(static_cast<const T&>(saved), static_cast<const T&>(loaded));
        },
        size,
        {},
        false};
}

// A class whose members only real use of its window fills; its form holds window handles.
template <class T>
StreamFormRow UsedFormRow(std::string name, std::function<TesPtr<T>(FormUse&)> use,
                          std::function<void(const T& saved, const T& loaded)> compare, std::vector<int32_t> tail)
{
    // Like FormRow, but the object comes from `use` and the size is never checked. The fixed
    // ending integers in `tail` and a same-length second save take the place of a byte-for-byte
    // round trip.
    return StreamFormRow{
        std::move(name),
        [] { return TesPtr<CTesObject>(TesCreate<T>()); },
        [use](FormUse& context) { return TesPtr<CTesObject>(use(context)); },
        [compare](const CTesObject& saved, const CTesObject& loaded) {
            compare(static_cast<const T&>(saved), static_cast<const T&>(loaded));
        },
        kAnySize,
        std::move(tail),
        true};
}

// For classes whose equality compares their members.
template <class T>
void SameByEquals(const T& saved, const T& loaded)
{
    // Equals is called on the loaded object, with the saved one as argument.
    EXPECT_TRUE(loaded.Equals(saved));
}

// The size of a text's stream form.
int64_t TextForm(std::u16string_view text)
{
    // An empty text is just its 4-byte count; otherwise the form is the count plus two bytes per
    // UTF-16 unit and a terminator. For example, u"日志" takes 4 + 2 × 3 = 10 bytes.
    return text.empty() ? 4 : 4 + 2 * static_cast<int64_t>(text.size() + 1);
}

// A button's integers: 44 of 4 bytes and LastPressTick of 8.
constexpr int64_t kButtonIntegers = 44 * 4 + 8;

// Moves every member off its default, so a field that the saver skips or the loader drops shows up
// in CompareButtons.
void FillButton(rg_KorvelAnNiu1& b)
{
    b.NoTabStop = 1;
    b.State = 2;
    b.TooltipText = CWString(u"提示");
    b.CenterContent = 0;
    b.FontText = CWString(u"宋体, 9, 0, 0, 0, 0, 0");
    b.MultiLine = 1;
    b.RoundGlyph = 1;
    b.ToggleMode = 1;
    b.CheckKind = 2;
    b.Checked = 1;
    b.HoverBrightness = 40;
    b.RedrawEnabled = 0;
    b.ImageWidth = 16;
    b.ImageHeight = 17;
    // Above 32 bits: a form that kept only four bytes of this 8-byte field would lose it.
    b.LastPressTick = int64_t{1} << 33;
    b.ImageFill = 1;
    b.Gap = 7;
    b.Margin = 8;
    b.CenterLines = 0;
    b.TransparentColor = 0xFF00FF;
    b.InheritColor = 0x123456;
    b.IconHeight = 20;
    b.IconWidth = 21;
    b.IconBackground = 0xFFFFFF;
    b.LineHeight = 19;
    // Only look 1 gets an SVG and the other three stay empty, which is why the button's size
    // counts four 4-byte counts plus these 6 bytes.
    b.ImageSvg[1] = CTesMem("<svg/>", 6);
    b.CaptionColors[3] = 0x010203;
    b.BackColors[0] = 0x040506;
    b.BorderColors[2] = 0x070809;
}

void CompareButtons(const rg_KorvelAnNiu1& saved, const rg_KorvelAnNiu1& loaded)
{
    // Compares member by member through the ButtonFields base.
    const ButtonFields& s = saved;
    const ButtonFields& l = loaded;
    EXPECT_EQ(l.NoTabStop, s.NoTabStop);
    EXPECT_EQ(l.State, s.State);
    EXPECT_EQ(l.TooltipText, s.TooltipText);
    EXPECT_EQ(l.FontText, s.FontText);
    EXPECT_EQ(l.CenterContent, s.CenterContent);
    EXPECT_EQ(l.MultiLine, s.MultiLine);
    EXPECT_EQ(l.RoundGlyph, s.RoundGlyph);
    EXPECT_EQ(l.ToggleMode, s.ToggleMode);
    EXPECT_EQ(l.CheckKind, s.CheckKind);
    EXPECT_EQ(l.Checked, s.Checked);
    EXPECT_EQ(l.HoverBrightness, s.HoverBrightness);
    EXPECT_EQ(l.RedrawEnabled, s.RedrawEnabled);
    EXPECT_EQ(l.ImageWidth, s.ImageWidth);
    EXPECT_EQ(l.ImageHeight, s.ImageHeight);
    EXPECT_EQ(l.LastPressTick, s.LastPressTick);
    EXPECT_EQ(l.ImageFill, s.ImageFill);
    EXPECT_EQ(l.Gap, s.Gap);
    EXPECT_EQ(l.Margin, s.Margin);
    EXPECT_EQ(l.CenterLines, s.CenterLines);
    EXPECT_EQ(l.TransparentColor, s.TransparentColor);
    EXPECT_EQ(l.InheritColor, s.InheritColor);
    EXPECT_EQ(l.IconHeight, s.IconHeight);
    EXPECT_EQ(l.IconWidth, s.IconWidth);
    EXPECT_EQ(l.IconBackground, s.IconBackground);
    EXPECT_EQ(l.LineHeight, s.LineHeight);
    // Each of the four looks has its own SVG, caption colour, back colour and border colour.
    for (int look = 0; look < 4; ++look) {
        EXPECT_TRUE(l.ImageSvg[look].Equals(s.ImageSvg[look]));
        EXPECT_EQ(l.CaptionColors[look], s.CaptionColors[look]);
        EXPECT_EQ(l.BackColors[look], s.BackColors[look]);
        EXPECT_EQ(l.BorderColors[look], s.BorderColors[look]);
    }
}

// Sets scalars, image lists, pending paint and relayout work, selection marks, visible columns and
// a real layout of columns and a row. This way nested members and growable lists all reach the
// form.
void FillGrid(rg_KorvelChaoLieKuang& g)
{
    g.RedrawEnabled = 0;
    g.SelectionBackColor = 0x111111;
    g.HeaderTextColor = 0x222222;
    g.ProgressColor = 0x333333;
    g.BodyFontFace = CWString(u"宋体");
    g.HeaderFontFace = CWString(u"黑体");
    g.FixedRowHeight = 30;
    g.FixedHeaderHeight = 31;
    g.RowSpacing = 3;
    g.ProgressColumn = 1;
    g.EditEnabled = 1;
    g.EmptyClickClears = 1;
    g.SpaceToggles = 1;
    g.HeaderCheckState = 2;
    g.HeaderScreenOffset[1] = -7;
    for (int i = 0; i < 2; ++i) {
        g.CellImageList.Append(TesCreate<rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei>());
        g.CellImageModes.Append(-1);
    }
    g.HeaderImageList.Append(TesCreate<rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei>());
    g.HeaderImageModes.Append(5);
    g.BodyFont.Bold = 1;
    g.PaintQueue.push_back({3, 1, 1, 0, 1});
    g.RelayoutQueue.push_back(1);
    g.SelectionMarks = {true, false, true};
    g.VisibleColumns.AppendValues(0, 1);
    g.VisibleColumnRights.AppendValues(100, 180);
    g.SelectedRows.Append(0);
    // The columns come before the row, which needs one cell per column: two titles, two cells.
    g.AddColumn(CWString(u"日期"), 90, -1);
    g.AddColumn(CWString(u"网址"), 200, 0);
    const std::u16string_view cells[] = {u"2026-01-01", u"/index.html"};
    g.InsertRow(0, u"", 4, -1, std::span<const std::u16string_view>(cells), false, false);
    g.VerticalBar.Maximum = 77;
    g.NumberedTitles = 1;
    g.TimerCursor[0] = 12;
    g.LastPressTick = int64_t{1} << 34;
}

// The image lists are checked only by their counts, and the paint queue entry only by its row and
// singleRow fields.
void CompareGrids(const rg_KorvelChaoLieKuang& s, const rg_KorvelChaoLieKuang& l)
{
    EXPECT_EQ(l.SelectionBackColor, s.SelectionBackColor);
    EXPECT_EQ(l.HeaderTextColor, s.HeaderTextColor);
    EXPECT_EQ(l.ProgressColor, s.ProgressColor);
    EXPECT_EQ(l.BodyFontFace, s.BodyFontFace);
    EXPECT_EQ(l.HeaderFontFace, s.HeaderFontFace);
    EXPECT_EQ(l.FixedRowHeight, s.FixedRowHeight);
    EXPECT_EQ(l.FixedHeaderHeight, s.FixedHeaderHeight);
    EXPECT_EQ(l.RowSpacing, s.RowSpacing);
    EXPECT_EQ(l.ProgressColumn, s.ProgressColumn);
    EXPECT_EQ(l.EditEnabled, s.EditEnabled);
    EXPECT_EQ(l.EmptyClickClears, s.EmptyClickClears);
    EXPECT_EQ(l.SpaceToggles, s.SpaceToggles);
    EXPECT_EQ(l.HeaderCheckState, s.HeaderCheckState);
    EXPECT_EQ(l.HeaderScreenOffset[1], s.HeaderScreenOffset[1]);
    EXPECT_EQ(l.CellImageList.GetCount(), 2);
    EXPECT_TRUE(l.CellImageModes.Equals(s.CellImageModes));
    EXPECT_EQ(l.HeaderImageList.GetCount(), 1);
    EXPECT_TRUE(l.HeaderImageModes.Equals(s.HeaderImageModes));
    EXPECT_TRUE(l.BodyFont.Equals(s.BodyFont));
    ASSERT_EQ(l.PaintQueue.size(), 1u);
    EXPECT_EQ(l.PaintQueue[0].row, 3);
    EXPECT_EQ(l.PaintQueue[0].singleRow, 1);
    EXPECT_EQ(l.RelayoutQueue, s.RelayoutQueue);
    EXPECT_EQ(l.SelectionMarks, s.SelectionMarks);
    EXPECT_TRUE(l.VisibleColumnRights.Equals(s.VisibleColumnRights));
    EXPECT_TRUE(l.SelectedRows.Equals(s.SelectedRows));
    ASSERT_EQ(l.GetColumnCount(), 2);
    EXPECT_EQ(l.GetColumn(1)->Title, u"网址");
    ASSERT_EQ(l.GetRowCount(), 1);
    EXPECT_EQ(l.GetCellText(0, 1), u"/index.html");
    EXPECT_EQ(l.VerticalBar.Maximum, 77);
    EXPECT_EQ(l.NumberedTitles, 1);
    EXPECT_EQ(l.TimerCursor[0], 12);
    EXPECT_EQ(l.LastPressTick, s.LastPressTick);
}

// An input box after a showing: snippets of its own, an insert mode, a confirmed text.
TesPtr<rg_KorvelShuRuKuangLei> UsedInputBox(FormUse& use)
{
    // Drives the box as a user would. The custom snippet is written to the settings section before
    // Open, so the snippet list built on showing picks it up. Text then arrives through the input
    // method, and the OK button is pressed and released. Each PumpMessages lets pending window
    // messages run before the next step depends on them.
    auto box = TesCreate<rg_KorvelShuRuKuangLei>();
    box->SetSettings(&use.settings);
    use.settings.SetCurrentSection(u"过滤");
    use.settings.WriteMultiLineValue(u"自定义", u"甲\r\n乙");
    InputBoxRequest request;
    request.content = u"原文";
    request.prompt = u"请输入过滤词：";
    request.inputMode = true;
    request.snippetItems = u"bingbot|0|";
    request.snippetSection = u"过滤";
    // Open must succeed; the later steps act on the box's windows.
    EXPECT_TRUE(box->Open(request));
    uitest::PumpMessages();
    // Set after showing; 3 is the value CompareInputBoxes expects back.
    box->InsertMode = 3;
    plat::SetFocus(box->TextArea.GetWindow());
    // SetFocus comes first, so the text area holds focus when the input-method text arrives.
    plat::SimulateInputMethodText(box->TextArea.GetWindow(), u"加");
    uitest::PumpMessages();
    plat::HWND ok = box->OkButton.Face.GetWindow();
    // A press and a release at the same point make the click that confirms the box.
    plat::SimulateMouse(ok, plat::MouseAction::Press, 10, 10, plat::VK_LBUTTON);
    plat::SimulateMouse(ok, plat::MouseAction::Release, 10, 10, plat::VK_LBUTTON);
    uitest::PumpMessages();
    EXPECT_TRUE(box->IsConfirmed());
    return box;
}

// Everything the use left behind must survive the load: insert mode 3, the custom snippet text and
// section, the confirmation, the result text, the text metrics and the snippet list. The list's
// first item is built from the custom text's first line.
void CompareInputBoxes(const rg_KorvelShuRuKuangLei& saved, const rg_KorvelShuRuKuangLei& loaded)
{
    EXPECT_EQ(loaded.InsertMode, 3);
    EXPECT_EQ(std::u16string(loaded.CustomSnippetText.View()), u"甲\r\n乙");
    EXPECT_EQ(std::u16string(loaded.SectionName.View()), u"过滤");
    EXPECT_TRUE(loaded.IsConfirmed());
    EXPECT_EQ(std::u16string(loaded.GetResultText().View()), std::u16string(saved.GetResultText().View()));
    EXPECT_EQ(loaded.TextMetrics.LineHeight, saved.TextMetrics.LineHeight);
    EXPECT_EQ(loaded.TextMetrics.CharWidth, saved.TextMetrics.CharWidth);
    EXPECT_EQ(loaded.Snippets.ItemCount(), saved.Snippets.ItemCount());
    EXPECT_EQ(std::u16string(loaded.Snippets.GetItemText(0).View()), u"【自定义】甲");
}

// A colour chooser after hovering a cell, pinning it and moving the slider to its last position.
TesPtr<rg_KorvelYanSeXuanZeChuangKouLei> UsedColourChooser(FormUse& use)
{
    // Opens a pop-up beside the anchor form with colour 0x336699, then hovers over and
    // right-clicks the centre of cell (7, 11) to pin it. It then right-clicks the slider 3 pixels
    // from its right end, which the test expects to leave saturation 0. Pumping messages after
    // each gesture lets the chooser handle it before the next one.
    auto chooser = TesCreate<rg_KorvelYanSeXuanZeChuangKouLei>();
    EXPECT_TRUE(chooser->OpenPopup(use.anchor.GetWindow(), 0x336699));
    uitest::PumpMessages();
    // Aiming at the cell's centre keeps the pointer inside that cell whatever the scale.
    const rg_KorvelYanSeXuanZeChuangKouLei::Cell cell = chooser->CellRect(7, 11);
    plat::HWND board = chooser->Spectrum.GetWindow();
    const int x = cell.left + cell.width / 2;
    const int y = cell.top + cell.height / 2;
    // The move comes first, so the chooser sees a hovered cell when the button goes down.
    plat::SimulateMouse(board, plat::MouseAction::Move, x, y, 0);
    plat::SimulateMouse(board, plat::MouseAction::Press, x, y, plat::VK_RBUTTON);
    plat::SimulateMouse(board, plat::MouseAction::Release, x, y, plat::VK_RBUTTON);
    uitest::PumpMessages();
    EXPECT_TRUE(chooser->IsPinned());
    plat::HWND slider = chooser->Slider.Face.GetWindow();
    const int end = chooser->Slider.GetClientWidth() - 3;
    plat::SimulateMouse(slider, plat::MouseAction::Press, end, 5, plat::VK_RBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, end, 5, plat::VK_RBUTTON);
    uitest::PumpMessages();
    EXPECT_EQ(chooser->GetSaturation(), 0);
    return chooser;
}

// Saturation 0 and the pin must persist, and the result colour must read -1. The current E, S, L
// triple must match the saved one, and the slider must stand at its maximum 241 with step 10.
void CompareColourChoosers(const rg_KorvelYanSeXuanZeChuangKouLei& saved, const rg_KorvelYanSeXuanZeChuangKouLei& loaded)
{
    EXPECT_EQ(loaded.GetSaturation(), 0);
    EXPECT_TRUE(loaded.IsPinned());
    EXPECT_EQ(loaded.GetResultColour(), -1);
    ASSERT_TRUE(loaded.GetCurrentEsl().has_value());
    EXPECT_EQ(*loaded.GetCurrentEsl(), *saved.GetCurrentEsl());
    EXPECT_EQ(loaded.Slider.Position, 241);
    EXPECT_EQ(loaded.Slider.Maximum, 241);
    EXPECT_EQ(loaded.Slider.Step, 10);
}

// Built afresh on each call, so each test works on new objects; rows are grouped by the library
// each class belongs to.
std::vector<StreamFormRow> StreamFormRows()
{
    std::vector<StreamFormRow> rows;

    // Shared types.
    rows.push_back(FormRow<CTesMem>(
        "byte set", [](CTesMem& m) { m = CTesMem("abc", 3); }, SameByEquals<CTesMem>, 4 + 3));
    // The byte set above takes a 4-byte count and its bytes, 4 + 3; this text takes 10 bytes, as
    // TextForm gives for two characters.
    rows.push_back(FormRow<CWString>(
        "text", [](CWString& t) { t = CWString(u"日志"); }, SameByEquals<CWString>, TextForm(u"日志")));
    rows.push_back(FormRow<CU8String>(
        "UTF-8 text", [](CU8String& t) { t.SetText("abc", 3); }, SameByEquals<CU8String>, 4 + 4));
    // The form is the count, the form of "a" and the 4-byte form of the empty text: 4 + 8 + 4 =
    // 16.
    rows.push_back(FormRow<rg_tessur_base::rg_WenBenShuZuLei>(
        "text array",
        [](rg_tessur_base::rg_WenBenShuZuLei& a) {
            a.Append(u"a");
            a.Append(u"");
        },
        SameByEquals<rg_tessur_base::rg_WenBenShuZuLei>, 4 + TextForm(u"a") + 4));
    // The count plus 4 bytes per integer. The arrays below take 8 bytes per long or double value,
    // 1 per boolean and 2 per character.
    rows.push_back(FormRow<rg_tessur_base::rg_ZhengShuShuZuLei>(
        "integer array", [](rg_tessur_base::rg_ZhengShuShuZuLei& a) { a.AppendValues(1, -2, 3); },
        SameByEquals<rg_tessur_base::rg_ZhengShuShuZuLei>, 4 + 12));
    rows.push_back(FormRow<rg_tessur_base::rg_ChangZhengShuShuZuLei>(
        "long integer array", [](rg_tessur_base::rg_ChangZhengShuShuZuLei& a) { a.Append(int64_t{1} << 40); },
        SameByEquals<rg_tessur_base::rg_ChangZhengShuShuZuLei>, 4 + 8));
    rows.push_back(FormRow<rg_tessur_base::rg_XiaoShuShuZuLei>(
        "double array", [](rg_tessur_base::rg_XiaoShuShuZuLei& a) { a.AppendValues(0.5, -1.25); },
        SameByEquals<rg_tessur_base::rg_XiaoShuShuZuLei>, 4 + 16));
    rows.push_back(FormRow<rg_tessur_base::rg_LuoJiXingShuZuLei>(
        "boolean array", [](rg_tessur_base::rg_LuoJiXingShuZuLei& a) { a.AppendValues(true, false); },
        SameByEquals<rg_tessur_base::rg_LuoJiXingShuZuLei>, 4 + 2));
    rows.push_back(FormRow<rg_tessur_base::rg_ZiFuShuZuLei>(
        "character array", [](rg_tessur_base::rg_ZiFuShuZuLei& a) { a.Append(u'志'); },
        SameByEquals<rg_tessur_base::rg_ZiFuShuZuLei>, 4 + 2));
    // No fixed size is checked; TotalTimeUs needs more than 32 bits.
    rows.push_back(FormRow<rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei>(
        "web response",
        [](auto& r) {
            r.Body = CTesMem("<p>", 3);
            r.SetCookies.Append(u"a=1");
            r.HeaderLines.Append(u"HTTP/1.1 200 OK");
            r.Location = CWString(u"/next");
            r.ContentType = CWString(u"text/html");
            r.ContentMD5 = CWString(u"x");
            r.ContentEncoding = CWString(u"gzip");
            r.RedirectCount = 2;
            r.ResponseCode = 200;
            r.TotalTimeUs = 123456789012;
            r.ContentLength = 3;
        },
        [](const auto& saved, const auto& loaded) {
            EXPECT_TRUE(loaded.Body.Equals(saved.Body));
            EXPECT_TRUE(loaded.SetCookies.Equals(saved.SetCookies));
            EXPECT_TRUE(loaded.HeaderLines.Equals(saved.HeaderLines));
            EXPECT_EQ(loaded.Location, saved.Location);
            EXPECT_EQ(loaded.ContentEncoding, saved.ContentEncoding);
            EXPECT_EQ(loaded.RedirectCount, 2);
            EXPECT_EQ(loaded.ResponseCode, 200);
            EXPECT_EQ(loaded.TotalTimeUs, 123456789012);
            EXPECT_EQ(loaded.ContentLength, 3);
        }));

    // Foundation.
    rows.push_back(FormRow<rg_KorvelDouRuYiHangLei>(
        "line reader",
        [](rg_KorvelDouRuYiHangLei& r) {
            // The form is a 4-byte word, the two texts, then two more 4-byte words, and it is
            // compared whole by Equals.
            r.Text = CWString(u"ab");
            r.SetText(u"\n");
            r.Position = 1;
        },
        SameByEquals<rg_KorvelDouRuYiHangLei>, 4 + TextForm(u"ab") + TextForm(u"\n") + 4 + 4));
    // IndexText with 1 puts the "A" at 2 into the list of "a", as the size comment shows.
    // Find("ba", 0) answering 1 shows that the loaded index works, not just that it compares
    // equal.
    rows.push_back(FormRow<rg_KorvelKuaiSuXinZhaoWenBenLei>(
        "fast text search", [](rg_KorvelKuaiSuXinZhaoWenBenLei& s) { s.IndexText(u"abA", 1); },
        [](const auto& saved, const auto& loaded) {
            EXPECT_TRUE(loaded.Equals(saved));
            EXPECT_EQ(loaded.Find(u"ba", 0), 1);
        },
        // Length, flag, table; three lists: the placeholder, "a" at 0 and 2, "b" at 1.
        4 + 4 + 65536 * 4 + 4 + 4 + (4 + 8) + (4 + 4)));
    rows.push_back(FormRow<rg_KorvelCSVJieXiLei>(
        "CSV parser",
        [](rg_KorvelCSVJieXiLei& p) {
            p.SetText(u"a,b");
            p.SetPosition(2);
        },
        SameByEquals<rg_KorvelCSVJieXiLei>, TextForm(u"a,b") + 4));
    // The two tree nodes, the queue and the regular expression each save a single 4-byte integer.
    rows.push_back(FormRow<rg_KorvelZiDianShu>(
        "keyword tree node", [](rg_KorvelZiDianShu& n) { n.WordIndex = 7; },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.WordIndex, 7); }, 4));
    rows.push_back(FormRow<rg_KorvelZiDianShuZiJieJiBan>(
        "byte keyword tree node", [](rg_KorvelZiDianShuZiJieJiBan& n) { n.WordIndex = 9; },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.WordIndex, 9); }, 4));
    rows.push_back(FormRow<rg_KorvelDuiLieLei>(
        "queue", [](rg_KorvelDuiLieLei& q) { q.SetNumber(5); },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.GetNumber(), 5); }, 4));
    rows.push_back(FormRow<rg_KorvelZhengZeBiaoDaShiLei>(
        "regular expression", [](rg_KorvelZhengZeBiaoDaShiLei& r) { r.Created = 1; },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.Created, 1); }, 4));
    // Fills the set by loading a hand-made form, so Load must accept bytes it did not write
    // itself. The parts are the digest text, the path text, an empty text and a zero integer: 10 +
    // 18 + 4 + 4 bytes.
    rows.push_back(FormRow<rg_KorvelNeiCunPeiZhiJiLei>(
        "ini set",
        [](rg_KorvelNeiCunPeiZhiJiLei& s) {
            // Only a file load sets the digest and the path; a form written by hand stands in.
            CTesMem form;
            {
                // The braces end the stream and the sink before `form` is read back below.
                MemorySink sink(form);
                OutStream out(sink);
                CWString(u"d1").Save(out);
                CWString(u"/a.ini").Save(out);
                CWString().Save(out);
                out.WriteValue(int32_t{0});
            }
            MemorySource source(form.GetData(), form.GetSize());
            InStream in(source);
            // An ASSERT inside the lambda ends only the lambda on failure; the row then goes on
            // with an unfilled set.
            ASSERT_TRUE(s.Load(in));
        },
        [](const auto& saved, const auto& loaded) {
            EXPECT_EQ(loaded.GetContentDigest(), saved.GetContentDigest());
            EXPECT_EQ(loaded.GetFilePath(), saved.GetFilePath());
        },
        TextForm(u"d1") + TextForm(u"/a.ini") + 4 + 4));
    // No fixed size is checked; only the current section is compared.
    rows.push_back(FormRow<rg_KorvelPeiZhiLei>(
        "ini file", [](rg_KorvelPeiZhiLei& s) { s.SetCurrentSection(u"主界面"); },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.GetCurrentSection(), u"主界面"); }));
    // Left at its defaults; its form is one 8-byte field and two 4-byte fields.
    rows.push_back(FormRow<rg_KorvelShiZhongLei>(
        "timer", [](rg_KorvelShiZhongLei&) {},
        [](const auto& saved, const auto& loaded) { EXPECT_EQ(loaded.GetInterval(), saved.GetInterval()); },
        8 + 4 + 4));
    rows.push_back(FormRow<rg_KorvelYiRuYiChuShiJianLei>(
        "hover tracker",
        [](rg_KorvelYiRuYiChuShiJianLei& t) {
            t.HeightMargin = 3;
            t.WidthMargin = 4;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.HeightMargin, 3);
            EXPECT_EQ(loaded.WidthMargin, 4);
        }));
    // One waiting job with three integers and three texts, so the job queue is part of the form as
    // well as the target count.
    rows.push_back(FormRow<rg_KorvelXianChengChiLei>(
        "thread pool",
        [](rg_KorvelXianChengChiLei& p) {
            p.SetTargetCount(3);
            p.AddJob(1, 2, 3, u"x", u"y", u"z");
        },
        [](const auto& saved, const auto& loaded) {
            EXPECT_EQ(loaded.GetTargetCount(), saved.GetTargetCount());
            EXPECT_EQ(loaded.GetWaitingJobCount(), saved.GetWaitingJobCount());
        }));
    // A tick with its top bit set, so the loaded tick must keep that bit.
    rows.push_back(FormRow<rg_KorvelShiJianCeLiangLei>(
        "time measurement", [](rg_KorvelShiJianCeLiangLei& m) { m.SetStartTick(0xFFFF0000u); },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.GetStartTick(), 0xFFFF0000u); }));

    // Drawing.
    rows.push_back(FormRow<rg_KorvelZuoBiao>(
        "coordinate pair",
        [](rg_KorvelZuoBiao& p) {
            // Two 4-byte integers, with X negative.
            p.X = -3;
            p.Y = 8;
        },
        SameByEquals<rg_KorvelZuoBiao>, 8));
    // The face text plus seven 4-byte integers.
    rows.push_back(FormRow<rg_KorvelZiTiLei1>(
        "font descriptor",
        [](rg_KorvelZiTiLei1& f) {
            f.Face = CWString(u"宋体");
            f.Size = 9;
            f.Bold = 1;
            f.Angle = 900;
            f.Reserved = 4;
        },
        SameByEquals<rg_KorvelZiTiLei1>, TextForm(u"宋体") + 7 * 4));
    rows.push_back(FormRow<rg_KorvelWeiZhiLei>(
        "layout position",
        [](rg_KorvelWeiZhiLei& p) {
            p.Left = 1;
            p.Bottom = 5;
            p.StartPosition = -1;
            p.Reserved2 = 7;
        },
        SameByEquals<rg_KorvelWeiZhiLei>, 11 * 4));
    // Twenty 4-byte integers and the 8-byte PixelsPerStep; 0.25 is exact in binary, so EXPECT_EQ
    // can compare it.
    rows.push_back(FormRow<rg_KorvelGunDongTiao1>(
        "scroll bar",
        [](rg_KorvelGunDongTiao1& b) {
            b.Maximum = 990;
            b.Position = 45;
            b.PixelsPerStep = 0.25;
            b.RedrawEnabled = 0;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.Maximum, 990);
            EXPECT_EQ(loaded.Position, 45);
            EXPECT_EQ(loaded.PixelsPerStep, 0.25);
            EXPECT_EQ(loaded.RedrawEnabled, 0);
        },
        20 * 4 + 8));
    // 44 integers and the 8-byte tick, the tooltip and font texts, four SVG counts and the 6 SVG
    // bytes.
    rows.push_back(FormRow<rg_KorvelAnNiu1>(
        "button", FillButton, CompareButtons,
        kButtonIntegers + TextForm(u"提示") + TextForm(u"宋体, 9, 0, 0, 0, 0, 0") + 4 * 4 + 6));
    rows.push_back(FormRow<rg_KorvelTuPianZu>(
        "picture group",
        [](rg_KorvelTuPianZu& g) {
            CTesMem svg("<svg/>", 6);
            // Setting picture 1 makes the group two pictures long, which the compare checks
            // through GetCount and Bitmaps.
            g.SetPicture(1, 0, svg, -1, 0, 1, 1);
            g.FixedWidth = 24;
            g.FixedHeight = 25;
            g.LargestWidth = 26;
            g.LargestHeight = 27;
            g.Options.Set(0, 3);
        },
        [](const auto& saved, const auto& loaded) {
            EXPECT_EQ(loaded.GetCount(), 2);
            EXPECT_EQ(loaded.Bitmaps.GetCount(), 2);
            EXPECT_TRUE(loaded.Options.Equals(saved.Options));
            EXPECT_EQ(loaded.Sources.template GetAs<CTesMem>(1)->GetSize(), 6);
            EXPECT_EQ(loaded.FixedWidth, 24);
            EXPECT_EQ(loaded.FixedHeight, 25);
            EXPECT_EQ(loaded.LargestWidth, 26);
            EXPECT_EQ(loaded.LargestHeight, 27);
        },
        // Sizes, two bitmaps (a count), two options, fixed sizes, two sources.
        8 + 4 + (4 + 8) + 8 + (4 + 4 + (4 + 6))));
    // Left at its defaults; only the temporary path is compared.
    rows.push_back(FormRow<rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei>(
        "SVG drawing", [](auto&) {},
        [](const auto& saved, const auto& loaded) { EXPECT_EQ(loaded.GetTemporaryPath(), saved.GetTemporaryPath()); }));

    // Controls.
    rows.push_back(FormRow<rg_KorvelChaoLieKuangBiaoTouLie>(
        "grid column",
        [](rg_KorvelChaoLieKuangBiaoTouLie& c) {
            // The title text plus two 4-byte integers.
            c.Title = CWString(u"状态");
            c.Width = 77;
            c.HeaderImage = 3;
        },
        SameByEquals<rg_KorvelChaoLieKuangBiaoTouLie>, TextForm(u"状态") + 8));
    // The text plus 16 bytes of integers.
    rows.push_back(FormRow<rg_KorvelXiangMu>(
        "drop-down item",
        [](rg_KorvelXiangMu& i) {
            i.Text = CWString(u"项");
            i.Value = 4;
            i.IconIndex = 2;
            i.State = 1;
        },
        SameByEquals<rg_KorvelXiangMu>, TextForm(u"项") + 16));
    // No fixed size is checked; the caption, colour mode and line height are compared.
    rows.push_back(FormRow<rg_KorvelZuGeKuang1>(
        "drop-down box",
        [](rg_KorvelZuGeKuang1& b) {
            b.Caption = CWString(u"选择");
            b.ColourMode = 1;
            b.LineHeight = 21;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.Caption, u"选择");
            EXPECT_EQ(loaded.ColourMode, 1);
            EXPECT_EQ(loaded.LineHeight, 21);
        }));
    rows.push_back(FormRow<rg_KorvelBingXingTuLei>(
        "pie chart",
        [](rg_KorvelBingXingTuLei& c) { c.LayoutMode = 2; },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.LayoutMode, 2); }));
    // Two tab buttons with gaps 10 and 11 put nested buttons into the form. The compare also
    // checks that the second tab's tag is 1, although fill never sets a tag.
    rows.push_back(FormRow<rg_KorvelXuanZeGa3>(
        "tab strip",
        [](rg_KorvelXuanZeGa3& t) {
            for (int i = 0; i < 2; ++i) {
                TesPtr<rg_KorvelAnNiu1> tab = TesCreate<rg_KorvelAnNiu1>();
                tab->Gap = 10 + i;
                t.Tabs.Append(std::move(tab));
            }
            t.CurrentTab = 1;
            t.TabHeight = 33;
            t.TabsText = CWString(u"甲|乙");
            t.TooltipTemplates.Append(u"第[序号]页");
            t.WrapRows = 1;
            t.SpareButton.Margin = 9;
            t.SpareDropDown.Caption = CWString(u"备用");
            t.IconBrightness = 12;
            t.FontText = CWString(u"宋体, 10, 0, 0, 0, 0, 0");
            t.TabStyle = 2;
            t.FitColumns = 1;
            t.AutoSelectRight = 0;
            t.ClickedTab = 1;
            t.Ready = 1;
        },
        [](const auto& s, const auto& l) {
            ASSERT_EQ(l.Tabs.GetCount(), 2);
            EXPECT_EQ(l.GetTab(1)->Gap, 11);
            EXPECT_EQ(l.Tabs.Get(1)->GetTag(), 1);
            EXPECT_EQ(l.CurrentTab, 1);
            EXPECT_EQ(l.TabHeight, 33);
            EXPECT_EQ(l.TabsText, s.TabsText);
            EXPECT_TRUE(l.TooltipTemplates.Equals(s.TooltipTemplates));
            EXPECT_EQ(l.WrapRows, 1);
            EXPECT_EQ(l.SpareButton.Margin, 9);
            EXPECT_EQ(l.SpareDropDown.Caption, u"备用");
            EXPECT_EQ(l.IconBrightness, 12);
            EXPECT_EQ(l.FontText, s.FontText);
            EXPECT_EQ(l.TabStyle, 2);
            EXPECT_EQ(l.FitColumns, 1);
            EXPECT_EQ(l.AutoSelectRight, 0);
            EXPECT_EQ(l.ClickedTab, 1);
            EXPECT_EQ(l.Ready, 1);
        }));
    rows.push_back(FormRow<rg_KorvelChaoLieKuang>("grid", FillGrid, CompareGrids));
    rows.push_back(UsedFormRow<rg_KorvelShuRuKuangLei>("input box", UsedInputBox, CompareInputBoxes,
                                                       {0}));  // the pick suppression flag
    rows.push_back(UsedFormRow<rg_KorvelYanSeXuanZeChuangKouLei>("colour chooser", UsedColourChooser,
                                                                 CompareColourChoosers,
                                                                 {0, 1, 0}));  // updating, pinned, saturation
    rows.push_back(FormRow<rg_KorvelMFCZuJianPeiZhiLei>(
        "component settings", [](rg_KorvelMFCZuJianPeiZhiLei& c) { c.SaveMode = 1; },
        [](const auto&, const auto& loaded) { EXPECT_EQ(loaded.SaveMode, 1); }));

    // Engine.
    rows.push_back(FormRow<rg_tessur_app::rg_LieSuoYinLei>(
        "column index",
        [](rg_tessur_app::rg_LieSuoYinLei& c) {
            // The form holds 31 column positions of 4 bytes each.
            c.ColUrl = 6;
            c.ColTimeTaken = 19;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.ColUrl, 6);
            EXPECT_EQ(loaded.ColTimeTaken, 19);
        },
        31 * 4));

    // Web.
    rows.push_back(FormRow<rg_KorvelWenBenQuChanZiLei>(
        "character walker", [](rg_KorvelWenBenQuChanZiLei& w) { w.SetText(u"abc"); },
        SameByEquals<rg_KorvelWenBenQuChanZiLei>, 4 + 6 + 4));
    // The character walker above saves 4 + 6 + 4 bytes for "abc"; this pair's two one-character
    // texts take 8 bytes each.
    rows.push_back(FormRow<rg_KorvelJianZhiLei>(
        "key-value pair",
        [](rg_KorvelJianZhiLei& p) {
            p.Key = CWString(u"k");
            p.Value = CWString(u"v");
        },
        SameByEquals<rg_KorvelJianZhiLei>, 2 * TextForm(u"k")));
    // A 4-byte word, the name text, three 4-byte words and one 8-byte word.
    rows.push_back(FormRow<rg_KorvelJSONJieDian>(
        "JSON node",
        [](rg_KorvelJSONJieDian& n) {
            n.Type = 1;
            n.Name = CWString(u"n");
            n.Depth = 2;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.Type, 1);
            EXPECT_EQ(loaded.Name, u"n");
            EXPECT_EQ(loaded.Depth, 2);
        },
        4 + TextForm(u"n") + 4 + 4 + 4 + 8));
    rows.push_back(FormRow<rg_KorvelJSONLei>(
        "JSON document",
        [](rg_KorvelJSONLei& d) {
            d.CurrentPath = CWString(u"a.b");
            d.SlashSeparator = 1;
            d.CarriedNumber2 = 7;
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.SlashSeparator, 1);
            EXPECT_EQ(loaded.CarriedNumber2, 7);
        }));
    rows.push_back(FormRow<rg_KorvelWangYeJieXiLei>(
        "page parser",
        [](rg_KorvelWangYeJieXiLei& p) {
            p.LastElementText = CWString(u"t");
            p.StartPatternSize = 3;
            p.EndPattern = CTesMem("</", 2);
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.LastElementText, u"t");
            EXPECT_EQ(loaded.StartPatternSize, 3);
            EXPECT_EQ(loaded.EndPattern.GetSize(), 2);
        }));
    rows.push_back(FormRow<rg_KorvelWangYeFangWenLei>(
        "web request",
        [](rg_KorvelWangYeFangWenLei& r) {
            r.RequestUrl = CWString(u"https://example.invalid/");
            r.TimeoutMs = 1500;
            r.ProxyUser = CWString(u"u");
        },
        [](const auto&, const auto& loaded) {
            EXPECT_EQ(loaded.RequestUrl, u"https://example.invalid/");
            EXPECT_EQ(loaded.TimeoutMs, 1500);
            EXPECT_EQ(loaded.ProxyUser, u"u");
        }));

    // Brand strip.
    rows.push_back(FormRow<rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1>(
        "brand strip",
        [](auto& b) {
            // The arrays are compared whole; a nested slot button's tooltip and the news button's
            // gap must also survive.
            b.FetchDelaySeconds = 5;
            b.ImageResourceIds[19] = 999;
            b.ProductPageUrl = CWString(u"https://example.invalid/p");
            b.SlotWidth = 80;
            b.SlotsSpan = 12;
            b.SlotIconButtons[2].TooltipText = CWString(u"槽");
            b.SlotShown[2] = 1;
            b.NewsIconButton.Gap = 3;
        },
        [](const auto& s, const auto& l) {
            EXPECT_EQ(l.FetchDelaySeconds, 5);
            EXPECT_EQ(l.ImageResourceIds, s.ImageResourceIds);
            EXPECT_EQ(l.ProductPageUrl, s.ProductPageUrl);
            EXPECT_EQ(l.SlotWidth, 80);
            EXPECT_EQ(l.SlotsSpan, 12);
            EXPECT_EQ(l.SlotIconButtons[2].TooltipText, u"槽");
            EXPECT_EQ(l.SlotShown, s.SlotShown);
            EXPECT_EQ(l.NewsIconButton.Gap, 3);
        }));

    // Application.
    rows.push_back(FormRow<rg_tessur_app::rg_JingXiTongJiLei>(
        "statistics panel",
        [](auto& p) {
            // Members of the panel itself and of its nested tab strip and grid.
            p.ViewTabs.CurrentTab = 2;
            p.StatsGrid.RowSpacing = 4;
            p.CategoryIconIds[12] = 600;
            p.QueryAllRunning = 1;
            p.GridRebuilt = 1;
        },
        [](const auto& s, const auto& l) {
            EXPECT_EQ(l.ViewTabs.CurrentTab, 2);
            EXPECT_EQ(l.StatsGrid.RowSpacing, 4);
            EXPECT_EQ(l.CategoryIconIds, s.CategoryIconIds);
            EXPECT_EQ(l.QueryAllRunning, 1);
            EXPECT_EQ(l.GridRebuilt, 1);
        }));
    // Values are set several levels down, in a button, the grid, the strip, a box, the pie and the
    // importer. Every nested member's form must therefore be written and read in place.
    rows.push_back(FormRow<rg_tessur_app::rg_ZhuChuangKouLei>(
        "main window",
        [](auto& w) {
            w.ImportButton.Gap = 6;
            w.MainGrid.RowSpacing = 2;
            w.BrandStrip.SlotsSpan = 8;
            w.HomeAddressBox.Caption = CWString(u"首页");
            w.SpiderPie.LayoutMode = 0;
            w.Importer.StopFlag = 1;
            w.Importer.ColumnIndex.ColUrl = 4;
            w.Importer.FormatCode = 1;
            w.Importer.RequestPosition = 3;
        },
        [](const auto&, const auto& l) {
            EXPECT_EQ(l.ImportButton.Gap, 6);
            EXPECT_EQ(l.MainGrid.RowSpacing, 2);
            EXPECT_EQ(l.BrandStrip.SlotsSpan, 8);
            EXPECT_EQ(l.HomeAddressBox.Caption, u"首页");
            EXPECT_EQ(l.SpiderPie.LayoutMode, 0);
            EXPECT_EQ(l.Importer.StopFlag, 1);
            EXPECT_EQ(l.Importer.ColumnIndex.ColUrl, 4);
            EXPECT_EQ(l.Importer.FormatCode, 1);
            EXPECT_EQ(l.Importer.RequestPosition, 3);
        }));
    // The start-up object holds the main window and a CSV parser, so its form nests both.
    rows.push_back(FormRow<rg_tessur_app::rg_startup_class>(
        "start-up object",
        [](auto& s) {
            s.MainWindow.ExportButton.Margin = 11;
            s.CsvParser.SetText(u"x,y");
        },
        [](const auto&, const auto& l) {
            EXPECT_EQ(l.MainWindow.ExportButton.Margin, 11);
            EXPECT_EQ(l.CsvParser.GetText(), u"x,y");
        }));

    return rows;
}

// Saves into a fresh byte set. Flush runs before the status is read, so bytes still buffered, and
// any failure writing them, count.
CTesMem Saved(const CTesObject& object, int& status)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    object.Save(out);
    out.Flush();
    status = out.GetStatus();
    return bytes;
}

// Loads `bytes` into a fresh object of the same class as `like`; the stream's status is left in
// `status`.
TesPtr<CTesObject> Loaded(const CTesObject& like, const CTesMem& bytes, int& status)
{
    TesPtr<CTesObject> fresh(like.NewInstance());
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    // Load's result is ignored here; callers judge by `status`.
    fresh->Load(in);
    status = in.GetStatus();
    return fresh;
}

// memcpy reads the 4 bytes at any offset without an aligned access, in the machine's byte order.
int32_t Int32At(const CTesMem& bytes, int64_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.GetData() + offset, sizeof value);
    return value;
}

// Where a form of `size` bytes is cut short: its start, its first byte, a third, the middle,
// around its last integer, its last byte, and every fortieth of the way.
std::vector<int64_t> Cuts(int64_t size)
{
    // For a 4-byte form the list starts 0, 1, 1, 2, -1, 0, 3 and the loop adds 2 and 3. The filter
    // drops -1, and sorting and removing duplicates leave 0, 1, 2, 3. A cut equal to `size` is
    // never kept, since the whole form loads.
    std::vector<int64_t> cuts{0, 1, size / 3, size / 2, size - 5, size - 4, size - 1};
    // Steps by size / 40 + 1 from 2: at least one byte per step, and about forty cuts at most. For
    // 100 bytes the steps are 3 bytes.
    for (int64_t cut = 2; cut < size; cut += size / 40 + 1)
        cuts.push_back(cut);
    // Drops cuts outside 0 to size - 1, such as size - 5 on forms under 5 bytes.
    std::erase_if(cuts, [size](int64_t cut) { return cut < 0 || cut >= size; });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A shown form to anchor pop-ups and a settings file for the rows that fill an object by use.
class StreamForms : public uitest::ScaledUiFixture {
protected:
    // FormUse holds references to the fixture's settings and to its shown form `form_`.
    FormUse Use() { return FormUse{settings_, *form_}; }

    rg_KorvelPeiZhiLei settings_;
};

}  // namespace

// For each row, the test saves the object and checks the status, the size and the tail. It loads
// the form into a fresh instance, requires every byte consumed, and compares. It saves again, runs
// one more load-save cycle, then loads every cut of the form and expects failure with a short-read
// status.
TEST_F(StreamForms, EveryClassRoundTripsAndFailsShort)
{
    for (const StreamFormRow& row : StreamFormRows()) {
        SCOPED_TRACE(row.name);
        FormUse use = Use();
        // Rows filled by use open windows here, which the scaled UI fixture makes possible.
        TesPtr<CTesObject> saved = row.makeFilled(use);
        int status = 0;
        const CTesMem bytes = Saved(*saved, status);
        ASSERT_EQ(status, kStreamGood);
        // Every class in the table writes something of its own.
        EXPECT_GT(bytes.GetSize(), 0);
        // Where the class has a fixed layout, the byte count exposes any field added to or dropped
        // from the form.
        if (row.size != kAnySize) {
            EXPECT_EQ(bytes.GetSize(), row.size);
        }
        // The tail words sit in the last 4 × tail.size() bytes; the ASSERT keeps the offsets below
        // from going before the start.
        const auto tailBytes = static_cast<int64_t>(row.tail.size() * 4);
        ASSERT_GE(bytes.GetSize(), tailBytes);
        for (size_t i = 0; i < row.tail.size(); ++i)
            EXPECT_EQ(Int32At(bytes, bytes.GetSize() - tailBytes + static_cast<int64_t>(i) * 4), row.tail[i]) << i;

        // NewInstance gives a fresh object of the saved one's class.
        TesPtr<CTesObject> loaded(saved->NewInstance());
        MemorySource source(bytes.GetData(), bytes.GetSize());
        InStream in(source);
        // Load must report success as well as leave the stream good.
        EXPECT_TRUE(loaded->Load(in));
        EXPECT_EQ(in.GetStatus(), kStreamGood);
        // A loader that stopped early could pass a round trip yet misread whatever follows it in
        // an enclosing form.
        EXPECT_EQ(in.Remaining(), 0) << "the loader left bytes the saver wrote";
        row.compare(*saved, *loaded);
        const CTesMem again = Saved(*loaded, status);
        if (row.holdsWindowHandles) {
            EXPECT_EQ(again.GetSize(), bytes.GetSize()) << "the loaded object saves a form of another length";
        } else {
            EXPECT_TRUE(again.Equals(bytes)) << "saving the loaded object gives other bytes";
        }
        // The loaded object's form is stable: it loads into an object that saves it unchanged.
        const CTesMem third = Saved(*Loaded(*loaded, again, status), status);
        EXPECT_TRUE(third.Equals(again)) << "the form changes from one load to the next";

        // Every cut must make Load return false with a short-read status, never a good status from
        // partial data.
        for (int64_t cut : Cuts(bytes.GetSize())) {
            SCOPED_TRACE(cut);
            TesPtr<CTesObject> target(saved->NewInstance());
            // A source over only the first `cut` bytes of the same form.
            MemorySource cutSource(bytes.GetData(), cut);
            InStream cutIn(cutSource);
            EXPECT_FALSE(target->Load(cutIn));
            EXPECT_EQ(cutIn.GetStatus(), kStreamShortRead);
        }
    }
}

// The input box's last member: the pick suppression flag, which only a load sets from outside.
TEST_F(StreamForms, InputBoxPickSuppressionIsTheLastWord)
{
    // A default box is saved, its last word is set to 1, and the bytes are loaded. The input-box
    // row's tail pins that word as the pick suppression flag, so the load must set it.
    rg_KorvelShuRuKuangLei box;
    int status = 0;
    CTesMem bytes = Saved(box, status);
    ASSERT_GE(bytes.GetSize(), 4);
    const int32_t one = 1;
    std::memcpy(bytes.GetData() + bytes.GetSize() - 4, &one, sizeof one);
    TesPtr<CTesObject> loaded = Loaded(box, bytes, status);
    EXPECT_EQ(status, kStreamGood);
    EXPECT_EQ(static_cast<rg_KorvelShuRuKuangLei&>(*loaded).GetPickSuppression(), 1);
}

// An E, S, L triple has three values or none: a stored array of another length is a bad form.
TEST_F(StreamForms, ColourChooserRefusesATripleOfAnotherLength)
{
    rg_KorvelYanSeXuanZeChuangKouLei chooser;
    int status = 0;
    const CTesMem bytes = Saved(chooser, status);
    // The form ends in: current ESL (count 0), hovered ESL (count 0), unit, updating, pinned,
    // saturation. The current triple's byte count becomes 4, followed by one value.
    const int64_t currentAt = bytes.GetSize() - 6 * 4;
    // For a default chooser the word at currentAt is the current triple's count, 0; checking it
    // confirms the offset.
    ASSERT_EQ(Int32At(bytes, currentAt), 0);
    CTesMem bad = bytes.Mid(0, currentAt);
    // 4 and the single value 99, then the hovered count, unit, updating and pinned as 0, and
    // saturation 240. There are enough bytes, so the short-read status comes from the bad length
    // alone.
    const int32_t words[] = {4, 99, 0, 0, 0, 0, 240};
    bad.Append(words, sizeof words);
    // Only the status matters; the partly loaded object is dropped.
    Loaded(chooser, bad, status);
    EXPECT_EQ(status, kStreamShortRead);
}

// A few bytes whose every length reads as about a gigabyte: no loader may take them at their
// word. Each either fails with -3 or loads what little is there, and never asks the stream for
// more than a block at a time.
TEST_F(StreamForms, DeclaredLengthsBeyondTheStreamAreRefused)
{
    // 183 bytes, all 0x40, so every 4-byte length read from them has the same large value.
    const std::string hostile(183, '\x40');
    for (const StreamFormRow& row : StreamFormRows()) {
        SCOPED_TRACE(row.name);
        // Runs with a source that reports its remaining size and with one that does not, so a
        // loader can rely on neither.
        for (bool tellsRemaining : {true, false}) {
            SCOPED_TRACE(tellsRemaining ? "known size" : "unknown size");
            // An unfilled object, since only loading is under test.
            TesPtr<CTesObject> target = row.makeEmpty();
            RecordingStreamSource source(hostile, tellsRemaining);
            InStream in(source, 64);
            // Load's result is not checked; either outcome passes if the status is one of the two
            // allowed.
            target->Load(in);
            EXPECT_TRUE(in.GetStatus() == kStreamGood || in.GetStatus() == kStreamShortRead);
            // The largest single request the source saw must stay within 1 MiB, however large the
            // length read.
            EXPECT_LE(source.Largest(), int64_t{1} << 20);
        }
    }
}
