// rg_edit_box and rg_label: the system's single-line edit box and text label as window components.
#pragma once

#include <cstdint>

#include "base/win_control.h"

namespace rg_tessur_MFCJieMian_base {

// Makes the window of a control whose class is one of the system's (edit box, label, rich edit
// box) and puts it under the program's procedure, the control listening. Null on failure.
plat::HWND CreateSystemControl(CTesWinControl& control, const TesCreateRecord& record);

// An edit box (the system's "Edit" class) with the control events: one line, or several with
// SetMultiLine. Its colours are the system's until SetBackColor or SetTextColor gives its own.
class rg_edit_box : public CTesWinControl {
    TES_CLASS(rg_edit_box, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_edit_box")

    rg_edit_box();
    rg_edit_box(const rg_edit_box& other);
    rg_edit_box& operator=(const rg_edit_box& other);
    ~rg_edit_box() override;

    // Several lines that wrap at the box's width and scroll down, or one line that scrolls
    // sideways; applied when the window is created.
    void SetMultiLine(bool multiLine);
    bool IsMultiLine() const;
    // No border and no client, static or modal-frame edge, now and at creation.
    void RemoveFrame();
    // 0xFF000000: the system's button face (background) and window text (text).
    void SetBackColor(plat::COLORREF color);
    void SetTextColor(plat::COLORREF color);
    bool ChooseColors(plat::UINT message, plat::HDC dc, plat::LRESULT* brush) override;
    // The control's settings and, from an edit box, its colours.
    void TakeSettings(const CTesWinControl& other) override;

    // Selects the whole text (EM_SETSEL 0, -1).
    void SelectAll();
    // Scrolls the caret into view (EM_SCROLLCARET).
    void ScrollToCaret();
    // Gives the box the keyboard focus.
    void Focus();

protected:
    std::u16string_view WindowClassName() const override { return u"Edit"; }
    plat::HWND CreateNativeWindow(TesCreateRecord& record) override;

private:
    void Repaint();

    bool m_OwnColors = false;
    plat::COLORREF m_BackColor = 0xFF000000;
    plat::COLORREF m_TextColor = 0xFF000000;
    plat::HBRUSH m_Brush = nullptr;
    plat::COLORREF m_BrushColor = 0;
};

// A text label (the system's "Static" class) with its own colours and border.
class rg_label : public CTesWinControl {
    TES_CLASS(rg_label, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_label")

    rg_label() = default;
    rg_label(const rg_label& other);
    rg_label& operator=(const rg_label& other);
    ~rg_label() override;

    // 0xFF000000: the system's button face (background) and window text (text).
    plat::COLORREF GetBackColor() const { return m_BackColor; }
    void SetBackColor(plat::COLORREF color);
    plat::COLORREF GetTextColor() const { return m_TextColor; }
    void SetTextColor(plat::COLORREF color);
    // 0 none, 1 a one-pixel border, 2 a static edge only (the border removed).
    int32_t GetBorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int32_t style);

    bool ChooseColors(plat::UINT message, plat::HDC dc, plat::LRESULT* brush) override;
    // The control's settings and, from a label, its colours and border.
    void TakeSettings(const CTesWinControl& other) override;

protected:
    std::u16string_view WindowClassName() const override { return u"Static"; }
    void FillCreateRecord(TesCreateRecord& record) override;
    plat::HWND CreateNativeWindow(TesCreateRecord& record) override;

private:
    void ApplyBorder();
    void Repaint();

    plat::COLORREF m_BackColor = 0xFF000000;
    plat::COLORREF m_TextColor = 0xFF000000;
    int32_t m_BorderStyle = 0;
    plat::HBRUSH m_Brush = nullptr;
    plat::COLORREF m_BrushColor = 0;
};

}  // namespace rg_tessur_MFCJieMian_base
