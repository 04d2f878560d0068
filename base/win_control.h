// CTesWinControl, the base of every window component: its shared window data, its properties,
// its creation and the table that turns window messages into its events.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/event_slot.h"
#include "base/message_pump.h"
#include "base/ref_object.h"
#include "base/window_procedure.h"
#include "base/wstring.h"
#include "platform/window/types.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

class CTesWinControl;

// Events of every control. Handlers get (receiver, source, pass-through integer) and then:
using TesNotifyEvent = CTesEventSlot<>;                            // nothing
using TesMouseEvent = CTesEventSlot<int32_t, int32_t, int32_t>;    // x, y, modifier flags
using TesKeyEvent = CTesEventSlot<int32_t, int32_t>;               // key code, modifier flags
using TesWheelEvent = CTesEventSlot<int32_t, int32_t>;             // steps, modifier flags
using TesCharEvent = CTesEventSlot<int32_t>;                       // character code
using TesRawMessageEvent =                                         // window, message, words, record
    CTesEventSlot<plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM, TesWindowMessage*>;
using TesCreatedEvent = CTesEventSlot<CTesWinControl*, int64_t>;   // parent control, creation tag
using TesFilesDroppedEvent = CTesEventSlot<const rg_tessur_base::rg_WenBenShuZuLei&>;  // paths

// The window data that copies of a control share: what the window is created with, and the
// native window itself. The last holder destroys the window and the font.
class CMfcWndObject : public CRefObject {
public:
    static constexpr uint32_t kDefaultStyle = 0x14000000;  // visible, clipping its siblings

    ~CMfcWndObject() override;

    CWString caption;
    uint32_t style = kDefaultStyle;
    uint32_t exStyle = 0;
    plat::HCURSOR cursor = nullptr;
    plat::HFONT font = nullptr;
    plat::HWND window = nullptr;
    // Position and size kept while there is no window (left, top, width, height).
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What a control's window is created from.
struct TesCreateRecord {
    std::u16string className;
    CWString caption;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    plat::HWND parentWindow = nullptr;
    CTesWinControl* parent = nullptr;
    intptr_t id = 0;
    int64_t tag = 0;  // the window's integer tag: the control's object tag
};

// Asks for a component's default size (CreateIn) or keeps a left or top (Move).
inline constexpr int32_t kTesDefault = static_cast<int32_t>(0x80000000u);

// The base of the window components. Copies share the window data (CTesRefObject); events are
// not copied. Two controls are equal only when they are the same object. While a control is
// its window's listener, the window's messages come to OnWindowMessage, which fires the raw
// message event first and then the event of the message.
class CTesWinControl : public CTesRefObject, public CTesWindowListener {
    TES_CLASS(CTesWinControl, CTesRefObject, "CTesWinControl")

    CTesWinControl();
    CTesWinControl(const CTesWinControl& other);
    CTesWinControl& operator=(const CTesWinControl& other);
    ~CTesWinControl() override;

    bool Equals(const CTesObject& other) const override { return this == &other; }

    // --- window -------------------------------------------------------------------------
    // The native window; null without one.
    plat::HWND GetWindow() const;
    bool HasWindow() const { return GetWindow() != nullptr; }
    // Creates the window as a child of `parent`'s window at (left, top) of its client area. A
    // width or height of kTesDefault asks for the component's default client size, grown to the
    // window size of its style. False when the parent has no window, this control has one
    // already, or the creation failed.
    bool CreateIn(CTesWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height, intptr_t id = 0);
    // Destroys the window (the control stays, without window).
    void DestroyWindow();

    // Makes this control its window's listener, so that the window's messages reach its events;
    // binders call it after binding. Stopping undoes it (only when this control is the listener).
    void ListenToWindow();
    void StopListening();
    bool IsListening() const;

    // --- properties (without a window they keep the value for the creation) --------------
    CWString GetText() const;
    // Sets the window text; a control that is not a container is repainted.
    void SetText(std::u16string_view text);
    // The font text: face, size in points, bold, italic, underline, strikeout, angle, joined by
    // ", "; see SetFont.
    const CWString& GetFontText() const { return m_FontText; }
    // Makes a font from the text (face at most 31 characters; points to pixels at the screen's
    // DPI; bold, italic, underline and strikeout only by "1"; angle in tenths of a degree modulo
    // 3600) and gives it to the window; the previous font is deleted.
    void SetFont(std::u16string_view fontText);
    plat::HFONT GetFontHandle() const;

    // Geometry: left and top relative to the parent's client area, width and height of the window
    // rectangle, the client size.
    int32_t GetLeft() const;
    int32_t GetTop() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetClientWidth() const;
    int32_t GetClientHeight() const;
    void SetLeft(int32_t left) { Move(left, kTesDefault, -1, -1); }
    void SetTop(int32_t top) { Move(kTesDefault, top, -1, -1); }
    void SetWidth(int32_t width) { Move(kTesDefault, kTesDefault, width, -1); }
    void SetHeight(int32_t height) { Move(kTesDefault, kTesDefault, -1, height); }
    // kTesDefault keeps the left or top, -1 the width or height; nothing happens when the
    // rectangle stays the same.
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);

