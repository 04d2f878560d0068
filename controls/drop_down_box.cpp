/*
 * Implements the owner-drawn drop-down box: construction, copying that keeps the box's own window
 * state, creation of its child windows, measuring, item-list parsing, selection and right-click
 * handling. CreateChildren gives the box a parent and host, strips the edit field's frame, makes
 * the hidden Board, the visible Face and the poll timer, then binds every child event to the box's
 * handlers. The created event runs MeasureOwnWindows, which sets fonts, LineHeight, caption size,
 * icon sizes and ClosedHeight before a relayout; the first shown event lays the box out again.
 * Selection calls can run user handlers, so they hold a LifeMark and stop once the box is gone.
 */
#include "controls/drop_down_box.h"

#include <string>

#include "base/message_pump.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "controls/leading_number.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "foundation/clipboard_text.h"
#include "foundation/shell_open.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// One font text serves the edit field, the Board and the Face at creation, and stands in for
// FontText whenever FontText is empty.
constexpr char16_t kBoxFont[] = u"微软雅黑, 11, 0, 0, 0, 0, 0";
constexpr char16_t kEditTooltip[] = u"右击弹出手柄或图标可以粘贴到内容";
constexpr char16_t kUrlHint[] = u"右击可以打开网址";
constexpr char16_t kColourHint[] = u"如果需要定位上次颜色，按住Ctrl键再弹出列表";
constexpr char16_t kSeparatorDeclaration[] = u"{参数分隔符}";
constexpr char16_t kEscapedBar[] = u"{124}";
// An item line has text, value, icon, extra and state; ParseItemsText pads shorter lines to this
// count and ignores any fields past it.
constexpr int kItemFields = 5;

// A number field of an item: what the text starts with, within the int32 range.
int32_t ReadDecimal(std::u16string_view text)
{
    return static_cast<int32_t>(LeadingNumber(text));
}

// Every piece between occurrences of the delimiter, empty ones kept; the whole text for an empty
// delimiter.
std::vector<std::u16string_view> SplitAt(std::u16string_view text, std::u16string_view delimiter)
{
    // Empty pieces are kept, so "a||b" split at "|" gives "a", "", "b", and a trailing delimiter
    // gives a last empty piece.
    std::vector<std::u16string_view> pieces;
    // An empty separator would match at every position, so the whole text stays one piece (one
    // field per line).
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t found; (found = text.find(delimiter, start)) != std::u16string_view::npos;
         start = found + delimiter.size())
        pieces.push_back(text.substr(start, found - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Built on SplitAt, so an empty `from` leaves the text unchanged. "a{124}b" with kEscapedBar ->
// "|" gives "a|b".
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    std::u16string result;
    const std::vector<std::u16string_view> pieces = SplitAt(text, from);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result += to;
        result += pieces[i];
    }
    return result;
}

// Lines separated by LF alone read as text and value on alternate lines: every pair of pieces
// (split at each CR and each LF) becomes one "text<separator>value" line; an odd last piece is
// dropped.
std::u16string PairLines(std::u16string_view text, std::u16string_view separator)
{
    // A CR or LF each ends a piece. A lone CR also splits, so "A\rB" pairs like "A\nB".
    std::vector<std::u16string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::u16string paired;
    // "A\nB\nC" with separator "|" pairs A and B into "A|B", and C has no partner and is dropped.
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
        if (k > 0)
            paired += u"\r\n";
        paired.append(pieces[k]).append(separator).append(pieces[k + 1]);
    }
    return paired;
}

bool StartsWithAsciiNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool ContainsAsciiNoCase(std::u16string_view text, std::u16string_view part)
{
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (StartsWithAsciiNoCase(text.substr(i), part))
            return true;
    }
    return false;
}

// The pieces of the text between spaces, trimmed, empty ones dropped.
std::vector<std::u16string_view> Words(std::u16string_view text)
{
    std::vector<std::u16string_view> words;
    for (std::u16string_view piece : SplitAt(text, u" ")) {
        // Anything at or below the space code counts as blank, so tabs and line breaks are trimmed
        // too.
        while (!piece.empty() && piece.front() <= u' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() <= u' ')
            piece.remove_suffix(1);
        if (!piece.empty())
            words.push_back(piece);
    }
    return words;
}

}  // namespace

