// The stream form of the colour chooser.
#include <type_traits>

#include "base/stream.h"
#include "base/stream_transfer.h"
#include "base/value_arrays.h"
#include "controls/colour_chooser.h"
#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDesignPixels;
namespace {

// Integers and objects go through the shared transfers of stream_transfer.h.
using ::Transfer;

// The E, S and L scale: 0 to 240.
constexpr int32_t kEslTop = 240;
// A spectrum cell's row or column: -1 for none, else one of the cells.
constexpr int32_t kLastCell = rg_KorvelYanSeXuanZeChuangKouLei::kSpectrumCells - 1;
// An E, S, L triple is an integer array: three elements on the 0-240 scale, or none while the
// triple is absent.
void Transfer(OutStream& stream, const std::optional<EslTriple>& triple)
{
    rg_tessur_base::rg_ZhengShuShuZuLei values;
    if (triple)
        values.AppendValues((*triple)[0], (*triple)[1], (*triple)[2]);
    values.Save(stream);
}
void Transfer(InStream& stream, std::optional<EslTriple>& triple)
{
    rg_tessur_base::rg_ZhengShuShuZuLei values;
    triple.reset();
    if (!values.Load(stream))
        return;
    auto onScale = [&](int64_t i) { return values.Get(i) >= 0 && values.Get(i) <= kEslTop; };
    if (values.GetCount() == 3 && onScale(0) && onScale(1) && onScale(2))
        triple = EslTriple{values.Get(0), values.Get(1), values.Get(2)};
    else if (values.GetCount() != 0)
        stream.Fail(kStreamShortRead);  // no triple has another length or leaves the scale
}

}  // namespace

template <class Stream, class Self>
bool rg_KorvelYanSeXuanZeChuangKouLei::TransferStreamForm(Stream& stream, Self& self)
{
    // The form's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.CTesWinForm::Save(stream);
    else
        self.CTesWinForm::Load(stream);
    auto& state = self.m_State;
    auto transfer = [&stream](auto&&... fields) { (Transfer(stream, fields), ...); };
    // The cell spacing is laid out from the width, but a loaded one is drawn with before the first
    // layout: a design size.
    transfer(state.result, self.RField, self.Surface, self.HexField, self.DecimalField, self.DecimalLabel,
             self.RgbLabel, self.BField, self.GField, self.Spectrum, self.EField, self.LField, self.SField, self.Bar,
             self.EslLabel, self.HexLabel, self.Slider, self.HintTimer, self.Frame,
             Bounded(state.hoveredRow, -1, kLastCell), Bounded(state.hoveredColumn, -1, kLastCell),
             Bounded(state.highlightedRow, -1, kLastCell), Bounded(state.highlightedColumn, -1, kLastCell),
             state.currentEsl, state.hoveredEsl, Bounded(state.unit, 0, kMaxDesignPixels), state.updating, state.pinned,
             Bounded(state.saturation, 0, kEslTop));
    return stream.IsGood();
}

bool rg_KorvelYanSeXuanZeChuangKouLei::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelYanSeXuanZeChuangKouLei::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
