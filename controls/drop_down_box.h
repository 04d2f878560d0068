// rg_KorvelZuGeKuang1, the owner-drawn drop-down box: a one-line face (caption, icon, edit field or
// the current item, a three-square handle) whose list of items opens inside the box's own window,
// which grows below or above the face to hold it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/painter.h"
#include "base/timer_component.h"
#include "base/wstring.h"
#include "controls/drop_down_item.h"
#include "drawing/font_descriptor.h"
#include "drawing/picture_group.h"
#include "drawing/scroll_bar.h"
#include "foundation/hover_tracker.h"
#include "foundation/queue.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// What a drop-down box shows and knows of its list. Users write these fields directly and then
// call Relayout; copies of a box take them all.
struct DropDownFields {
    int32_t ExtraNumber = 0;
    int32_t IconDrawWidth = 0;       // 0: the picture's own size
    int32_t IconDrawHeight = 0;
    CWString Caption;
    int32_t CaptionWidth = 0;
    int32_t CaptionHeight = 0;
    int32_t ColourMode = 0;          // above 0: the items are colour swatches
    int32_t CurrentColour = 0;
    std::vector<rg_KorvelXiangMu> Items;
    rg_KorvelTuPianZu Icons;
    int32_t ClosedHeight = 0;        // the face's height
    int32_t LineHeight = 0;
    int32_t RedrawEnabled = 1;
    int32_t WasShown = 0;
    rg_Korvel_MingLingJi::rg_KorvelZiTiLei1 BoxFont;
    int32_t UrlMode = 0;             // 1, 2: a right-click opens the current item as an address
    CWString HintText;
    CWString FontText;
    int32_t NumberItems = 0;
    int32_t DefaultIconZero = 1;
    int32_t FixedIconHeight = 0;
    int32_t FixedIconWidth = 0;
    int32_t PendingIndex = 0;
    CWString FieldSeparator{u"|"};
int32_t CurrentIndex = -1;
int32_t RequestedIndex = -1;
int32_t ListOpen = 0;
int32_t Spacing = 5;
plat::COLORREF BorderColour = 0xAD9EB1;
plat::COLORREF HotBorderColour = 0xFF8800;
plat::COLORREF BackColour = 0xECECEC;
int32_t PointerInside = 0;
int32_t HandleHot = 0;
int32_t DrawX = 0;
int32_t DrawY = 0;
int32_t AppliedOpenState = 0;
int32_t TopIndex = 0;
std::vector<CWString> ValueTexts;
int32_t ZeroPadNumbers = 1;
int32_t OpensUpward = 0;
int32_t ListHeight = 0;
// Its event asks the box for a relayout; nothing puts anything into it.
rg_Korvel_MingLingJi::rg_KorvelDuiLieLei RequestQueue;
plat::COLORREF CaptionColour = 0xC06000;
CWString SavedHint;
int32_t FaceColourEvent = 0;
int32_t NumberedCount = 0;
int32_t NoHandle = 0;
int32_t OwnResize = 0;
int32_t LastHoverIndex = -1;
int32_t HoverIndex = -1;
plat::RECT SavedRect{};
int32_t Mode = 2;
int32_t GreyAllItems = 0;
int32_t OnOpenScroll = 1;        // 1 scroll to the current item, 2 to the top
int32_t PressedInside = 0;
int32_t ClickArmed = 0;
int32_t OpenWhenEmpty = 0;
int32_t RefocusAfterClose = 0;
};

// Two modes: 1, an editable text with a list of suggestions; 2, a list the user can only pick
// from. Users write the public fields and then call Relayout. Nothing is laid out or drawn before
// the first shown event. Every picture (face and list) is composed on the hidden Board and copied
// to the visible Face in one step.
//
// A handler may destroy the box from inside any of its events; nothing of it is touched afterwards.
class rg_KorvelZuGeKuang1 : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi, public DropDownFields {
    TES_CLASS(rg_KorvelZuGeKuang1, rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi,
              "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1")

    static constexpr intptr_t kEditFieldId = 101;
    static constexpr intptr_t kBoardId = 102;
    static constexpr intptr_t kFaceId = 103;
    static constexpr intptr_t kPollTimerId = 104;
    static constexpr intptr_t kScrollBarId = 0xFFFF;
    static constexpr int32_t kPollPeriod = 50;
    static constexpr int32_t kScrollBarWidth = 17;  // design pixels

    rg_KorvelZuGeKuang1();
    // Copies take the container's settings, every field, the children's properties, the items
    // and icons; not the windows (a copy has none, assignment keeps the box's own), the state of
    // the open list (a copy's list is closed; assignment keeps the box's own), the list scroll
    // bar, the pointer tracking or the events. A box that has windows keeps its own window state
    // (see OwnWindowState) and measures what it draws with from its own windows again.
    rg_KorvelZuGeKuang1(const rg_KorvelZuGeKuang1& other);
    rg_KorvelZuGeKuang1& operator=(const rg_KorvelZuGeKuang1& other);
    ~rg_KorvelZuGeKuang1() override;
    // Every field and the children's properties; not the container's settings.
    void CopyFrom(const rg_KorvelZuGeKuang1& other);
    // The container's settings, then CopyFrom from a box.
    void TakeSettings(const CTesWinControl& other) override;