// These bindings live as long as the box, so every box, copies included, reacts to its own tracker
// and queue without relying on CreateChildren.
rg_KorvelZuGeKuang1::rg_KorvelZuGeKuang1()
{
    BoxFont.FromText(kBoxFont);
    HoverTracker.EventLeave.Bind<&rg_KorvelZuGeKuang1::OnPointerLeft>(*this);
    RequestQueue.Event.Bind<&rg_KorvelZuGeKuang1::OnRelayoutRequested>(*this);
    EditField.Hide();
    Board.Hide();
}

// Delegating to the default constructor first gives the copy its own bindings and hidden children
// before it takes the other box's settings.
rg_KorvelZuGeKuang1::rg_KorvelZuGeKuang1(const rg_KorvelZuGeKuang1& other) : rg_KorvelZuGeKuang1()
{
    TakeSettings(other);
}

rg_KorvelZuGeKuang1& rg_KorvelZuGeKuang1::operator=(const rg_KorvelZuGeKuang1& other)
{
    TakeSettings(other);
    return *this;
}

// Any control gives the container's settings, but only another drop-down box gives the fields and
// children's properties.
void rg_KorvelZuGeKuang1::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    if (const auto* box = dynamic_cast<const rg_KorvelZuGeKuang1*>(&other))
        CopyFrom(*box);
}

void rg_KorvelZuGeKuang1::CopyFrom(const rg_KorvelZuGeKuang1& other)
{
    // Without this check the state saved below would be overwritten by the box's own fields and
    // the children would take their own settings.
    if (this == &other)
        return;
    // The wholesale field assignment below overwrites list placement, scroll position, pointer and
    // press state. These are saved first and put back after, so the box's windows keep describing
    // themselves.
    const OwnWindowState own = SaveOwnWindowState();
    static_cast<DropDownFields&>(*this) = other;
    // The children's settings; their windows belong to the other box.
    EditField.TakeSettings(other.EditField);
    Board.TakeSettings(other.Board);
    Face.TakeSettings(other.Face);
    PollTimer.TakeSettings(other.PollTimer);
    // RestoreOwnWindowState ends in MeasureOwnWindows, which sets this again from FontText when
    // the box has windows; a box without windows keeps the copied text.
    m_BoardFontText = other.m_BoardFontText;
    // The other's tracker follows the other box: only its margins are settings.
    HoverTracker.HeightMargin = other.HoverTracker.HeightMargin;
    HoverTracker.WidthMargin = other.HoverTracker.WidthMargin;
    RestoreOwnWindowState(own);
}

rg_KorvelZuGeKuang1::OwnWindowState rg_KorvelZuGeKuang1::SaveOwnWindowState() const
{
    return OwnWindowState{OwnListPlacement(), *this, PollTimer.GetPeriod(), Board.GetAutoRedraw(),
                          Face.GetAutoRedraw()};
}

void rg_KorvelZuGeKuang1::RestoreOwnWindowState(const OwnWindowState& own)
{
    // Runs even without a window, so a windowless box takes the closed placement OwnListPlacement
    // gave it, not the other box's open list.
    SetListPlacement(own.list);
    if (!HasWindow())
        return;
    const DropDownFields& mine = own.fields;
    // Each field here came from the other box in the field assignment and is set back to the value
    // this box's window had.
    TopIndex = mine.TopIndex;  // the list's scroll position goes with its own scroll bar
    RedrawEnabled = mine.RedrawEnabled;
    WasShown = mine.WasShown;
    PointerInside = mine.PointerInside;
    HandleHot = mine.HandleHot;
    LastHoverIndex = mine.LastHoverIndex;
    HoverIndex = mine.HoverIndex;
    PressedInside = mine.PressedInside;
    ClickArmed = mine.ClickArmed;
    RefocusAfterClose = mine.RefocusAfterClose;
    OwnResize = mine.OwnResize;
    DrawX = mine.DrawX;
    DrawY = mine.DrawY;
    // Children are changed only when they differ, so taking equal settings makes no extra timer or
    // redraw calls.
    if (PollTimer.GetPeriod() != own.pollPeriod)
        PollTimer.SetPeriod(own.pollPeriod);
    if (Board.GetAutoRedraw() != own.boardRedraws)
        Board.SetAutoRedraw(own.boardRedraws);
    if (Face.GetAutoRedraw() != own.faceRedraws)
        Face.SetAutoRedraw(own.faceRedraws);
    MeasureOwnWindows();
}

