// Column widths of the grid: setting one, and fitting all of them to their titles and cells.
#include <algorithm>

#include "controls/grid.h"
#include "controls/grid_row_lock.h"
#include "drawing/text_measure.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_Korvel_MingLingJi::EstimateTextWidth;
using rg_Korvel_MingLingJi::TruncateToInt32;

bool ImageInList(int32_t image, const CTesObjectArray& list)
{
    return image >= 0 && image < list.GetCount();
}

}  // namespace

int rg_KorvelChaoLieKuang::SetColumnWidth(int32_t column, int32_t width, int noRelayout)
{
    if (!ColumnInRange(column))
        return 0;
    int32_t logical = rg_Korvel_MingLingJi::UnscaleForDpi(width);
    // A body too narrow for any column (a window being made or minimised) sets no limit: it
    // would hide the column.
    const int32_t limit = ColumnWidthLimit();
    if (limit > 0 && logical > limit)
        logical = limit;
    {
        GridRowLock lock(*this);
        ColumnList.GetAs<rg_KorvelChaoLieKuangBiaoTouLie>(column)->Width = logical;
    }
    if (RedrawEnabled && !noRelayout)
        Relayout(0, 0);
    return 1;
}

void rg_KorvelChaoLieKuang::AutoFitColumns(int32_t mode, double titleFactor, double cellFactor, int32_t maximum)
{
    UseRegularBodyFont();
    for (int32_t c = 0; c < GetColumnCount(); ++c) {
        if (GetColumn(c)->Width <= 0)
            continue;
        int32_t w = 0;
        if (mode == 0 || mode == 2)
            w = TitleFitWidth(c, mode, titleFactor);
        if (mode == 2) {
            for (int64_t r = 0; r < GetRowCount(); ++r)
                w = std::max(w, CellFitWidth(r, c, cellFactor));
        }
        if (maximum > 0 && w > maximum)
            w = maximum;
        SetColumnWidth(c, std::max(w, CheckBoxSize), 1);
    }
    if (RedrawEnabled)
        Relayout(0, 0);
}

int32_t rg_KorvelChaoLieKuang::TitleFitWidth(int32_t column, int32_t mode, double titleFactor) const
{
    const rg_KorvelChaoLieKuangBiaoTouLie* record = GetColumn(column);
    if (!record)
        return 0;
    const int32_t p = CellPadding;
    int32_t t = 0;
    if (column == 0 && HeaderCheckBox && ShowCheckBoxes)
        t = CheckBoxSize - TruncateToInt32(p * -1.3);
    if (HeaderImageSize != 0 && ImageInList(record->HeaderImage, HeaderImageList))
        t += p + HeaderImageSize;
    const int32_t titleText = EstimateTextWidth(record->Title.View(), HeaderFontSize, titleFactor);
    t += titleText + p;
    int32_t w = std::max(t + p, CheckBoxSize);
    // Titles alone stand for the cells, but in the first column every row draws its check
    // box and its image before its text: without that room a cell as wide as the title
    // (a row number as long as "序号") would be cut.
    if (mode == 0 && column == 0)
        w = std::max(w, FirstCellLead(CellImageSize != 0, ShowCheckBoxes != 0) + titleText + 2 * p);
    return std::max(w, 0);
}

int32_t rg_KorvelChaoLieKuang::CellFitWidth(int64_t row, int32_t column, double cellFactor) const
{
    if (!RowInRange(row) || !ColumnInRange(column))
        return 0;
    const int32_t p = CellPadding;
    int32_t b = 0;
    if (column == 0) {
        const bool checkBox = ShowCheckBoxes && GetCheckState(row) != 3;
        b = FirstCellLead(CellImageSize != 0 && ImageInList(GetRowData(row), CellImageList), checkBox);
    }
    b += EstimateTextWidth(GetCellText(row, column).View(), BodyFontSize, cellFactor) + p;
    return b + p;
}

int32_t rg_KorvelChaoLieKuang::FirstCellLead(bool image, bool checkBox) const
{
    int32_t lead = 0;
    if (checkBox)
        lead = CheckBoxSize + CellPadding;
    if (image)
        lead += CellImageSize + CellPadding;
    return lead;
}

void rg_KorvelChaoLieKuang::UseRegularBodyFont()
{
    const bool wasBold = BodyFont.Bold != 0;
    BodyFont.Bold = 0;
    const CWString font = BodyFont.ToText();
    if (BodyPanel.HasWindow() && BodyPanel.GetFontText() != font)
        BodyPanel.SetFont(font.View());
    // The paint switches the board's font only when a cell's boldness differs from BodyFont's
    // flag, so the board must not stay bold once the flag is cleared.
    if (wasBold && BodyBoard.HasWindow())
        BodyBoard.SetFont(font.View());
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
