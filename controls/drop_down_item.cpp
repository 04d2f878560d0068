/*
 * Compares and streams one list item. Load and Save move the text and then the four integers in
 * one fixed order, so any change to one must be made to the other. Equals compares those same
 * fields after the base comparison has passed.
 */
#include "controls/drop_down_item.h"

#include "base/stream.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

bool rg_KorvelXiangMu::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelXiangMu&>(other);
    return Text.View() == o.Text.View() && Value == o.Value && IconIndex == o.IconIndex && Extra == o.Extra &&
           State == o.State;
}

bool rg_KorvelXiangMu::Load(InStream& stream)
{
    Text.Load(stream);
    for (int32_t* field : {&Value, &IconIndex, &Extra, &State})
        stream.ReadValue(*field);
    return stream.IsGood();
}

bool rg_KorvelXiangMu::Save(OutStream& stream) const
{
    Text.Save(stream);
    for (int32_t field : {Value, IconIndex, Extra, State})
        stream.WriteValue(field);
    return stream.IsGood();
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