rg_KorvelZuGeKuang1::~rg_KorvelZuGeKuang1()
{
    // No event may reach the handlers once the members they use start to go.
    UnbindEvents();
    // The scroll bar's window goes before the pointer is released, so no window is left behind
    // without its owner.
    StopListening();
    if (m_ScrollBar) {
        m_ScrollBar->DestroyWindow();
        m_ScrollBar.reset();
    }
}

int32_t rg_KorvelZuGeKuang1::DefaultWidth() const
{
    // At scale 1.5 this is round(954.0) = 954 pixels.
    return RoundScaled(636);
}

int32_t rg_KorvelZuGeKuang1::DefaultHeight() const
{
    return RoundScaled(223);
}

// --- creation --------------------------------------------------------------------------------

void rg_KorvelZuGeKuang1::CreateChildren()
{
    // Known before the first size change lays the box out, which comes before the created event;
    // a new window shows no list, whatever an earlier window of the box showed.
    plat::HWND window = GetWindow();
    // Both handles are known before the base creates anything, so the first layout can place a
    // list relative to them. HostWindow stays null when the top-level window is the parent itself.
    ParentWindow = plat::GetParent(window);
    const plat::HWND root = plat::GetAncestor(window, plat::GA_ROOT);
    HostWindow = root == ParentWindow ? nullptr : root;
    SetListPlacement(ListPlacement{});
    // The list scroll bar of an earlier window went with it; the list makes a new one.
    if (m_ScrollBar && !m_ScrollBar->HasWindow())
        m_ScrollBar.reset();
    ColourFormTooltip(window);
    rg_ZuJianBuJuQi::CreateChildren();
    // Binding after the base creation means no child event reaches the box before its children
    // exist.
    BindEvents();
    EditField.SetFont(kBoxFont);
    EditField.Hide();
    // The field is made at 1×1 and placed by the later relayout. When creation fails the style
    // change is skipped, but the tooltip is still set.
    if (EditField.CreateIn(*this, 0, 0, 1, 1, kEditFieldId)) {
        // A bare field: the face draws its frame.
        plat::HWND edit = EditField.GetWindow();
        const intptr_t style = plat::GetWindowLongPtr(edit, plat::GWL_STYLE);
        plat::SetWindowLongPtr(edit, plat::GWL_STYLE, style & ~static_cast<intptr_t>(plat::WS_BORDER));
        const intptr_t exStyle = plat::GetWindowLongPtr(edit, plat::GWL_EXSTYLE);
        plat::SetWindowLongPtr(edit, plat::GWL_EXSTYLE, exStyle & ~static_cast<intptr_t>(0x20201));
        // A frame style change only takes effect once the window is told its frame changed, hence
        // SWP_FRAMECHANGED with no move, size, Z-order or activation change.
        plat::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                           plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE |
                               plat::SWP_FRAMECHANGED);
    }
    EditField.SetTooltip(kEditTooltip);
    // The Board keeps its picture between paints, since each face or list picture is composed
    // there before being copied to the Face.
    Board.SetAutoRedraw(true);
    Board.Hide();
    Board.SetFont(kBoxFont);
    Board.CreateIn(*this, 0, 0, 1, 1, kBoardId);
    m_BoardFontText = CWString(kBoxFont);
    Face.SetAutoRedraw(true);
    Face.SetFont(kBoxFont);
    Face.CreateIn(*this, 0, 0, 1, 1, kFaceId);
    PollTimer.CreateIn(*this, 0, 0, 0, 0, kPollTimerId);
}

