// The stream form of the tab strip.
#include <type_traits>

#include "base/font_text.h"
#include "base/owned_array_stream.h"
#include "base/stream_transfer.h"
#include "controls/tab_strip.h"
#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDesignPixels;
using rg_Korvel_MingLingJi::kMaxDevicePixels;
namespace {

// Sizes and places that no screen shows are refused in a loaded form; that also keeps the
// layout's sums and scaling well inside 32 bits. A tab's height, an icon's side, a padding or
// margin, the left edge of the first tab and a number of columns are held to kMaxDesignPixels; the
// icon side measured from the font is in device pixels (kMaxDevicePixels).

// The top of the last row a layout placed, in device pixels: row n lies n tab heights down, and no
// window reaches this far.
constexpr int32_t kMaxRowY = 1 << 24;

// The tab buttons: a count, then each button's form.
void TransferTabs(OutStream& stream, const CTesObjectArray& tabs)
{
    SaveOwnedArray(tabs, stream);
}
void TransferTabs(InStream& stream, CTesObjectArray& tabs)
{
    LoadOwnedArray<rg_KorvelAnNiu1>(tabs, stream, 4);
    for (int64_t i = 0; i < tabs.GetCount(); ++i)
        tabs.Get(i)->SetTag(i);
}

// Component references have 8-byte places, written 0; a loaded strip refers to no page.
void TransferPages(OutStream& stream, const std::array<CTesWinControl*, rg_KorvelXuanZeGa3::kPageCount>&)
{
    for (int32_t i = 0; i < rg_KorvelXuanZeGa3::kPageCount; ++i)
        Transfer(stream, kReserved64);
}
void TransferPages(InStream& stream, std::array<CTesWinControl*, rg_KorvelXuanZeGa3::kPageCount>& pages)
{
    for (int32_t i = 0; i < rg_KorvelXuanZeGa3::kPageCount; ++i)
        Transfer(stream, kReserved64);
    pages.fill(nullptr);
}
void TransferPage(OutStream& stream, CTesWinControl* const&) { Transfer(stream, kReserved64); }
void TransferPage(InStream& stream, CTesWinControl*& page)
{
    Transfer(stream, kReserved64);
    page = nullptr;
}
void TransferPageList(OutStream& stream, const std::vector<CTesWinControl*>& pages)
{
    if (pages.size() > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return;
    }
    stream.WriteValue(static_cast<int32_t>(pages.size()));
    for (size_t i = 0; i < pages.size(); ++i)
        Transfer(stream, kReserved64);
}
void TransferPageList(InStream& stream, std::vector<CTesWinControl*>& pages)
{
    pages.clear();
    int32_t count = 0;
    if (!stream.ReadCount(count, 8))
        return;
    for (int32_t i = 0; i < count; ++i)
        Transfer(stream, kReserved64);
}

}  // namespace

template <class Stream, class Self>
bool rg_KorvelXuanZeGa3::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    TransferFields(stream, self.BottomLine, self.Meter, self.FrameBottom, self.FrameLeft, self.FrameRight);
    TransferTabs(stream, self.Tabs);
    // A height below 1 stands for the default one.
    TransferFields(stream, self.CurrentTab, Bounded(self.TabHeight, INT32_MIN, kMaxDesignPixels));
    TransferPages(stream, self.Pages);
    TransferFields(stream, self.Icons, Bounded(self.IconSize, 0, kMaxDevicePixels),
                   Bounded(self.IconWidth, 0, kMaxDesignPixels), Bounded(self.IconHeight, 0, kMaxDesignPixels),
                   self.TabsText, self.TabStyles, self.TooltipTemplates, self.WrapRows, kReserved32,
                   Bounded(self.FirstTabLeft, -kMaxDesignPixels, kMaxDesignPixels), self.FixedHeight,
                   self.LayoutEnabled,
                   self.SpareButton, self.SpareDropDown, self.Placing, self.LastStripHeight, self.StripHeight,
                   self.FrameVisible, self.SkipResize, self.IconTransparentColor, self.IconBrightness,
                   FontTextField(self.FontText), Bounded(self.TabMargin, -kMaxDesignPixels, kMaxDesignPixels),
                   self.TabCenterContent, Bounded(self.FontSize, -kMaxFontPoints, kMaxFontPoints),
                   Bounded(self.TabPadding, -kMaxDesignPixels, kMaxDesignPixels), self.TabStyle, self.NextX, self.RowY,
                   Bounded(self.LastRowY, 0, kMaxRowY), self.ReuseFirstIcon, self.ReuseFirstTooltip,
                   self.MeasureText, self.NoIcons, Bounded(self.FitColumns, INT32_MIN, kMaxDesignPixels));
    TransferPage(stream, self.CurrentPage);
    TransferPageList(stream, self.PageList);
    return TransferFields(stream, self.AutoSelect, self.AutoSelectRight, self.ClickedTab, self.Ready);
}

bool rg_KorvelXuanZeGa3::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelXuanZeGa3::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
