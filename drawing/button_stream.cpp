// The stream form of the button.
#include <type_traits>

#include "base/font_text.h"
#include "base/stream_transfer.h"
#include "drawing/button.h"
#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDevicePixels;
using rg_Korvel_MingLingJi::kMaxDesignPixels;
namespace {

// An image's or icon's drawn size, a gap or margin are design sizes (kMaxDesignPixels); larger
// ones would be drawn into pictures of gigabytes. The line height measured from the font is in
// device pixels (kMaxDevicePixels).

}  // namespace

template <class Stream, class Self>
bool rg_KorvelAnNiu1::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    // The hover timer is the tracker's; like the board and the face it writes nothing here.
    TransferFields(stream, kReserved32, self.NoTabStop, self.Board, self.Face, self.State, self.TooltipText,
                   self.CenterContent, FontTextField(self.FontText), self.MultiLine, self.RoundGlyph, self.ToggleMode,
                   self.CheckKind, self.Checked, kReserved32, self.HoverBrightness, self.RedrawEnabled);
    // The glyph-objects-made flag: the shared glyph helper keeps the glyph objects.
    rg_Korvel_MingLingJi::rg_KorvelYiRuYiChuShiJianLei::Reference hover = self.m_Hover.GetReference();
    // 0 in a size stands for the image's own or the line's.
    TransferFields(stream, kReserved32, Bounded(self.ImageWidth, 0, kMaxDesignPixels),
                   Bounded(self.ImageHeight, 0, kMaxDesignPixels), self.Ready, self.ButtonDown,
                   self.HasFocus, self.LastPressTick, hover.pointX, hover.pointY, hover.cursorX, hover.cursorY);
    if constexpr (!std::is_const_v<Self>)
        self.m_Hover.SetReference(hover);
    return TransferFields(stream, self.ImageFill, Bounded(self.Gap, -kMaxDesignPixels, kMaxDesignPixels),
                          Bounded(self.Margin, -kMaxDesignPixels, kMaxDesignPixels), self.CenterLines,
                          self.TransparentColor, self.InheritColor, Bounded(self.IconHeight, 0, kMaxDesignPixels),
                          Bounded(self.IconWidth, 0, kMaxDesignPixels), self.IconBackground,
                          Bounded(self.LineHeight, 0, kMaxDevicePixels),
                          self.ImageSvg, self.Images, self.CaptionColors, self.BackColors, self.BorderColors);
}

bool rg_KorvelAnNiu1::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelAnNiu1::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