void rg_KorvelZuGeKuang1::BindEvents()
{
    // The Face and the Board share the same handlers; handlers tell them apart by source, as
    // OnRightUp does to act only on the Face.
    EventRawMessage.Bind<&rg_KorvelZuGeKuang1::OnRawMessage>(*this);
    EventSized.Bind<&rg_KorvelZuGeKuang1::OnSized>(*this);
    EventShown.Bind<&rg_KorvelZuGeKuang1::OnShown>(*this);
    EventCreated.Bind<&rg_KorvelZuGeKuang1::OnCreated>(*this);
    EditField.EventLeftDown.Bind<&rg_KorvelZuGeKuang1::OnChildPressed>(*this);
    EditField.EventLeftUp.Bind<&rg_KorvelZuGeKuang1::OnChildReleased>(*this);
    EditField.EventKeyDown.Bind<&rg_KorvelZuGeKuang1::OnEditKeyDown>(*this);
    EditField.EventKeyUp.Bind<&rg_KorvelZuGeKuang1::OnEditKeyUp>(*this);
    for (rg_tessur_MFCJieMian_base::rg_painter* painter : {&Face, &Board}) {
        painter->EventMouseMove.Bind<&rg_KorvelZuGeKuang1::OnPointerMove>(*this);
        painter->EventLeftDown.Bind<&rg_KorvelZuGeKuang1::OnLeftDown>(*this);
        painter->EventLeftUp.Bind<&rg_KorvelZuGeKuang1::OnLeftUp>(*this);
        painter->EventFocusGained.Bind<&rg_KorvelZuGeKuang1::OnFocusGained>(*this);
        painter->EventFocusLost.Bind<&rg_KorvelZuGeKuang1::OnFocusLost>(*this);
        painter->EventRightUp.Bind<&rg_KorvelZuGeKuang1::OnRightUp>(*this);
        painter->EventLeftDoubleClick.Bind<&rg_KorvelZuGeKuang1::OnDoubleClick>(*this);
    }
    PollTimer.EventTick.Bind<&rg_KorvelZuGeKuang1::OnPollTick>(*this);
}

int32_t rg_KorvelZuGeKuang1::OnCreated(CTesObject*, CTesWinControl*, int64_t)
{
    // Resetting the hint text adds the colour hint to the Face's tooltip for a box already in
    // colour mode when its window is made.
    if (ColourMode > 0)
        SetHintText(u"");
    MeasureOwnWindows();
    return 0;
}

void rg_KorvelZuGeKuang1::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // The board measures and draws in the box's font, the edit field shows it.
    const CWString font = FontText.IsEmpty() ? CWString(kBoxFont) : FontText;
    Board.SetFont(font.View());
    m_BoardFontText = font;
    EditField.SetFont(font.View());
    if (!FontText.IsEmpty())
        BoxFont.FromText(FontText.View());
    ApplyBoardFont(false);
    LineHeight = rg_Korvel_MingLingJi::MeasureTextHeight(Board, rg_Korvel_MingLingJi::LineHeightSampleText().View(),
                                                         FontText);
    MeasureCaption();
    // Icons get a fixed size only when both fixed dimensions are set; otherwise each is a square
    // LineHeight on a side.
    if (FixedIconWidth != 0 && FixedIconHeight != 0)
        Icons.ResizeAll(FixedIconWidth, FixedIconHeight, 0);
    else
        Icons.ResizeAll(LineHeight, LineHeight, 1);
    // The face is what the window shows above or below an open list.
    ClosedHeight = GetClientHeight() - (AppliedOpenState != 0 ? ListHeight : 0);
    Relayout();
}

