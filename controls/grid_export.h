// Exporting a grid's rows to a txt or csv file.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"

class CTesWinControl;

namespace rg_tessur_base {
class rg_LuoJiXingShuZuLei;
}

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class rg_KorvelAnNiu1;
class rg_KorvelChaoLieKuang;

// What an export writes and how.
struct GridExportOptions {
    // csv: a title line, every title and cell between double quotes (a quote inside doubled),
    // joined by ","; a cell a spreadsheet would run as a formula ("=", "@", a tab, CR or LF, or
    // "+" or "-" and more than a plain number) starts with "'" so that it is read as text. txt:
    // no title line, cells joined by "," as they are.
    bool Csv = false;
    // One entry per column; a column whose entry is false is left out. Empty, or columns beyond
    // its end: exported.
    const rg_tessur_base::rg_LuoJiXingShuZuLei* Mask = nullptr;
    // Written in front of every cell of ExtraColumn (-1: none), e.g. the site's address in
    // front of the paths of the URL column.
    std::u16string_view ExtraText;
    int32_t ExtraColumn = -1;
    // When set, what is written in front of the cell of ExtraColumn instead of ExtraText: the text
    // it gives for the row's index and the cell's text (e.g. the site's address, with a "/" before
    // a path that has none, and nothing before a total row). The text must outlive the call.
    std::function<std::u16string_view(int64_t row, std::u16string_view cell)> ExtraPrefix;
};

// The file's bytes: UTF-8 behind its byte-order mark; the lines (titles, then one per row,
// even a row whose cells are all empty) joined by "\r\n", with no break after the last.
CTesMem GridExportBytes(const rg_KorvelChaoLieKuang& grid, const GridExportOptions& options);

// True when the path's extension, in ASCII lower case, is "csv".
bool IsCsvPath(std::u16string_view path);

// Writes the grid's rows to `path`, as csv or txt by its extension. An empty path asks for one
// with the save dialog (owned by `owner`'s window) and keeps the choice; a cancelled dialog
// does nothing else. The button (may be null) reads "导出中" while the file is made, painted on
// the screen before the rows are read, and "导出" afterwards. The file replaces an old one only once it is written whole. Then a message tells
// "导出完成！" with the time taken and the path, or "导出失败！" with the path and the reason.
// The integers in the fifth and seventh to ninth places are not read. `extraPrefix`, when set,
// chooses the text in front of each cell of `extraColumn` (GridExportOptions::ExtraPrefix).
void ExportGridToFile(CTesWinControl* owner, const rg_KorvelChaoLieKuang& grid, rg_KorvelAnNiu1* button,
                      CWString& path, int32_t, const rg_tessur_base::rg_LuoJiXingShuZuLei& mask, int32_t,
                      int32_t, int32_t, const CWString& extraText, int32_t extraColumn,
                      const std::function<std::u16string_view(int64_t row, std::u16string_view cell)>& extraPrefix = {});

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
