// rg_ChaoJiLianJieKuang, the hyperlink box: one line of centred text that opens its address in
// the browser when it is pressed.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/win_control.h"
#include "base/wstring.h"
#include "foundation/hover_tracker.h"

namespace rg_tessur_MFCJieMian_base {

// The text is painted in the hover colour while the cursor is over the box, else in the visited
// colour once the box has opened its target, else in the normal colour; a box without text shows
// its target. A left button press, after the control's own left-button-down event (a non-zero
// result of which consumes the press), follows the target: an empty target only clears the
// visited state; otherwise the hyperlink event fires with the target, and a non-zero result marks
// the box visited without opening anything; else the target is opened with OpenUrlInBrowser and
// the box marked visited when that succeeded.
class rg_ChaoJiLianJieKuang : public CTesWinControl, public CTesEventReceiver {
    TES_CLASS(rg_ChaoJiLianJieKuang, CTesWinControl, "rg_tessur_MFCJieMian_base::rg_ChaoJiLianJieKuang")

    static constexpr plat::COLORREF kSystemColor = 0xFF000000;

    rg_ChaoJiLianJieKuang();
    // A copy takes the address, the colours and the flags, not the window or the visited state.
    rg_ChaoJiLianJieKuang(const rg_ChaoJiLianJieKuang& other);
    rg_ChaoJiLianJieKuang& operator=(const rg_ChaoJiLianJieKuang& other);
    ~rg_ChaoJiLianJieKuang() override;

    // The target about to be opened; non-zero: the handler took care of it.
    CTesEventSlot<const CWString&> EventHyperlink;

    const CWString& GetUrl() const { return m_Url; }
    void SetUrl(std::u16string_view url);
    // On (the default): the target is the address; off: "mailto:" followed by the box's text.
    bool IsWebLink() const { return m_WebLink; }
    void SetWebLink(bool on);
    // What a press opens.
    CWString Target() const;

    // Text colours; the hover colour kSystemColor is the system's highlight colour.
    void SetNormalColor(plat::COLORREF color);
    void SetVisitedColor(plat::COLORREF color);
    void SetHoverColor(plat::COLORREF color);
    plat::COLORREF GetNormalColor() const { return m_NormalColor; }
    plat::COLORREF GetVisitedColor() const { return m_VisitedColor; }
    plat::COLORREF GetHoverColor() const { return m_HoverColor; }
    // kSystemColor: the system's button face.
    void SetBackColor(plat::COLORREF color);
    plat::COLORREF GetBackColor() const { return m_BackColor; }

    bool IsVisited() const { return m_Visited; }
    bool IsHovered() const { return m_Hovered; }
    // The colour the text is painted in now.
    plat::COLORREF CurrentTextColor() const;

    // Follows the target as a left button press does.
    void Follow();

    // The control's settings and, from a hyperlink box, the address, the colours and the flags;
    // not the visited state.
    void TakeSettings(const CTesWinControl& other) override;

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    // The address, the colours and the flags; then a repaint.
    void CopyLinkSettings(const rg_ChaoJiLianJieKuang& other);
    void Repaint();
    void PaintText(plat::HWND window);
    void SetHovered(bool hovered);
    int32_t OnHoverLeft(CTesObject* source, CTesWinControl* component, CTesWinControl* same, int32_t extra);

    CWString m_Url;
    bool m_WebLink = true;
    plat::COLORREF m_NormalColor = 0xFF0000;
    plat::COLORREF m_VisitedColor = 0x000080;
    plat::COLORREF m_HoverColor = kSystemColor;
    plat::COLORREF m_BackColor = kSystemColor;
    bool m_Visited = false;
    bool m_Hovered = false;
    rg_Korvel_MingLingJi::rg_KorvelYiRuYiChuShiJianLei m_Hover;
};

}  // namespace rg_tessur_MFCJieMian_base