    bool IsVisible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetTabStop(bool tabStop);
    // Top of the sibling order, without moving, sizing or activating.
    void BringToTop();
    // A system cursor by id (IDC_ value; 0 for none), shown at once when the mouse is over the
    // control.
    void SetCursor(int cursorId);
    // The tip shown while the mouse rests on the control, kept in the tooltip of the nearest
    // enclosing form; an empty text removes it.
    void SetTooltip(std::u16string_view text);
    const CWString& GetTooltip() const { return m_Tooltip; }
    // Lets files dropped from the desktop reach the window (WM_DROPFILES). Without a window it
    // does nothing.
    void AcceptDroppedFiles();

    // The control listening to a window (null for none).
    static CTesWinControl* FromWindow(plat::HWND window);

    // Takes the other control's settings, as a description of it: the base words, the spare
    // text, the text, font, tooltip and cursor and, while this control has no window, the style
    // bits and rectangle to create it with. No window is shared: a control that has one keeps
    // it, with its place and visibility, which its parent's layout or its user gave it. Events
    // stay this control's own. Controls of a kind with settings of their own take those too,
    // from a control of that kind. Composite components copy themselves this way, children
    // included; one that has windows lays out its own children.
    virtual void TakeSettings(const CTesWinControl& other);

    // --- events, in the order of the table ----------------------------------------------
    // A text the control keeps, copies and compares with its properties and never shows.
    CWString SpareText;

    TesMouseEvent EventLeftDown;       // result non-zero: consumed
    TesMouseEvent EventLeftUp;
    TesMouseEvent EventLeftDoubleClick;
    TesMouseEvent EventRightDown;
    TesMouseEvent EventRightUp;
    TesMouseEvent EventMiddleDown;
    TesMouseEvent EventMiddleUp;
    TesMouseEvent EventMouseMove;
    TesWheelEvent EventWheel;          // steps: delta / 120, positive away from the user
    TesKeyEvent EventKeyDown;
    TesKeyEvent EventKeyUp;
    TesNotifyEvent EventFocusGained;
    TesNotifyEvent EventFocusLost;
    TesCharEvent EventChar;            // negative: swallowed; positive: replaces the character
    TesRawMessageEvent EventRawMessage;  // every message first; non-zero: consumed, nothing else runs
    TesCreatedEvent EventCreated;      // after the window is made, when the parent has a window
    TesFilesDroppedEvent EventFilesDropped;  // the result is ignored; the message goes on

    // --- the window listener ------------------------------------------------------------
    bool OnWindowMessage(TesWindowMessage& message) override;
    void OnWindowAttached(plat::HWND window) override;
    void OnWindowGone(plat::HWND window) override;

    // Default client size of the component (kTesDefault in CreateIn); 0 in the base.
    virtual int32_t DefaultWidth() const { return 0; }
    virtual int32_t DefaultHeight() const { return 0; }
    // The tooltip control of a form (made on first use); null for other controls.
    virtual plat::HWND GetFormTooltip() { return nullptr; }
    // Colours of a child label or edit box, asked by the parent's WM_CTLCOLOR message: true
    // with a brush in *brush when this control chooses them.
    virtual bool ChooseColors(plat::UINT message, plat::HDC dc, plat::LRESULT* brush);

protected:
    // Marks a control's message handling on the stack, to tell whether a handler destroyed the
    // control: after an event has fired, a dead mark means nothing of the control may be touched.
    class LifeMark {
    public:
        explicit LifeMark(CTesWinControl& control);
        ~LifeMark();
        LifeMark(const LifeMark&) = delete;
        LifeMark& operator=(const LifeMark&) = delete;
        bool IsAlive() const { return m_Control != nullptr; }

    private:
        friend class CTesWinControl;
        CTesWinControl* m_Control;
        LifeMark* m_Next;
    };

    CMfcWndObject& Data() const { return *static_cast<CMfcWndObject*>(GetData()); }

    // The creation steps: fill the record (class, caption, style, font), adjust the size, make
    // the window, set it up afterwards (font, style, created event).
    virtual void FillCreateRecord(TesCreateRecord& record);
    virtual void AdjustCreateSize(TesCreateRecord& record);
    virtual plat::HWND CreateNativeWindow(TesCreateRecord& record);
    virtual void AfterCreate(TesCreateRecord& record);
    // Runs the creation steps for a record whose parent and rectangle are set.
    bool CreateFromRecord(TesCreateRecord& record);

    // The window class of the control's window.
    virtual std::u16string_view WindowClassName() const { return kTesContainerClass; }
    // Containers are not repainted when their text changes.
    virtual bool IsContainer() const { return false; }

    // The message table, after the raw message event; true when the message is consumed.
    // Derived controls handle their own messages and pass the others on.
    virtual bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark);

private:
    void ApplyFont();
    void ApplyTooltip();
    bool HandleDroppedFiles(const TesWindowMessage& message);

    CWString m_FontText{u", 9, 0, 0, 0, 0, 0"};
    CWString m_Tooltip;
    LifeMark* m_LifeMarks = nullptr;
};

// Assignment onto a window control: the shared body, with the message pump paused, so that a
// control that lays out and paints what it took never runs waiting input, timers or dropped
// files in the middle of its copy; they run after it.
template <class T>
    requires std::derived_from<T, CTesWinControl>
int TesAssign(T& target, const CTesObject& source)
{
    const MessagePumpPause pause;
    return TesAssignContent(target, source);
}
