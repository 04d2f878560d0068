// The stream form of the colour chooser.
#include <type_traits>

#include "base/stream.h"
#include "base/value_arrays.h"
#include "controls/colour_chooser.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

void Transfer(OutStream& stream, const int32_t& value) { stream.WriteValue(value); }
void Transfer(InStream& stream, int32_t& value) { stream.ReadValue(value); }
void Transfer(OutStream& stream, const CTesObject& object) { object.Save(stream); }
void Transfer(InStream& stream, CTesObject& object) { object.Load(stream); }

// An E, S, L triple is an integer array: three elements, or none while the triple is absent.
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
    if (values.GetCount() == 3)
        triple = EslTriple{values.Get(0), values.Get(1), values.Get(2)};
    else if (values.GetCount() != 0)
        stream.Fail(kStreamShortRead);  // no triple has another length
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
    auto transfer = [&stream](auto&... fields) { (Transfer(stream, fields), ...); };
    transfer(state.result, self.RField, self.Surface, self.HexField, self.DecimalField, self.DecimalLabel,
             self.RgbLabel, self.BField, self.GField, self.Spectrum, self.EField, self.LField, self.SField, self.Bar,
             self.EslLabel, self.HexLabel, self.Slider, self.HintTimer, self.Frame, state.hoveredRow,
             state.hoveredColumn, state.highlightedRow, state.highlightedColumn, state.currentEsl, state.hoveredEsl,
             state.unit, state.updating, state.pinned, state.saturation);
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
