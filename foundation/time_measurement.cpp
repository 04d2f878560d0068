#include "foundation/time_measurement.h"

#include "base/stream.h"
#include "foundation/number_text.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {

rg_KorvelShiJianCeLiangLei::rg_KorvelShiJianCeLiangLei() : m_StartTick(plat::GetTickCount()) {}

int64_t rg_KorvelShiJianCeLiangLei::ElapsedMilliseconds(uint32_t start, uint32_t now)
{
    return static_cast<uint32_t>(now - start);
}

CWString rg_KorvelShiJianCeLiangLei::ElapsedText(std::u16string_view label, int32_t /*quiet*/)
{
    int64_t elapsed = ElapsedMilliseconds(GetStartTick(), plat::GetTickCount());
    m_StartTick = plat::GetTickCount();
    CWString text(label);
    text.Append(u"用时 ");
    text.Append(FormatDuration(elapsed));
    return text;
}

bool rg_KorvelShiJianCeLiangLei::Load(InStream& stream)
{
    stream.ReadValue(m_StartTick);
    return stream.IsGood();
}

bool rg_KorvelShiJianCeLiangLei::Save(OutStream& stream) const
{
    stream.WriteValue(m_StartTick);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