int32_t rg_KorvelZuGeKuang1::OnSized(CTesObject*)
{
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // A zero-sized window gives no size, so the painters keep their last size rather than
    // collapsing.
    if (width != 0 && height != 0) {
        Board.Move(0, 0, width, height);
        Face.Move(0, 0, width, height);
    }
    // Only with the list neither open nor applied is the Board's height the face's height.
    if (ListOpen == 0 && AppliedOpenState == 0)
        ClosedHeight = Board.GetHeight();
    // A resize the box made itself clears the flag and skips the relayout, which would otherwise
    // start a layout from inside a layout.
    if (OwnResize != 0)
        OwnResize = 0;
    else
        Relayout();
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnShown(CTesObject*)
{
    // Nothing is laid out before the box is first shown; later shows leave the layout alone.
    if (WasShown == 0) {
        WasShown = 1;
        Relayout();
    }
    return 0;
}

// --- item-list text --------------------------------------------------------------------------

void rg_KorvelZuGeKuang1::SetItemsText(std::u16string_view text)
{
    // The requested index is kept across the parse and applied again to the new items once parsing
    // has replaced them.
    PendingIndex = RequestedIndex;
    // Only text with LF and no CRLF at all is read as alternate text and value lines; text with
    // any CRLF is read as ordinary item lines.
    if (text.find(u"\r\n") == std::u16string_view::npos && text.find(u'\n') != std::u16string_view::npos)
        ParseItemsText(PairLines(text, FieldSeparator.View()));
    else
        ParseItemsText(text);
    const int32_t current = IsValidIndex(CurrentIndex) ? CurrentIndex : -1;
    // In mode 1 with a window the typed text is left alone; otherwise the pending index is
    // selected, which empties the edit text when it is outside the new list.
    if (current != PendingIndex && (!HasWindow() || Mode != 1))
        SelectIndex(PendingIndex);
}

void rg_KorvelZuGeKuang1::ParseItemsText(std::u16string_view text)
{
    // Every parse replaces items and value texts, so AddItem's value indexes do not survive it.
    Items.clear();
    ValueTexts.clear();
    const std::vector<std::u16string_view> lines = SplitAt(text, u"\r\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        // Only the first line can declare a separator, and it applies to all later lines. For
        // example, a declaration line ending in "," followed by "A,3" gives item A with value 3.
        if (i == 0 && line.starts_with(kSeparatorDeclaration)) {
            FieldSeparator = CWString(ReplaceAll(line, kSeparatorDeclaration, u""));
            continue;
        }
        std::vector<std::u16string_view> fields = SplitAt(line, FieldSeparator.View());
        fields.resize(kItemFields);
        rg_KorvelXiangMu item;
        item.Text = CWString(ReplaceAll(fields[0], kEscapedBar, u"|"));
        item.Value = ReadDecimal(fields[1]);
        // An empty icon field gives -1 only when DefaultIconZero is 0; otherwise the field's
        // leading number is read.
        item.IconIndex = fields[2].empty() && DefaultIconZero == 0 ? -1 : ReadDecimal(fields[2]);
        item.Extra = fields[3].empty() ? -1 : ReadDecimal(fields[3]);
        item.State = ReadDecimal(fields[4]);
        Items.push_back(std::move(item));
    }
}

// --- items and state -------------------------------------------------------------------------

void rg_KorvelZuGeKuang1::SetCaption(std::u16string_view text)
{
    Caption = CWString(text);
    // Without a window the caption is only stored; MeasureOwnWindows measures it when the window
    // exists.
    if (HasWindow()) {
        MeasureCaption();
        Relayout();
    }
}

void rg_KorvelZuGeKuang1::SetHintText(std::u16string_view text)
{
    HintText = CWString(text);
    std::u16string tip(text);
    // With an empty text the hint stands alone; otherwise it follows in brackets (URL) or after a
    // full stop (colour).
    if (UrlMode != 0)
        tip += text.empty() ? std::u16string(kUrlHint) : std::u16string(u"（") + kUrlHint + u"）";
    if (ColourMode > 0)
        tip += text.empty() ? std::u16string(kColourHint) : std::u16string(u"。") + kColourHint;
    Face.SetTooltip(tip);
}

void rg_KorvelZuGeKuang1::AddItem(std::u16string_view text, int32_t iconIndex, std::u16string_view valueText)
{
    rg_KorvelXiangMu item;
    item.Text = CWString(text);
    item.IconIndex = iconIndex;
    // Value texts are kept once each; the item's Value is the index of its text in ValueTexts, so
    // two items with the same value text share one index.
    if (!valueText.empty()) {
        int32_t found = 0;
        while (found < static_cast<int32_t>(ValueTexts.size()) && ValueTexts[found].View() != valueText)
            ++found;
        if (found == static_cast<int32_t>(ValueTexts.size()))
            ValueTexts.emplace_back(valueText);
        item.Value = found;
    }
    Items.insert(Items.begin(), std::move(item));
    Relayout();
}

void rg_KorvelZuGeKuang1::DeleteItem(int32_t index)
{
    // Out-of-range indexes, negative ones included, leave the list and layout untouched.
    if (!IsValidIndex(index))
        return;
    Items.erase(Items.begin() + index);
    Relayout();
}

CWString rg_KorvelZuGeKuang1::GetItemText(int32_t index) const
{
    return IsValidIndex(index) ? Items[index].Text : CWString();
}

int32_t rg_KorvelZuGeKuang1::GetItemValue(int32_t index) const
{
    return IsValidIndex(index) ? Items[index].Value : 0;
}

int32_t rg_KorvelZuGeKuang1::FindFirstSeparator() const
{
    // Returns the first separator's index, or -1 when no item is a separator.
    for (int32_t i = 0; i < ItemCount(); ++i) {
        if (Items[i].IsSeparator())
            return i;
    }
    return -1;
}

void rg_KorvelZuGeKuang1::SetEditText(std::u16string_view text)
{
    EditField.SetText(text);
}

void rg_KorvelZuGeKuang1::SelectIndex(int32_t index)
{
    // RequestedIndex keeps the index even when it is out of range, so SetItemsText can apply it to
    // a later list.
    RequestedIndex = index;
    if (!IsValidIndex(index)) {
        CurrentIndex = -1;
        // Emptying the edit field can run the field's change handling and destroy the box, so the
        // mark is checked before the relayout.
        LifeMark mark(*this);
        SetEditText(u"");
        if (!mark.IsAlive())
            return;
    } else {
        CurrentIndex = index;
        // A copy of the text is taken because the handler may change Items before the text is
        // used.
        const CWString text = Items[index].Text;
        LifeMark mark(*this);
        const int32_t keepEditText = ItemSelected.Fire(this, 0, text);
        if (!mark.IsAlive())
            return;
        if (keepEditText == 0) {
            SetEditText(text.View());
            if (!mark.IsAlive())
                return;
        }
    }
    Relayout();
}

void rg_KorvelZuGeKuang1::SelectByValue(int32_t value)
{
    // CurrentColour is stored in every mode; only colour mode moves the current item.
    CurrentColour = value;
    if (ColourMode <= 0)
        return;
    CurrentIndex = 0;
    // Item 0 is skipped and is the fallback: items 1 to 3 with values 5, 7, 7 and value 7 give
    // index 2, and value 9 gives 0.
    for (int32_t i = 1; i < ItemCount(); ++i) {
        if (Items[i].Value == value) {
            CurrentIndex = i;
            break;
        }
    }
    Relayout();
}

void rg_KorvelZuGeKuang1::SetText(std::u16string_view text)
{
    int32_t found = -1;
    for (int32_t i = 0; i < ItemCount() && found < 0; ++i) {
        if (Items[i].Text.View() == text)
            found = i;
    }
    LifeMark mark(*this);
    SelectIndex(found);
    // Setting the given text last means the edit field shows it even when no item matched or an
    // ItemSelected handler kept the old text.
    if (mark.IsAlive())
        SetEditText(text);
}

CWString rg_KorvelZuGeKuang1::GetText() const
{
    if (Mode == 2)
        return GetItemText(CurrentIndex);
    return EditField.GetText();
}

void rg_KorvelZuGeKuang1::SetItemIcon(int32_t resourceId, int32_t index)
{
    CTesMem svg;
    // Without a window LineHeight is not measured yet, so the picture is stored without a target
    // size; otherwise it follows the same sizing rule as MeasureOwnWindows.
    if (!HasWindow())
        Icons.SetPicture(index, resourceId, svg, -1, -1, 1, 0);
    else if (FixedIconWidth != 0 && FixedIconHeight != 0)
        Icons.SetPicture(index, resourceId, svg, FixedIconWidth, FixedIconHeight, 0, 0);
    else
        Icons.SetPicture(index, resourceId, svg, LineHeight, LineHeight, 1, 0);
    Relayout();
}

void rg_KorvelZuGeKuang1::MeasureCaption()
{
    if (Caption.IsEmpty()) {
        CaptionWidth = 0;
        CaptionHeight = 0;
        return;
    }
    // The Board is switched to the regular font first, because the measures below use the Board's
    // own font.
    ApplyBoardFont(false);
    CWString fontText = FontText;
    if (EditField.IsMultiLine()) {
        rg_tessur_base::rg_WenBenShuZuLei lines;
        rg_tessur_base::rg_ZhengShuShuZuLei widths;
        rg_tessur_base::rg_ZhengShuShuZuLei heights;
        int32_t total = 0;
        // A multi-line edit field means a caption of several lines: width is the widest line and
        // height the sum of line heights.
        CaptionWidth = rg_Korvel_MingLingJi::MeasureTextLines(Board, fontText, lines, widths, heights, total, Caption.View());
        CaptionHeight = total;
        return;
    }
    CaptionWidth = rg_Korvel_MingLingJi::MeasureTextWidth(Board, Caption.View(), fontText);
    CaptionHeight = 0;
}

int32_t rg_KorvelZuGeKuang1::OnRelayoutRequested(CTesObject*)
{
    Relayout();
    return 0;
}

// --- events of the children ------------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::OnRawMessage(CTesObject*, plat::HWND, plat::UINT message, plat::WPARAM wParam,
                                          plat::LPARAM lParam, TesWindowMessage*)
{
    // Wheel messages reach the box itself, and OnWheel handles them whatever the pointer is over.
    if (message == plat::WM_MOUSEWHEEL) {
        OnWheel(plat::GET_WHEEL_DELTA_WPARAM(wParam));
    } else if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::EN_CHANGE &&
               reinterpret_cast<plat::HWND>(lParam) == EditField.GetWindow() && EditField.GetWindow() != nullptr) {
        // The null check keeps a notification carrying a null handle from matching an edit field
        // whose window does not exist. TextEdited fires only in mode 1 outside colour mode.
        if (Mode == 1 && ColourMode <= 0)
            TextEdited.Fire(this, 0);
    }
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnChildPressed(CTesObject*, int32_t, int32_t, int32_t)
{
    // Press and release on the edit field or scroll bar only mark whether a press began inside;
    // the painters' own handlers do the clicking.
    PressedInside = 1;
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnChildReleased(CTesObject*, int32_t, int32_t, int32_t)
{
    PressedInside = 0;
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnEditKeyDown(CTesObject*, int32_t key, int32_t keys)
{
    EditKeyDown.Fire(this, 0, key, keys);
    return 0;
}

int32_t rg_KorvelZuGeKuang1::OnEditKeyUp(CTesObject*, int32_t key, int32_t keys)
{
    EditKeyUp.Fire(this, 0, key, keys);
    return 0;
}

// --- right-click -----------------------------------------------------------------------------

int32_t rg_KorvelZuGeKuang1::OnRightUp(CTesObject* source, int32_t, int32_t, int32_t)
{
    // The Board also routes right-ups here; only the visible Face reacts.
    if (source != &Face)
        return 0;
    LifeMark mark(*this);
    // An open list closes first as a release on it would, possibly choosing a row; false means a
    // handler destroyed the box and nothing more may be touched.
    if (!CloseOpenList())
        return 0;
    if (Mode == 2) {
        if (IsValidIndex(CurrentIndex) && UrlMode != 0)
            OpenCurrentItemAsUrl();
    } else {
        // Outside mode 2 a right-click pastes: the clipboard text goes through SetText, selecting
        // a matching item and filling the edit field.
        SetText(rg_Korvel_MingLingJi::GetClipboardText().View());
    }
    if (mark.IsAlive())
        RightClicked.Fire(this, 0);
    return 0;
}

void rg_KorvelZuGeKuang1::OpenCurrentItemAsUrl()
{
    // Only an item of one or two words gives an address: the single word, or the second word of
    // two. "a b" gives "b"; three words give none.
    const std::vector<std::u16string_view> words = Words(Items[CurrentIndex].Text.View());
    std::u16string url;
    if (words.size() == 2)
        url = words[1];
    else if (words.size() == 1)
        url = words[0];
    if (url.empty())
        return;
    if (!StartsWithAsciiNoCase(url, u"http")) {
        if (UrlMode == 2 && !ContainsAsciiNoCase(url, u"www."))
            url = u"www." + url;
        url = u"http://" + url;
    }
    CWString address(url);
    rg_Korvel_MingLingJi::OpenUrlInShell(address, u"");
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
