// rg_KorvelYanSeXuanZeChuangKouLei, the colour chooser: a borderless pop-up that shows a colour
// as R, G, B, as E, S, L (0-240), as "#RRGGBB" and as a decimal number, with a spectrum of
// 30 × 30 cells and a saturation slider, and returns the colour the user chooses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/edit_box.h"
#include "base/painter.h"
#include "base/timer_component.h"
#include "base/win_form.h"
#include "controls/up_down_arrows.h"
#include "drawing/scroll_bar.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

// E, S and L of a colour on the 0-240 scale.
using EslTriple = std::array<int32_t, 3>;

// An edit box with its text centred, for the component fields.
class rg_KorvelJuZhongBianJiKuang : public rg_tessur_MFCJieMian_base::rg_edit_box {
    TES_CLASS(rg_KorvelJuZhongBianJiKuang, rg_edit_box, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelJuZhongBianJiKuang")

    rg_KorvelJuZhongBianJiKuang();
};

class rg_KorvelYanSeXuanZeChuangKouLei : public CTesWinForm {
    TES_CLASS(rg_KorvelYanSeXuanZeChuangKouLei, CTesWinForm, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei")

    // Where SetCurrentColour's colour came from: that field keeps the text being typed.
    enum Source : int32_t { kFromOther = 0, kFromRgb = 1, kFromDecimal = 2, kFromHex = 3, kFromEsl = 4 };
    // SetCurrentColour's colour that means "the colour of the triple".
    static constexpr int32_t kFromTriple = static_cast<int32_t>(0x80000000u);
    // The spectrum's cells per row and per column.
    static constexpr int32_t kSpectrumCells = 30;

    rg_KorvelYanSeXuanZeChuangKouLei();
    // A copy takes the form's settings, every field and every child's settings (texts, fonts,
    // colours, the slider's fields, the timer's period); it has no window and its events are
    // unbound. Assignment takes the same and keeps the chooser's own windows.
    rg_KorvelYanSeXuanZeChuangKouLei(const rg_KorvelYanSeXuanZeChuangKouLei& other);
    rg_KorvelYanSeXuanZeChuangKouLei& operator=(const rg_KorvelYanSeXuanZeChuangKouLei& other);
    ~rg_KorvelYanSeXuanZeChuangKouLei() override;
    // The form's settings and, from a chooser, its fields and its children's settings.
    void TakeSettings(const CTesWinControl& other) override;

    // Shows the pop-up next to the anchor window with the initial colour (-1: white,
    // 0xFF000000: the button face) and waits until it is gone: the chosen COLORREF, or -1 when it
    // closed without a choice. A quit posted meanwhile closes it and stays queued.
    int32_t ShowPopup(plat::HWND anchor, int32_t initialColour);
    // What ShowPopup does before it waits: creates the window, places it next to the anchor,
    // sets the colour and shows it. False when the window could not be made.
    bool OpenPopup(plat::HWND anchor, int32_t initialColour);

    // Makes a colour current and rewrites every field but the source's. colour kFromTriple
    // takes the colour of the triple; otherwise the triple (when given) gets the colour's E, S, L.
    void SetCurrentColour(EslTriple* triple, int32_t colour, int32_t source);
    // (-1, -1) draws the whole spectrum; a mouse position on the spectrum updates the hover.
    void DrawSpectrum(int32_t x, int32_t y);

    int32_t GetResultColour() const { return m_State.result; }
    int32_t GetSaturation() const { return m_State.saturation; }
    bool IsPinned() const { return m_State.pinned != 0; }
    // The spectrum cell with its top-left corner and size on the spectrum board.
    struct Cell {
        int32_t left;
        int32_t top;
        int32_t width;
        int32_t height;
    };
    Cell CellRect(int32_t row, int32_t column) const;
    // The colour of a spectrum cell at the current saturation.
    EslTriple CellEsl(int32_t row, int32_t column) const;
    // Forgets every cached spectrum.
    static void ClearSpectrumCache();
    static size_t SpectrumCacheSize();

    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;

    // The stream form: the form's, the result colour, the children from RField to Frame in
    // member order, the hovered row and column, the highlighted row and column, the current and
    // the hovered E, S, L (each an integer array of three, or empty while absent), the layout
    // unit, the updating flag, the pinned flag and the saturation; integers 32-bit little-endian.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
    // The E, S, L the spectrum and the slider last made current; empty before the window exists.
    std::optional<EslTriple> GetCurrentEsl() const { return m_State.currentEsl; }

    // The children, in the order of their ids 101-118.
    rg_KorvelJuZhongBianJiKuang RField;
    rg_tessur_MFCJieMian_base::rg_painter Surface;
    rg_tessur_MFCJieMian_base::rg_edit_box HexField;
    rg_tessur_MFCJieMian_base::rg_edit_box DecimalField;
    rg_tessur_MFCJieMian_base::rg_label DecimalLabel;
    rg_tessur_MFCJieMian_base::rg_label RgbLabel;
    rg_KorvelJuZhongBianJiKuang BField;
    rg_KorvelJuZhongBianJiKuang GField;
    rg_tessur_MFCJieMian_base::rg_painter Spectrum;
    rg_KorvelJuZhongBianJiKuang EField;
    rg_KorvelJuZhongBianJiKuang LField;
    rg_KorvelJuZhongBianJiKuang SField;
    rg_tessur_MFCJieMian_base::rg_label Bar;
    rg_tessur_MFCJieMian_base::rg_label EslLabel;
    rg_tessur_MFCJieMian_base::rg_label HexLabel;
    rg_KorvelGunDongTiao1 Slider;  // the saturation: position 1 is 240, position 241 is 0
    rg_tessur_MFCJieMian_base::rg_timer HintTimer;
    rg_tessur_MFCJieMian_base::rg_painter Frame;
    // The up and down arrows right of the R, G, B, E, S and L fields, in that order.
    rg_KorvelShangXiaJianTou Arrows[6];

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    // Reads or writes the stream form, by the kind of stream.
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);
    // The children in member order, the arrows last.
    template <class Self>
    static auto ChildrenOf(Self& self);

    // The values a copy takes over; the children are made again with the window.
    struct State {
        int32_t result = -1;
        int32_t hoveredRow = -1;
        int32_t hoveredColumn = -1;
        int32_t highlightedRow = -1;
        int32_t highlightedColumn = -1;
        std::optional<EslTriple> currentEsl;
        std::optional<EslTriple> hoveredEsl;
        int32_t unit = 0;
        int32_t updating = 0;
        int32_t pinned = 0;
        int32_t saturation = 240;
    };

    int32_t OnCreated(CTesObject* source);
    int32_t OnDestroyed(CTesObject* source);
    int32_t Relayout(CTesObject* source);
    int32_t OnDeactivated(CTesObject* source);
    void OnFieldChanged(plat::HWND field);
    int32_t OnFieldKeyDown(CTesObject* source, int32_t key, int32_t modifiers);
    int32_t OnFieldDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnPaste(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnCopy(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnBarClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnSpectrumMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnSpectrumClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnTogglePin(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnSaturationChanged(CTesObject* source, int32_t position);
    int32_t OnHintTimer(CTesObject* source);

    void ChooseAndClose(int32_t colour);
    void ShowHint(std::u16string_view text);
    void UpdateBarText();
    void PasteComponents(std::u16string_view clipboard, bool rgb);
    void DrawCells(bool all, int32_t oldRow, int32_t oldColumn);
    void StoreSpectrum();
    int32_t CacheKey() const;
    int32_t DecimalFieldColour() const;

    State m_State;
    CWString m_SavedBarText;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
