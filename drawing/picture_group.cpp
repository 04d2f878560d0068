#include "drawing/picture_group.h"

#include <algorithm>

#include "base/app_instance.h"
#include "base/owned_array_stream.h"
#include "base/stream.h"
#include "base/stream_transfer.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDevicePixels;
using rg_Korvel_MingLingJi::kMaxDesignPixels;

using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

void rg_KorvelTuPianZu::GrowTo(int32_t count)
{
    while (GetCount() < count) {
        Bitmaps.AppendClone(rg_WeiTuDuiXiangLei());
        Options.Append(0);
        Sources.AppendClone(CTesMem());
    }
}

rg_WeiTuDuiXiangLei& rg_KorvelTuPianZu::BitmapAt(int32_t index) const
{
    return *Bitmaps.GetAs<rg_WeiTuDuiXiangLei>(index);
}

CTesMem& rg_KorvelTuPianZu::SourceAt(int32_t index) const
{
    return *Sources.GetAs<CTesMem>(index);
}

int32_t rg_KorvelTuPianZu::SetPicture(int32_t index, int32_t resourceId, CTesMem& svgBytes, int32_t width,
                                      int32_t height, int32_t noScaling, int32_t noMeasuring)
{
    if ((width == 0 && height == 0) || index < 0 || index == INT32_MAX)
        return -1;
    const int32_t w = width != 0 ? width : height;
    const int32_t h = height != 0 ? height : w;
    GrowTo(index + 1);
    if (w == -1 || h == -1) {
        if (svgBytes.IsEmpty())
            CTesAppInstance::LoadResource(resourceId, svgBytes);
        SourceAt(index) = svgBytes;
        return index;
    }
    // Without bytes or a resource the stored source is rendered again.
    CTesMem stored;
    const bool fromSource = resourceId == 0 && svgBytes.IsEmpty();
    if (fromSource) {
        stored = SourceAt(index);
        if (stored.IsEmpty())
            return index;
    }
    CTesMem& svg = fromSource ? stored : svgBytes;
    const CTesMem png = rg_Korvel_MingLingJi::RenderCachedIcon(resourceId, svg, w, h, 0, noScaling, 0);
    BitmapAt(index).Adopt(CTesAppInstance::ImageFromBytes(png));
    Options.Set(index, 0);
    SourceAt(index) = svg;
    if (!noMeasuring)
        RemeasureLargest();
    return index;
}

rg_WeiTuDuiXiangLei rg_KorvelTuPianZu::GetPicture(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(Bitmaps.GetCount()))
        return rg_WeiTuDuiXiangLei();
    return BitmapAt(index);
}

void rg_KorvelTuPianZu::ResizeAll(int32_t width, int32_t height, int32_t noScaling)
{
    for (int32_t index = 0; index < GetCount(); ++index) {
        CTesMem none;
        SetPicture(index, 0, none, width, height, noScaling, 1);
    }
    RemeasureLargest();
}

void rg_KorvelTuPianZu::RemeasureLargest()
{
    LargestWidth = 0;
    LargestHeight = 0;
    for (int32_t index = 0; index < static_cast<int32_t>(Bitmaps.GetCount()); ++index) {
        const rg_WeiTuDuiXiangLei& bitmap = BitmapAt(index);
        LargestHeight = std::max(LargestHeight, FixedHeight != 0 ? FixedHeight : bitmap.GetHeight());
        LargestWidth = std::max(LargestWidth, FixedWidth != 0 ? FixedWidth : bitmap.GetWidth());
    }
}

bool rg_KorvelTuPianZu::Save(OutStream& stream) const
{
    stream.WriteValue(LargestWidth);
    stream.WriteValue(LargestHeight);
    SaveOwnedArray(Bitmaps, stream);
    Options.Save(stream);
    stream.WriteValue(FixedWidth);
    stream.WriteValue(FixedHeight);
    SaveOwnedArray(Sources, stream);
    return stream.IsGood();
}

namespace {

// A fixed picture side is a design size (kMaxDesignPixels): a group of larger pictures would take
// gigabytes. The largest sides are those of the pictures as rendered, scaled to the screen or as
// high as a measured line: device pixels (kMaxDevicePixels).

}  // namespace

bool rg_KorvelTuPianZu::Load(InStream& stream)
{
    Transfer(stream, Bounded(LargestWidth, 0, kMaxDevicePixels));
    Transfer(stream, Bounded(LargestHeight, 0, kMaxDevicePixels));
    // A bitmap object's form is empty, so its count alone says nothing of the stream's length:
    // the bitmaps are made only once the options and sources have shown that many entries.
    // Every entry takes 4 bytes of options and a 4-byte source length later on.
    Bitmaps.Clear();
    int32_t bitmaps = 0;
    stream.ReadCount(bitmaps, 8);
    Options.Load(stream);
    Transfer(stream, Bounded(FixedWidth, 0, kMaxDesignPixels));
    Transfer(stream, Bounded(FixedHeight, 0, kMaxDesignPixels));
    LoadOwnedArray<CTesMem>(Sources, stream, 4);
    // The lists are read by index together: lists of different lengths cannot be used.
    const bool same = bitmaps == Options.GetCount() && Options.GetCount() == Sources.GetCount();
    if (stream.IsGood() && !same)
        stream.Fail(kStreamShortRead);
    if (!stream.IsGood()) {
        Options.Clear();
        Sources.Clear();
        return false;
    }
    for (int32_t i = 0; i < bitmaps; ++i)
        Bitmaps.Append(TesCreate<rg_WeiTuDuiXiangLei>());
    return true;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
