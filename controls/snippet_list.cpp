/*
 * Keeps the items as text plus icon number in a vector, and the icons in a picture group. It draws
 * a one-line face with the frame, the caption, the current item's icon and text, and a down-arrow
 * strip at the right. Each change that affects the face calls Relayout, which draws nothing
 * without a window or with an empty client area. The wheel handler, bound in both constructors,
 * moves the current item and fires EventSelectionChangedByUser. Assignment copies the fields but
 * not the receiver base, so the target keeps its own wheel binding.
 */
#include "controls/snippet_list.h"

#include <algorithm>

#include "base/mem.h"
#include "drawing/control_glyphs.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"

namespace rg_Korvel_MingLingJi {

namespace {

constexpr plat::COLORREF kFaceBack = 0xFFFFFF;
constexpr plat::COLORREF kFrame = 0xC0C0C0;
constexpr plat::COLORREF kCaptionInk = 0x808080;
constexpr plat::COLORREF kTextInk = 0x000000;
constexpr plat::COLORREF kArrow = 0x606060;

// Fields of one item line; missing fields count as empty.
std::u16string_view FieldOf(std::u16string_view line, int field)
{
    // Skips one bar per earlier field: for "a|b|3", field 2 is "3". A field past the last bar is
    // empty.
    for (int i = 0; i < field; ++i) {
        const size_t bar = line.find(u'|');
        if (bar == std::u16string_view::npos)
            return {};
        line.remove_prefix(bar + 1);
    }
    return line.substr(0, line.find(u'|'));
}

// The decimal number at the start of the field (blanks and a sign allowed); 0 when there is none.
int32_t LeadingNumber(std::u16string_view field)
{
    size_t i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    const bool negative = i < field.size() && field[i] == u'-';
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+'))
        ++i;
    int64_t value = 0;
    // The 64-bit value stops growing once it reaches the 32-bit limit and is then clamped to it.
    // So "  -12x" gives -12, and a run of eleven nines gives -2147483647 when it has a minus sign.
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9' && value < 0x7FFFFFFF; ++i)
        value = value * 10 + (field[i] - u'0');
    value = std::min<int64_t>(value, 0x7FFFFFFF);
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

SnippetList::SnippetList()
{
    SetFont(u"微软雅黑, 11, 0, 0, 0, 0, 0");
    SetBackColor(kFaceBack);
    BindOwnEvents();
}

SnippetList::SnippetList(const SnippetList& other)
    : rg_painter(other),
      CTesEventReceiver(other),
      CurrentIndex(other.CurrentIndex),
      NumberItems(other.NumberItems),
      m_Items(other.m_Items),
      m_Caption(other.m_Caption),
      m_Icons(other.m_Icons)
{
    // The binding refers to this object, so a copy binds its own handler instead of sharing the
    // source's.
    BindOwnEvents();
}

SnippetList& SnippetList::operator=(const SnippetList& other)
{
    if (this == &other)
        return *this;
    rg_painter::operator=(other);
    CurrentIndex = other.CurrentIndex;
    NumberItems = other.NumberItems;
    m_Items = other.m_Items;
    m_Caption = other.m_Caption;
    m_Icons = other.m_Icons;
    return *this;
}

SnippetList::~SnippetList()
{
    UnbindEvents();
    StopListening();
}

void SnippetList::BindOwnEvents()
{
    EventWheel.Bind<&SnippetList::OnWheel>(*this);
}

void SnippetList::SetItemsText(std::u16string_view text)
{
    // Empty text leaves no items; without this early return it would produce one empty item. The
    // face is not redrawn here.
    m_Items.clear();
    CurrentIndex = -1;
    if (text.empty())
        return;
    while (true) {
        // The last line has no "\r\n", so end is npos and substr takes the rest. A trailing "\r\n"
        // therefore adds one more, empty item.
        const size_t end = text.find(u"\r\n");
        const std::u16string_view line = text.substr(0, end);
        Item item;
        item.text.SetText(FieldOf(line, 0));
        // The escape is undone only after the field is cut out, so an escaped bar never splits
        // fields.
        item.text.Replace(u"{124}", u"|");
        item.icon = LeadingNumber(FieldOf(line, 2));
        m_Items.push_back(std::move(item));
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 2);
    }
}

void SnippetList::AddItem(std::u16string_view text, int32_t iconIndex, std::u16string_view)
{
    m_Items.insert(m_Items.begin(), Item{CWString(text), iconIndex});
    Relayout(0);
}

void SnippetList::DeleteItem(int32_t index)
{
    if (!IsValidIndex(index))
        return;
    // CurrentIndex is not adjusted. If it now lies past the end, the face shows no current item.
    m_Items.erase(m_Items.begin() + index);
    Relayout(0);
}

CWString SnippetList::GetItemText(int32_t index) const
{
    return IsValidIndex(index) ? m_Items[static_cast<size_t>(index)].text : CWString();
}

void SnippetList::SetItemText(int32_t index, std::u16string_view text)
{
    if (IsValidIndex(index))
        m_Items[static_cast<size_t>(index)].text.SetText(text);
}

int32_t SnippetList::FindFirstSeparator() const
{
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (m_Items[i].text == kSeparator)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void SnippetList::SelectIndex(int32_t index)
{
    CurrentIndex = IsValidIndex(index) ? index : -1;
    Relayout(0);
}

CWString SnippetList::GetText() const
{
    return GetItemText(CurrentIndex);
}

void SnippetList::SetCaption(std::u16string_view caption)
{
    m_Caption.SetText(caption);
    Relayout(0);
}

int32_t SnippetList::IconSize() const
{
    return ScaleForDpi(16);
}

void SnippetList::SetItemIcon(int32_t resourceId, int32_t index)
{
    CTesMem none;
    m_Icons.SetPicture(index, resourceId, none, IconSize(), IconSize(), 1, 0);
    Relayout(0);
}

int32_t SnippetList::OnWheel(CTesObject*, int32_t steps, int32_t)
{
    if (m_Items.empty() || steps == 0)
        return 0;
    // Away from the user goes up the list.
    const int32_t from = IsValidIndex(CurrentIndex) ? CurrentIndex : (steps > 0 ? ItemCount() : -1);
    // Clamped, so several notches stop at either end: current 2 with 3 steps away gives 0.
    const int32_t to = std::clamp(from - steps, 0, ItemCount() - 1);
    // At an end, a further turn fires nothing.
    if (to == CurrentIndex)
        return 0;
    SelectIndex(to);
    EventSelectionChangedByUser.Fire(this, 0);
    return 0;
}

void SnippetList::AfterCreate(TesCreateRecord& record)
{
    rg_painter::AfterCreate(record);
    Relayout(0);
}

bool SnippetList::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    const bool handled = rg_painter::HandleWindowMessage(message, mark);
    if (mark.IsAlive() && message.message == plat::WM_SIZE)
        Relayout(0);
    return handled;
}

void SnippetList::Relayout(int32_t)
{
    if (!HasWindow())
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // A minimized or not yet sized window has a zero client area, and nothing is drawn.
    if (width <= 0 || height <= 0)
        return;
    Clear();
    DrawFrame(*this, plat::RECT{0, 0, width, height}, kFrame);
    const int32_t pad = ScaleForDpi(5);
    int32_t x = pad;
    if (!m_Caption.IsEmpty()) {
        SetTextColor(kCaptionInk);
        const plat::SIZE extent = TextExtent(m_Caption.View());
        DrawText(3, x, (height - extent.cy) / 2, m_Caption.View());
        x += extent.cx + pad;
    }
    // The arrow strip is square, as wide as the face is high.
    const int32_t arrowWidth = height;
    if (IsValidIndex(CurrentIndex)) {
        const Item& item = m_Items[static_cast<size_t>(CurrentIndex)];
        const auto picture = m_Icons.GetPicture(item.icon);
        if (!picture.IsEmpty()) {
            DrawPicture(*this, picture.GetHandle(), x, (height - picture.GetHeight()) / 2, -1, -1, 0);
            x += picture.GetWidth() + ScaleForDpi(3);
        }
        SetTextColor(kTextInk);
        const plat::SIZE extent = TextExtent(item.text.View());
        DrawText(3, x, (height - extent.cy) / 2, item.text.View());
    }
    // The arrow's strip covers whatever text runs past the face.
    const plat::RECT strip{width - arrowWidth, 1, width - 1, height - 1};
    DrawBox(*this, plat::RECT{strip.left, 0, width, height}, kFrame, kFaceBack);
    DrawArrow(*this, strip, ArrowDirection::Down, kArrow);
}

}  // namespace rg_Korvel_MingLingJi
