// The input box's snippet list: the few drop-down operations the box uses (items from item-list
// text, insertion at the top, separators, the current item and its text) on a one-line face that
// shows the caption and the current item and steps through the items with the wheel.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/painter.h"
#include "base/wstring.h"
#include "drawing/picture_group.h"

namespace rg_Korvel_MingLingJi {

// The operations and fields carry the drop-down box's names, so that the input box reads the
// same over either. A separator item has the text "[-]".
class SnippetList : public rg_tessur_MFCJieMian_base::rg_painter, public CTesEventReceiver {
    TES_CLASS(SnippetList, rg_painter, "rg_Korvel_MingLingJi::SnippetList")

    static constexpr std::u16string_view kSeparator = u"[-]";

    SnippetList();
    SnippetList(const SnippetList& other);
    SnippetList& operator=(const SnippetList& other);
    ~SnippetList() override;

    // The user changed the current item (a wheel step over the face). Handlers get (receiver,
    // list, pass-through); the result is ignored.
    TesNotifyEvent EventSelectionChangedByUser;

    // Replaces every item: one per "\r\n" line, fields separated by "|" (text, value, icon);
    // "{124}" in the text stands for "|"; an empty icon field gives icon 0. No current item.
    void SetItemsText(std::u16string_view text);
    // Inserts an item before all others; CurrentIndex keeps its number. The value text is not
    // kept: nothing here reads it.
    void AddItem(std::u16string_view text, int32_t iconIndex, std::u16string_view valueText);
    // Removes the item at the index; an index outside the list does nothing.
    void DeleteItem(int32_t index);
    // The item's text; empty outside the list.
    CWString GetItemText(int32_t index) const;
    // Changes the item's text, keeping its icon; an index outside the list does nothing.
    void SetItemText(int32_t index, std::u16string_view text);
    // The index of the first separator item; -1 when there is none.
    int32_t FindFirstSeparator() const;
    // Makes the item current; an index outside the list leaves none. Fires nothing.
    void SelectIndex(int32_t index);
    // The current item's text; empty when there is none.
    CWString GetText() const;
    int32_t ItemCount() const { return static_cast<int32_t>(m_Items.size()); }

    void SetCaption(std::u16string_view caption);
    const CWString& GetCaption() const { return m_Caption; }
    // Icon `index` from the SVG of RCDATA resource `resourceId`, a line high.
    void SetItemIcon(int32_t resourceId, int32_t index);
    // Draws the face again (the flag is ignored).
    void Relayout(int32_t flag);

    int32_t CurrentIndex = -1;  // outside 0 .. count - 1: no current item
    int32_t NumberItems = 0;    // kept for the box; a one-line face shows no numbers

protected:
    void AfterCreate(TesCreateRecord& record) override;
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    struct Item {
        CWString text;
        int32_t icon = 0;
    };

    void BindOwnEvents();
    int32_t OnWheel(CTesObject* source, int32_t steps, int32_t modifiers);
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < ItemCount(); }
    int32_t IconSize() const;

    std::vector<Item> m_Items;
    CWString m_Caption;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelTuPianZu m_Icons;
};

}  // namespace rg_Korvel_MingLingJi
