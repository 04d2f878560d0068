// The stream form of the drop-down box.
#include <type_traits>

#include "base/font_text.h"
#include "base/stream.h"
#include "base/stream_transfer.h"
#include "controls/drop_down_box.h"
#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDesignPixels;
using rg_Korvel_MingLingJi::kMaxDevicePixels;
namespace {

// Integers and objects go through the shared transfers of stream_transfer.h.
using ::Transfer;

void Transfer(OutStream& stream, const plat::RECT& rect)
{
    for (int32_t side : {rect.left, rect.top, rect.right, rect.bottom})
        stream.WriteValue(side);
}
void Transfer(InStream& stream, plat::RECT& rect)
{
    for (auto* side : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        int32_t value = 0;
        stream.ReadValue(value);
        *side = value;
    }
}

// A window handle or the scroll bar's address: written as a raw 64-bit value. Such a value read
// back names nothing in this run, so it is skipped and the handle left as it is.
struct RawWord {
    uint64_t value;
};
void Transfer(OutStream& stream, const RawWord& word) { stream.WriteValue(word.value); }
void Transfer(InStream& stream, RawWord&)
{
    uint64_t skipped = 0;
    stream.ReadValue(skipped);
}

// A list: its count, then each element's form. A count that cannot be right ends the read.
template <class T>
void Transfer(OutStream& stream, const std::vector<T>& list)
{
    stream.WriteValue(static_cast<int32_t>(list.size()));
    for (const T& element : list)
        element.Save(stream);
}
template <class T>
void Transfer(InStream& stream, std::vector<T>& list)
{
    int32_t count = 0;
    list.clear();
    if (!stream.ReadCount(count, 1))
        return;
    for (int32_t i = 0; i < count && stream.IsGood(); ++i) {
        T element;
        if (element.Load(stream))
            list.push_back(std::move(element));
    }
}

RawWord Word(const void* address)
{
    return RawWord{reinterpret_cast<uint64_t>(address)};
}

// Sizes and places that no screen shows are refused in a loaded form; that also keeps the sums of
// the list's layout well inside 32 bits. An icon's size, the face's height and a spacing are
// design pixels (kMaxDesignPixels). The line height measured from the font and the open list's
// height, which reaches down to the bottom of the window the box is in, are device pixels
// (kMaxDevicePixels); the box's pictures are as high as its face and list.

// A caption's measured width and height (a long caption measures wider than a screen): far
// beyond any screen, far enough from the 32-bit limit that a few of them add up inside it.
constexpr int32_t kMaxBoxExtent = 1 << 24;
// The first item shown: an index that a row count added to it keeps inside 32 bits.
constexpr int32_t kMaxTopIndex = 1 << 30;

}  // namespace

template <class Stream, class Self>
bool rg_KorvelZuGeKuang1::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    RawWord scrollBar = Word(self.m_ScrollBar.get());
    RawWord parent = Word(self.ParentWindow);
    RawWord host = Word(self.HostWindow);
    auto transfer = [&stream](auto&&... fields) { (Transfer(stream, fields), ...); };
    // 0 in an icon's drawn size stands for the picture's own.
    transfer(self.ExtraNumber, Bounded(self.IconDrawWidth, 0, kMaxDesignPixels),
             Bounded(self.IconDrawHeight, 0, kMaxDesignPixels), self.Caption,
             Bounded(self.CaptionWidth, 0, kMaxBoxExtent), Bounded(self.CaptionHeight, 0, kMaxBoxExtent),
             self.ColourMode, self.CurrentColour, self.EditField, scrollBar, self.Board, self.Face, self.PollTimer,
             self.Items, self.Icons,
             Bounded(self.ClosedHeight, 0, kMaxDesignPixels), Bounded(self.LineHeight, 0, kMaxDevicePixels),
             self.RedrawEnabled, self.WasShown, self.BoxFont, self.UrlMode, self.HintText, FontTextField(self.FontText),
             self.NumberItems, self.DefaultIconZero, Bounded(self.FixedIconHeight, 0, kMaxDesignPixels),
             Bounded(self.FixedIconWidth, 0, kMaxDesignPixels), self.PendingIndex, self.FieldSeparator,
             self.CurrentIndex, self.RequestedIndex, self.ListOpen,
             Bounded(self.Spacing, -kMaxDesignPixels, kMaxDesignPixels),
             self.BorderColour, self.HotBorderColour, self.BackColour, self.PointerInside, self.HandleHot,
             self.HoverTracker, self.DrawX, self.DrawY, self.AppliedOpenState, Bounded(self.TopIndex, 0, kMaxTopIndex),
             self.ValueTexts, self.ZeroPadNumbers, self.OpensUpward, Bounded(self.ListHeight, 0, kMaxDevicePixels),
             self.RequestQueue, self.CaptionColour, self.SavedHint,
             self.FaceColourEvent, self.NumberedCount, self.NoHandle, self.OwnResize, self.LastHoverIndex,
             self.HoverIndex, self.SavedRect, self.Mode, self.GreyAllItems, self.OnOpenScroll, self.PressedInside,
             self.ClickArmed, self.OpenWhenEmpty, self.RefocusAfterClose, parent, host);
    return stream.IsGood();
}

bool rg_KorvelZuGeKuang1::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelZuGeKuang1::Load(InStream& stream)
{
    const OwnWindowState own = SaveOwnWindowState();
    const bool loaded = TransferStreamForm(stream, *this);
    RestoreOwnWindowState(own);
    return loaded;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
