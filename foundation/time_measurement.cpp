/*
 * Reads the 32-bit system tick count and turns the time since the last reading into a "用时" text,
 * which can also be appended to an edit box. The constructor and each ElapsedText call reset the
 * start tick, so readings chain one after another. Load and Save keep the box and the start tick
 * in the same order.
 */
#include "foundation/time_measurement.h"

#include "base/stream.h"
#include "foundation/number_text.h"
#include "platform/system/clock.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace rg_Korvel_MingLingJi {

rg_KorvelShiJianCeLiangLei::rg_KorvelShiJianCeLiangLei() : m_StartTick(plat::GetTickCount()) {}

int64_t rg_KorvelShiJianCeLiangLei::ElapsedMilliseconds(uint32_t start, uint32_t now)
{
    // Unsigned subtraction wraps modulo 2^32: start 0xFFFFFF00 and now 0x100 give 0x200, so 512
    // ms.
    return static_cast<uint32_t>(now - start);
}

CWString rg_KorvelShiJianCeLiangLei::ElapsedText(std::u16string_view label, int32_t quiet)
{
    int64_t elapsed = ElapsedMilliseconds(GetStartTick(), plat::GetTickCount());
    m_StartTick = plat::GetTickCount();
    CWString text(label);
    text.Append(u"用时 ");
    text.Append(FormatDuration(elapsed));
    if (quiet == 0 && m_OutputBox.HasWindow()) {
        plat::HWND box = m_OutputBox.GetWindow();
        auto end = static_cast<plat::WPARAM>(plat::GetWindowTextLength(box));
        // Collapsing the selection to the end of the text turns the EM_REPLACESEL below into an
        // append.
        plat::SendMessage(box, plat::EM_SETSEL, end, static_cast<plat::LPARAM>(end));
        plat::SendMessage(box, plat::EM_SCROLLCARET, 0, 0);
        CWString line = text.ConcatZ(u"\r\n");
        plat::SendMessage(box, plat::EM_REPLACESEL, 0, reinterpret_cast<plat::LPARAM>(line.GetText()));
    }
    return text;
}

bool rg_KorvelShiJianCeLiangLei::Load(InStream& stream)
{
    m_OutputBox.Load(stream);
    stream.ReadValue(m_StartTick);
    return stream.IsGood();
}

bool rg_KorvelShiJianCeLiangLei::Save(OutStream& stream) const
{
    m_OutputBox.Save(stream);
    stream.WriteValue(m_StartTick);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
