#include "foundation/time_measurement.h"

#include <cmath>

#include "base/stream.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {

namespace {

// The duration in its largest fitting unit, rounded to 2 places.
// FIXME: use the foundation's FormatDuration once it is in.
CWString DurationText(int64_t milliseconds)
{
    struct Unit {
        double divisor;
        double limit;
        const char16_t* name;
    };
    static const Unit kUnits[] = {{1000, 60, u" 秒"}, {60, 60, u" 分"}, {60, 24, u" 时"},
                                  {24, 30, u" 天"},   {30, 12, u" 月"}, {12, 0, u" 年"}};
    double x = static_cast<double>(milliseconds);
    const char16_t* name = u" 毫秒";
    if (x >= 1000) {
        for (const Unit& unit : kUnits) {
            x /= unit.divisor;
            name = unit.name;
            if (unit.limit == 0 || x < unit.limit)
                break;
        }
    }
    if (std::fabs(x) > 1e-6) {
        double scaled = std::fabs(x) * 100 + 1e-6;
        double whole = std::floor(scaled);
        if (scaled - whole >= 0.5)
            whole += 1;
        x = std::copysign(whole / 100, x);
    }
    CWString text(x);
    text.Append(name);
    return text;
}

}  // namespace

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
    text.Append(DurationText(elapsed));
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
