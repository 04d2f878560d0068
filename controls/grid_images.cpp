// The grid's two image lists: the pictures of the first column's cells (by a row's row data) and
// of the header cells (by a column's header image).
#include <algorithm>

#include "base/app_instance.h"
#include "base/bitmap_object.h"
#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

namespace {

// Appends the image, or the picture the bytes decode to (an empty image for empty bytes), and
// returns the larger side of what was appended.
int32_t AppendImage(CTesObjectArray& list, rg_tessur_base::rg_ZhengShuShuZuLei& modes, const CTesMem& pictureBytes,
                    const rg_WeiTuDuiXiangLei* image)
{
    TesPtr<rg_WeiTuDuiXiangLei> added = TesCreate<rg_WeiTuDuiXiangLei>();
    if (image && !image->IsEmpty())
        *added = *image;
    else if (pictureBytes.GetSize() > 0)
        added->Adopt(CTesAppInstance::ImageFromBytes(pictureBytes));
    const int32_t size = std::max(added->GetWidth(), added->GetHeight());
    list.Append(std::move(added));
    modes.Append(-1);
    return size;
}

}  // namespace

int32_t rg_KorvelChaoLieKuang::AddCellImage(const CTesMem& pictureBytes, const rg_WeiTuDuiXiangLei& image)
{
    CellImageSize = AppendImage(CellImageList, CellImageModes, pictureBytes, &image);
    int32_t index = static_cast<int32_t>(CellImageList.GetCount()) - 1;
    // A picture without size empties the list.
    if (CellImageSize == 0) {
        CellImageList.Clear();
        CellImageModes.Clear();
        index = -1;
    }
    const AliveFlag alive = m_Alive.Share();
    ApplyFonts();
    if (alive->load() && RedrawEnabled)
        Paint(-1, -1, 0, 0, 0, 0);
    return index;
}

int32_t rg_KorvelChaoLieKuang::AddHeaderImage(const CTesMem& pictureBytes)
{
    HeaderImageSize = AppendImage(HeaderImageList, HeaderImageModes, pictureBytes, nullptr);
    int32_t index = static_cast<int32_t>(HeaderImageList.GetCount()) - 1;
    if (HeaderImageSize == 0) {
        HeaderImageList.Clear();
        HeaderImageModes.Clear();
        index = -1;
    }
    if (RedrawEnabled)
        Relayout(0, 0);
    return index;
}

void rg_KorvelChaoLieKuang::ClearCellImages()
{
    CellImageList.Clear();
    CellImageModes.Clear();
    CellImageSize = 0;
    ApplyFonts();
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