    // The stream form: the container's, then every field in the order of DropDownFields with
    // the children, the hover tracker and the list scroll bar's address at their places, and the
    // parent and host window handles last; integers 32-bit little-endian, the address and the
    // handles 64-bit, lists as a count and their elements. A loaded box keeps its own scroll bar
    // and handles, and the state of its own list: the list of a box loaded before its window is
    // made starts closed, whatever the form says. A box with windows keeps its own window state
    // and measures again, as after a copy.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // round(636 × scale) × round(223 × scale).
    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;
    // The fonts of the board and the edit field from FontText, then LineHeight, the caption's
    // size, the icons rendered at the line height, and ClosedHeight (the face's height in the
    // box's window, whether its list is open or not); then a relayout. Creation and every copy or
    // load onto a box with windows call it; nothing without a window.
    void MeasureOwnWindows() override;

    // --- items and state ---------------------------------------------------------------------
    void SetCaption(std::u16string_view text);
    // The face's tooltip: the text, then the URL and colour hints when those modes are on.
    void SetHintText(std::u16string_view text);
    // Replaces every item from an item-list text: one item per "\r\n" line, its fields text,
    // value, icon, extra and state cut at FieldSeparator. Lines joined by LF alone pair up as
    // text and value. A first line "{参数分隔符}" + separator declares the separator. No relayout.
    void SetItemsText(std::u16string_view text);
    // Inserts an item before all others; CurrentIndex keeps its number.
    void AddItem(std::u16string_view text, int32_t iconIndex, std::u16string_view valueText);
    // An index outside the list is refused.
    void DeleteItem(int32_t index);
    CWString GetItemText(int32_t index) const;
    int32_t GetItemValue(int32_t index) const;
    int32_t FindFirstSeparator() const;
    int32_t ItemCount() const { return static_cast<int32_t>(Items.size()); }
    // Makes the item current, fires ItemSelected and (unless its handler returns non-zero) puts
    // the item's text into the edit field; an index outside the list empties the edit field.
    void SelectIndex(int32_t index);
    // Colour mode: the first item from 1 on with this value, else item 0, becomes current.
    void SelectByValue(int32_t value);
    // The first item with this text becomes current (none when there is none); the edit text := text.
    void SetText(std::u16string_view text);
    // Mode 2: the current item's text; otherwise the edit field's.
    CWString GetText() const;
    // The picture of the RCDATA resource at the index of the icon group.
    void SetItemIcon(int32_t resourceId, int32_t index);
    // Lays the box out and paints it (the flag is ignored).
    void Relayout(int32_t flag = 0);
    // CaptionWidth := the caption's width in FontText (0 for none), CaptionHeight := 0; with a
    // multi-line edit field, the widest of the caption's lines and the sum of their heights.
    void MeasureCaption();

    // --- list ----------------------------------------------------------------------------------
    int32_t RowHeight() const;
    int32_t VisibleRowCount() const;
    int32_t HandleLeft() const;
    // Opens a closed list; closes an open one, choosing the row under the pointer.
    void ToggleList();
    // The list's height and direction for a box whose top is at `top`; returns ListHeight.
    int32_t PlacePopup(int32_t top);
    // The list scroll bar, made on the first call.
    rg_KorvelGunDongTiao1& GetScrollBar();
    bool HasScrollBar() const { return m_ScrollBar != nullptr; }

    // --- children ------------------------------------------------------------------------------
    rg_tessur_MFCJieMian_base::rg_edit_box EditField;
    rg_tessur_MFCJieMian_base::rg_painter Board;
    rg_tessur_MFCJieMian_base::rg_painter Face;
    rg_tessur_MFCJieMian_base::rg_timer PollTimer;
    rg_Korvel_MingLingJi::rg_KorvelYiRuYiChuShiJianLei HoverTracker;

    plat::HWND ParentWindow = nullptr;
    plat::HWND HostWindow = nullptr;  // the top-level ancestor when it is not the parent

