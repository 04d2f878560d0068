// The stream form of the brand strip.
#include <type_traits>

#include "base/stream_transfer.h"
#include "brandstrip/brand_strip.h"
#include "drawing/dpi_scale.h"

namespace rg_Korvel_GongNengChuangKou {

using rg_Korvel_MingLingJi::kMaxDesignPixels;

template <class Stream, class Self>
bool rg_KorvelPinPaiHengFuLei1::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    // The slot width is a design size: four slots side by side stay well inside 32 bits.
    TransferFields(stream, self.ProductPageLink, self.ExplanationLink, self.ChatLink, self.ScrollTimer,
                   self.LogoLeftLimitLabel, self.LogoButton, self.ProductPageIconButton, self.ChatIconButton,
                   self.ExplanationIconButton, self.BottomLine, self.NewsLink, self.NewsIconButton, self.FetchTimer,
                   self.FetchDelaySeconds, kReserved64, self.ImageResourceIds, self.ProductPageUrl,
                   Bounded(self.SlotWidth, 0, kMaxDesignPixels),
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
