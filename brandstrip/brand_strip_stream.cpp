// The stream form of the brand strip.
#include <type_traits>

#include "base/stream_transfer.h"
#include "brandstrip/brand_strip.h"

namespace rg_Korvel_GongNengChuangKou {
namespace {

// A slot's width in design pixels: wider than any screen is no slot (a 4K screen is 3840 wide at
// scale 1), and four of them side by side stay well inside 32 bits.
constexpr int32_t kMaxSlotWidth = 4096;

}  // namespace

template <class Stream, class Self>
bool rg_KorvelPinPaiHengFuLei1::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    TransferFields(stream, self.ProductPageLink, self.ExplanationLink, self.ChatLink, self.ScrollTimer,
                   self.LogoLeftLimitLabel, self.LogoButton, self.ProductPageIconButton, self.ChatIconButton,
                   self.ExplanationIconButton, self.BottomLine, self.NewsLink, self.NewsIconButton, self.FetchTimer,
                   self.FetchDelaySeconds, kReserved64, self.ImageResourceIds, self.ProductPageUrl,
                   Bounded(self.SlotWidth, 0, kMaxSlotWidth),
                   kReserved64, self.SlotsSpan, self.SlotIconButtons, self.SlotLinks, self.SlotShown);
    return stream.IsGood();
}

bool rg_KorvelPinPaiHengFuLei1::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelPinPaiHengFuLei1::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_Korvel_GongNengChuangKou
