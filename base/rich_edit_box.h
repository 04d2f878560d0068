// rg_ChaoJiBianJiKuang: the super edit box, a rich edit box (the system's "RichEdit50W" class)
// as a window component, one-line or multi-line, with its own background colour.
#pragma once

#include <cstdint>

#include "base/win_control.h"

namespace rg_tessur_MFCJieMian_base {

class rg_ChaoJiBianJiKuang : public CTesWinControl {
    TES_CLASS(rg_ChaoJiBianJiKuang, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_ChaoJiBianJiKuang")

    rg_ChaoJiBianJiKuang();

    // Window styles, applied when the window is created: multi-line (with a vertical scroll bar,
    // Enter starting a new line), word wrap (off: lines scroll sideways under a horizontal scroll
    // bar), and the selection kept visible while the box has no focus.
    void SetMultiLine(bool multiLine);
    bool IsMultiLine() const;
    void SetWordWrap(bool wrap);
    bool IsWordWrap() const { return m_WordWrap; }
    void SetKeepSelection(bool keep);

    // Read-only: the text can be selected and copied, not changed. Applied at once.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;

    // Background colour (0x00BBGGRR), white unless set. Applied at once.
    void SetBackColor(plat::COLORREF color);
    plat::COLORREF GetBackColor() const { return m_BackColor; }

    // The selection in character positions (a line break counts as one); end -1 is the end of
    // the text. Without a window the selection is 0 to 0 and setting it does nothing.
    void GetSelection(int32_t* start, int32_t* end) const;
    void SetSelection(int32_t start, int32_t end);

protected:
    std::u16string_view WindowClassName() const override { return u"RichEdit50W"; }
    plat::HWND CreateNativeWindow(TesCreateRecord& record) override;
    void AfterCreate(TesCreateRecord& record) override;

private:
    void SetStyleBit(uint32_t bit, bool on);
    void ApplyWrapStyle();

    plat::COLORREF m_BackColor = 0xFFFFFF;
    bool m_WordWrap = true;  // a multi-line box wraps its lines
};

}  // namespace rg_tessur_MFCJieMian_base
