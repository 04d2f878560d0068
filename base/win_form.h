// CTesWinForm, the top-level window of the program, and the window-limits record of its size
// limits event.
#pragma once

#include <cstdint>

#include "base/container.h"
#include "base/event_slot.h"

namespace plat {
struct MSG;
}

namespace rg_tessur_MFCJieMian_base {

// The size limits a form's handler may change: the maximised size and position, and the
// smallest and largest size the user can drag the window to.
class rg_ChuangKouWeiZhiXianZhiXinXi : public CTesObject {
    TES_CLASS(rg_ChuangKouWeiZhiXianZhiXinXi, CTesObject, "rg_tessur_MFCJieMian_base::rg_ChuangKouWeiZhiXianZhiXinXi")

    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
    int32_t MaxLeft = 0;
    int32_t MaxTop = 0;
    int32_t MinTrackWidth = 0;
    int32_t MinTrackHeight = 0;
    int32_t MaxTrackWidth = 0;
    int32_t MaxTrackHeight = 0;
};

}  // namespace rg_tessur_MFCJieMian_base

// A top-level window of the class "TesWinForm": a container with a frame, a close that its
// handlers may refuse, activation events and a tooltip control for everything in it.
class CTesWinForm : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(CTesWinForm, rg_ZuJianBuJuQi, "CTesWinForm")

    CTesWinForm() = default;
    CTesWinForm(const CTesWinForm& other);
    CTesWinForm& operator=(const CTesWinForm& other);
    ~CTesWinForm() override;

    // --- events: handlers get (receiver, form, pass-through) and then -----------------------
    TesNotifyEvent EventClosing;         // WM_CLOSE, first: non-zero refuses the close
    TesNotifyEvent EventCloseRequest;    // WM_CLOSE, second, and the session ending: non-zero refuses
    TesNotifyEvent EventFirstActivation; // the first activation of the form's life, before activated
    TesNotifyEvent EventActivated;
    TesNotifyEvent EventDeactivated;
    CTesEventSlot<int32_t> EventMenuSelect;  // item id; 0 when the menu closes, for pop-ups and the system menu
    // The limits before the call (minimum tracking size 1 x 1); non-zero writes them back.
    CTesEventSlot<rg_tessur_MFCJieMian_base::rg_ChuangKouWeiZhiXianZhiXinXi*> EventSizeLimits;
    CTesEventSlot<int32_t> EventTrayIcon;   // 1 left up, 2 left double-click, 3 right up or menu
    // The form shown as a modal dialog has its window. This program shows no form that way (the
    // input box is a non-modal form that its caller waits for, other windows staying enabled),
    // so nothing fires it; the slot keeps the form's event table whole.
    TesNotifyEvent EventDialogReady;

    // --- properties; each change applies the window's style bits --------------------------
    // 0 no frame, 1 sizable, 2 fixed (default), 3 sizable tool window, 4 fixed tool window,
    // 5 sizable with a client edge, 6 fixed with a client edge; other values are clamped.
    int32_t GetBorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int32_t style);
    bool GetControlBox() const { return m_ControlBox; }
    void SetControlBox(bool on);
    bool GetMaxButton() const { return m_MaxButton; }
    void SetMaxButton(bool on);
    bool GetMinButton() const { return m_MinButton; }
    void SetMinButton(bool on);
    // How the form first shows: 0 normal, 1 centred on the work area, 2 minimised, 3 maximised.
    int32_t GetInitialState() const { return m_InitialState; }
    void SetInitialState(int32_t state);
    // Escape posts a close request (default on).
    bool GetCloseOnEscape() const { return m_CloseOnEscape; }
    void SetCloseOnEscape(bool on) { m_CloseOnEscape = on; }
    // The window style bits the properties give (without visibility).
    uint32_t FormStyle() const;
    uint32_t FormExStyle() const;

    // --- window -----------------------------------------------------------------------------
    // Creates the form's window, owned by `owner`'s window when given, at (left, top) on the
    // screen (kTesDefault: a position the system picks) with that window size (kTesDefault: the
    // default client size grown by the frame). The layout runs inside (create children, then
    // the ready event); the form shows afterwards unless it was hidden, in its initial state.
    bool Create(CTesWinForm* owner = nullptr, int32_t left = kTesDefault, int32_t top = kTesDefault,
                int32_t width = kTesDefault, int32_t height = kTesDefault);
    // Creates the form at the system's default position with its default client size and makes
    // it the application's main window: 1 on success, 0 when the window was not created.
    static int32_t CreateMainWindow(CTesWinForm& form);
    // Asks the form to close, as its close button does (the handlers may refuse).
    void Close();
    // Shows the form (the first time in its initial state) or hides it.
    void SetVisible(bool visible) override;

    // The container's settings and, from a form, its frame, boxes, initial state and Escape
    // handling.
    void TakeSettings(const CTesWinControl& other) override;

    plat::HWND GetFormTooltip() override;
    void OnWindowGone(plat::HWND window) override;

    // The keyboard filter: offered every key and mouse message meant for the form or anything
    // in it before it is dispatched. Returns 1 to let the message go on, 0 to take it. Escape
    // posts a close request (when on); Tab and Shift+Tab move the focus between the windows
    // with a tab stop.
    virtual int32_t FilterKeyboardMessage(plat::MSG& message);

protected:
    std::u16string_view WindowClassName() const override { return kTesFormClass; }
    void FillCreateRecord(TesCreateRecord& record) override;
    void AfterCreate(TesCreateRecord& record) override;
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    // The frame, the boxes, the initial state and the Escape handling; no style is applied.
    void CopyFormProperties(const CTesWinForm& other);
    void ApplyStyles();
    bool HandleClose(const TesWindowMessage& message, LifeMark& mark);
    void HandleActivate(const TesWindowMessage& message, LifeMark& mark);
    bool HandleSizeLimits(TesWindowMessage& message);
    bool MoveTabFocus(bool backwards);

    int32_t m_BorderStyle = 2;
    bool m_ControlBox = true;
    bool m_MaxButton = false;
    bool m_MinButton = true;
    int32_t m_InitialState = 0;
    bool m_CloseOnEscape = true;
    bool m_FirstActivated = false;
    bool m_InActivation = false;
    bool m_ShownOnce = false;
    plat::HWND m_Tooltip = nullptr;
};
