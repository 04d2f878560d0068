// The container bases: CTesWinContainer and the component layouter rg_ZuJianBuJuQi, on which
// every composite component stands.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "base/win_control.h"

// A control that holds child controls in its window.
class CTesWinContainer : public CTesWinControl {
    TES_CLASS(CTesWinContainer, CTesWinControl, "CTesWinContainer")

protected:
    bool IsContainer() const override { return true; }
};

namespace rg_tessur_MFCJieMian_base {

// The base of every composite component: a child window of the class "TesContainer" that makes
// its children when its window is created and reports what happens to its window. It is also
// a receiver: a component binds its children's events to its own handlers.
//
// A component overrides DefaultWidth and DefaultHeight, and CreateChildren, which makes the
// children in its window and then calls BindEvents. A derived class whose handlers use its own
// members calls UnbindEvents() and StopListening() first in its destructor.
class rg_ZuJianBuJuQi : public CTesWinContainer, public CTesEventReceiver {
    TES_CLASS(rg_ZuJianBuJuQi, CTesWinContainer, "rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi")

    rg_ZuJianBuJuQi() = default;
    rg_ZuJianBuJuQi(const rg_ZuJianBuJuQi& other) = default;
    rg_ZuJianBuJuQi& operator=(const rg_ZuJianBuJuQi& other) = default;
    ~rg_ZuJianBuJuQi() override;

    // Container events; handlers get (receiver, container, pass-through) and their results are
    // ignored, except for the command.
    TesNotifyEvent EventReady;      // WM_CREATE, after CreateChildren: the children exist
    TesNotifyEvent EventDestroyed;  // WM_DESTROY
    TesNotifyEvent EventMoved;      // WM_MOVE
    TesNotifyEvent EventSized;      // WM_SIZE
    TesNotifyEvent EventShown;      // WM_SHOWWINDOW, being shown
    TesNotifyEvent EventHidden;     // WM_SHOWWINDOW, being hidden
    CTesEventSlot<int32_t> EventCommand;  // WM_COMMAND of a menu or accelerator: the command id;
                                          // non-zero marks it handled
    TesNotifyEvent EventSpare;      // kept for the component's own use; no message fires it

    // The colour that fills the client area (0xFF000000: the system's button face).
    plat::COLORREF GetBackColor() const { return m_BackColor; }
    void SetBackColor(plat::COLORREF color);

    // Makes a component the listener of its window's messages, so that they reach its events.
    using CTesWinControl::ListenToWindow;
    static void ListenToWindow(CTesWinControl& component) { component.ListenToWindow(); }

    // The control's settings and, from a container, its background colour.
    void TakeSettings(const CTesWinControl& other) override;

    // Makes the children (runs when the window is created, before the ready event).
    virtual void CreateChildren() {}
    // Binds the children's events to this component's handlers.
    virtual void BindEvents() {}
    // Measures from this component's own windows what it draws with (font line heights, caption
    // and row sizes, rendered pictures, scroll ranges, the rows and columns in sight), then lays
    // out and repaints. The window's creation and an assignment both call it, after the settings
    // are taken, so that a copy never takes such a measure from another component; an assignment
    // calls it with the message pump paused (MessagePumpPause), so that no input runs in the
    // middle of the copy. Does nothing without a window.
    virtual void MeasureOwnWindows() {}

protected:
    std::u16string_view WindowClassName() const override { return kTesContainerClass; }
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    plat::COLORREF m_BackColor = 0xFF000000;
};

}  // namespace rg_tessur_MFCJieMian_base