    // --- events (after receiver, the box and the pass-through integer) ---------------------------
    TesNotifyEvent SelectionChanged;           // 1: a wheel step or a list pick outside mode 1
    TesNotifyEvent TextEdited;                 // 2: the edit field's content changed (mode 1)
    TesNotifyEvent BeforeOpen;                 // 3: non-zero keeps the list closed
    TesNotifyEvent ListClosed;                 // 4: a list lifted into the host window closed
    TesKeyEvent EditKeyDown;                   // 5
    TesKeyEvent EditKeyUp;                     // 6
    CTesEventSlot<int32_t> FaceTextColour;     // 7: the colour about to be used -> the colour to use
    TesMouseEvent PointerMoved;                // 8
    TesMouseEvent LeftDown;                    // 9
    TesNotifyEvent TextAreaReleased;           // 10: 1 keeps the list closed
    TesNotifyEvent ItemChosen;                 // 11: a list pick in mode 1
    CTesEventSlot<const CWString&> ItemSelected;  // 12: non-zero keeps the edit text
    TesNotifyEvent ColourChanged;              // 13
    TesNotifyEvent RightClicked;               // 14
    TesNotifyEvent DoubleClicked;              // 15

private:
    // Where the open list stands in the box's window. It describes that window, not a setting:
    // forms and other boxes never bring one.
    struct ListPlacement {
        int32_t listOpen = 0;
        int32_t appliedOpenState = 0;
        int32_t opensUpward = 0;
        int32_t listHeight = 0;
        plat::RECT savedRect{};
    };
    // The box's own placement; a closed list for a box without a window.
    ListPlacement OwnListPlacement() const;
    void SetListPlacement(const ListPlacement& placement);

    // What a box with windows keeps of its own when it takes another's settings or a stored form:
    // where its list stands and how far it is scrolled, whether it was shown and redraws, the
    // pointer, press and focus state (MeasureOwnWindows then takes the measures of its windows
    // again), and how its children's windows were set up (the painters keep pictures; the poll
    // timer runs while its own list waits for a click elsewhere).
    struct OwnWindowState {
        ListPlacement list;
        DropDownFields fields;
        int32_t pollPeriod = 0;
        bool boardRedraws = true;
        bool faceRedraws = true;
    };
    OwnWindowState SaveOwnWindowState() const;
    // Puts the kept state back and measures again; for a box without a window, only the closed
    // list of a box whose window is still to be made.
    void RestoreOwnWindowState(const OwnWindowState& own);

    // Reads or writes the stream form, by the kind of stream.
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    // The face content drawn for an empty list: no text, never a separator.
    static const rg_KorvelXiangMu& Placeholder();

    bool IsValidIndex(int32_t index) const { return index >= 0 && index < ItemCount(); }
    int32_t SpacingPixels() const;
    int32_t ScrollBarShownWidth() const;
    void ParseItemsText(std::u16string_view text);
    void SetEditText(std::u16string_view text);
    void ApplyListState();
    void ApplyBoardFont(bool bold);
    void PaintList();
    void PaintFace(int32_t textLeft);
    void DrawItem(const rg_KorvelXiangMu& item, int32_t height, bool hovered, bool selected, bool textHidden,
                  int32_t rightMargin, bool withCaption, int32_t number);
    void DrawItemText(const rg_KorvelXiangMu& item, int32_t height, bool hovered, bool withCaption, int32_t number);
    void DrawSwatch(const rg_KorvelXiangMu& item, int32_t height, bool hovered, int32_t rightMargin);
    void UpdateRowTooltip(const rg_KorvelXiangMu& item, bool hovered);
    // Closing with the row under the pointer; false when a handler destroyed the box.
    bool ChooseHoveredRow();
    // Closes an open list as a release on it would (choosing the row under the pointer); false
    // when a handler destroyed the box.
    bool CloseOpenList();
    void OpenList();
    void ScrollTo(int32_t position);
    void OpenCurrentItemAsUrl();

    int32_t OnSized(CTesObject* source);
    int32_t OnShown(CTesObject* source);
    int32_t OnCreated(CTesObject* source, CTesWinControl* parent, int64_t tag);
    int32_t OnRawMessage(CTesObject* source, plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                         plat::LPARAM lParam, TesWindowMessage* record);
    // Presses and releases on the edit field and the list scroll bar.
    int32_t OnChildPressed(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnChildReleased(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnEditKeyDown(CTesObject* source, int32_t key, int32_t keys);
    int32_t OnEditKeyUp(CTesObject* source, int32_t key, int32_t keys);
    int32_t OnPointerMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnLeftDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnLeftUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnFocusGained(CTesObject* source);
    int32_t OnFocusLost(CTesObject* source);
    int32_t OnRightUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnPointerLeft(CTesObject* source, CTesWinControl* component, CTesWinControl* same, int32_t extra);
    int32_t OnPollTick(CTesObject* source);
    int32_t OnScrollPosition(CTesObject* source, int32_t position);
    int32_t OnRelayoutRequested(CTesObject* source);
    void OnWheel(int32_t delta);

    std::unique_ptr<rg_KorvelGunDongTiao1> m_ScrollBar;
    CWString m_BoardFontText;  // the font text the board has now
    int32_t m_TextLeft = 0;    // where the text area begins (the edit field's left less one)
    int32_t m_Relayouting = 0; // guards against a layout started by a layout's own resize
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
