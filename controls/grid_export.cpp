#include "controls/grid_export.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "base/message_box_text.h"
#include "base/value_arrays.h"
#include "base/win_control.h"
#include "controls/grid.h"
#include "drawing/button.h"
#include "foundation/file_saving.h"
#include "foundation/path_parts.h"
#include "foundation/time_measurement.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// Appends UTF-8 to a byte set that it keeps larger than what is written, so that a character
// costs no size check of the byte set itself; Finish cuts it to what was written.
class Utf8Writer {
public:
    Utf8Writer(CTesMem& out, size_t expected) : m_Out(out)
    {
        m_Out.SetSize(static_cast<int64_t>(expected < 4096 ? 4096 : expected));
    }

    void Bytes(const char* bytes, size_t n)
    {
        std::memcpy(Room(n), bytes, n);
        m_Used += n;
    }

    // The text in UTF-8; in csv every double quote twice. A surrogate without its partner
    // becomes U+FFFD.
    void Text(std::u16string_view text, bool doubleQuotes)
    {
        uint8_t* p = Room(text.size() * 6);
        const size_t n = text.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t c = text[i];
            if (c < 0x80) {
                *p++ = static_cast<uint8_t>(c);
                if (c == '"' && doubleQuotes)
                    *p++ = '"';
            } else if (IsPair(text.data() + i, text.data() + n)) {
                p = EncodePair(p, text.data() + i);
                ++i;
            } else {
                p = Encode(p, static_cast<char16_t>(c));
            }
        }
        m_Used = static_cast<size_t>(p - m_Out.GetData());
    }

    // One cell of a record in its stored form, from `units` up to the marker in front of the
    // next cell or to `end`, encoded in the same pass that looks for the marker; the escape
    // filler behind a U+0201 is dropped. Returns where the scan stopped: at the marker, or `end`.
    // With write false the cell is only passed.
    const char16_t* StoredCell(const char16_t* units, const char16_t* end, bool write, bool doubleQuotes)
    {
        if (!write) {
            while (units < end && !GridRecord::IsElementAt(units, end))
                ++units;
            return units;
        }
        uint8_t* p = Room(static_cast<size_t>(end - units) * 6);
        for (; units < end; ++units) {
            const char16_t c = *units;
            if (c < 0x80) {
                *p++ = static_cast<uint8_t>(c);
                if (c == '"' && doubleQuotes)
                    *p++ = '"';
                continue;
            }
            if (c == GridRecord::MarkerUnit1 && units + 1 < end) {
                if (GridRecord::IsElementStart(c, units[1]))
                    break;
                if (units[1] == GridRecord::EscapeFiller) {
                    p = Encode(p, c);
                    ++units;
                    continue;
                }
            }
            if (IsPair(units, end)) {
                p = EncodePair(p, units);
                ++units;
                continue;
            }
            p = Encode(p, c);
        }
        m_Used = static_cast<size_t>(p - m_Out.GetData());
        return units;
    }

    void Finish() { m_Out.SetSize(static_cast<int64_t>(m_Used)); }

private:
    // A unit of the Basic Multilingual Plane from U+0080 on; a surrogate without its partner
    // becomes U+FFFD.
    static uint8_t* Encode(uint8_t* p, char16_t c)
    {
        if (c < 0x800) {
            *p++ = static_cast<uint8_t>(0xC0 | (c >> 6));
            *p++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
            return p;
        }
        const uint32_t code = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
        *p++ = static_cast<uint8_t>(0xE0 | (code >> 12));
        *p++ = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
        *p++ = static_cast<uint8_t>(0x80 | (code & 0x3F));
        return p;
    }

    // A high surrogate followed by a low one.
    static bool IsPair(const char16_t* units, const char16_t* end)
    {
        return units[0] >= 0xD800 && units[0] <= 0xDBFF && units + 1 < end && units[1] >= 0xDC00 && units[1] <= 0xDFFF;
    }

    static uint8_t* EncodePair(uint8_t* p, const char16_t* pair)
    {
        const uint32_t code = 0x10000 + ((uint32_t{pair[0]} - 0xD800) << 10) + (pair[1] - 0xDC00u);
        *p++ = static_cast<uint8_t>(0xF0 | (code >> 18));
        *p++ = static_cast<uint8_t>(0x80 | ((code >> 12) & 0x3F));
        *p++ = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
        *p++ = static_cast<uint8_t>(0x80 | (code & 0x3F));
        return p;
    }

    // Where n more bytes can be written; the byte set grows by half again when it must.
    uint8_t* Room(size_t n)
    {
        const size_t size = static_cast<size_t>(m_Out.GetSize());
        if (m_Used + n > size)
            m_Out.SetSize(static_cast<int64_t>(std::max(m_Used + n, size + size / 2)));
        return m_Out.GetData() + m_Used;
    }

    CTesMem& m_Out;
    size_t m_Used = 0;
};

// Digits with at most one "." among them and at most one "%" at the end, read across the two
// pieces as one text.
bool IsPlainNumber(std::u16string_view first, std::u16string_view second)
{
    int digits = 0;
    int points = 0;
    bool percent = false;
    for (std::u16string_view piece : {first, second}) {
        for (char16_t c : piece) {
            if (percent)
                return false;
            if (c >= u'0' && c <= u'9')
                ++digits;
            else if (c == u'.')
                ++points;
            else if (c == u'%')
                percent = true;
            else
                return false;
        }
    }
    return digits > 0 && points <= 1;
}

// A spreadsheet skips a leading tab or line break and may then run what follows as a formula,
// so those starts are guarded like "=" and "@".
bool IsAlwaysGuarded(char16_t c) { return c == u'=' || c == u'@' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsFormulaStart(char16_t c) { return IsAlwaysGuarded(c) || c == u'+' || c == u'-'; }

// Whether a spreadsheet would run the cell (`extra` then `cell`) as a formula: it starts with
// "=", "@", a tab or a line break, or with "+" or "-" followed by anything but a plain number.
// A lone sign is text.
bool ReadsAsFormula(std::u16string_view extra, std::u16string_view cell)
{
    const std::u16string_view head = extra.empty() ? cell : extra;
    if (head.empty() || !IsFormulaStart(head[0]))
        return false;
    if (IsAlwaysGuarded(head[0]))
        return true;
    const std::u16string_view afterSign = head.substr(1);
    const std::u16string_view rest = extra.empty() ? std::u16string_view() : cell;
    if (afterSign.empty() && rest.empty())
        return false;
    return !IsPlainNumber(afterSign, rest);
}

// Paints the whole window the control is in, before returning and without taking input: a big
// grid takes seconds to export, and until then the window would keep the old caption and the
// part the save dialog covered unpainted.
void PaintWindowOf(const CTesWinControl& control)
{
    if (control.HasWindow())
        plat::UpdateWindow(plat::GetAncestor(control.GetWindow(), plat::GA_ROOT));
}

// The stored cell from `units` up to the marker in front of the next cell, or to `end`.
std::u16string_view StoredCellView(const char16_t* units, const char16_t* end)
{
    const char16_t* stop = units;
    while (stop < end && !GridRecord::IsElementAt(stop, end))
        ++stop;
    return {units, static_cast<size_t>(stop - units)};
}

// Whether a csv cell needs the apostrophe that makes a spreadsheet read it as text. The stored
// cell is measured only when it may matter: escapes in it are no digits either way.
bool NeedsTextMark(std::u16string_view extra, const char16_t* units, const char16_t* end)
{
    const bool storedFirst = extra.empty();
    if (storedFirst && (!units || units >= end || !IsFormulaStart(*units)))
        return false;
    if (!storedFirst && !IsFormulaStart(extra[0]))
        return false;
    return ReadsAsFormula(extra, units ? StoredCellView(units, end) : std::u16string_view());
}

// One cell of a record in its stored form, from `units` up to the marker in front of the next
// cell or to `end`, appended to `text` as the cell's text (the escape filler behind a U+0201
// dropped). Returns where the scan stopped, as Utf8Writer::StoredCell does.
const char16_t* ReadStoredCell(const char16_t* units, const char16_t* end, std::u16string& text)
{
    for (; units < end; ++units) {
        if (units[0] == GridRecord::MarkerUnit1 && units + 1 < end) {
            if (GridRecord::IsElementStart(units[0], units[1]))
                break;
            if (units[1] == GridRecord::EscapeFiller) {
                text.push_back(units[0]);
                ++units;
                continue;
            }
        }
        text.push_back(units[0]);
    }
    return units;
}

// Why a write failed, from its errno, in the words the user reads.
CWString WriteFailureReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return CWConstString(u"没有写入权限(文件或文件夹只读)");
    case EROFS: return CWConstString(u"文件系统只读");
    case ENOSPC: return CWConstString(u"磁盘空间不足");
    case EDQUOT: return CWConstString(u"超出磁盘配额");
    case ENOENT:
    case ENOTDIR: return CWConstString(u"路径不存在");
    case EISDIR:
    case EINVAL: return CWConstString(u"不是可以写入的普通文件");
    case ENAMETOOLONG: return CWConstString(u"文件名太长");
    case ELOOP: return CWConstString(u"符号链接过多");
    default: return CWString::Formatted(u"错误代码 %d", error);
    }
}

}  // namespace

bool IsCsvPath(std::u16string_view path)
{
    CWString extension = rg_Korvel_MingLingJi::GetFileExtension(path);
    extension.MakeLower();
    return extension == u"csv";
}

CTesMem GridExportBytes(const rg_KorvelChaoLieKuang& grid, const GridExportOptions& options)
{
    const int64_t rows = grid.GetRowCount();
    const int32_t columns = grid.GetColumnCount();
    std::vector<bool> exported(static_cast<size_t>(columns), true);
    if (options.Mask) {
        for (int32_t c = 0; c < columns && c < options.Mask->GetCount(); ++c)
            exported[static_cast<size_t>(c)] = options.Mask->Get(c);
    }
    // Mostly ASCII: about a byte per stored unit, plus quotes and separators; a good guess spares
    // copying a file-sized buffer as it grows.
    size_t expected = 4096;
    for (const GridRow& row : grid.RowList)
        expected += row.Size() / 2 + static_cast<size_t>(columns) * 3 + 2;
    CTesMem bytes;
    Utf8Writer out(bytes, expected);
    out.Bytes("\xEF\xBB\xBF", 3);
    const bool csv = options.Csv;
    bool firstLine = true;
    auto startLine = [&] {
        if (!firstLine)
            out.Bytes("\r\n", 2);
        firstLine = false;
    };
    auto cell = [&](bool& firstCell, std::u16string_view extra, std::u16string_view text) {
        if (!firstCell)
            out.Bytes(",", 1);
        firstCell = false;
        if (csv)
            out.Bytes("\"", 1);
        if (csv && ReadsAsFormula(extra, text))
            out.Bytes("'", 1);
        out.Text(extra, csv);
        out.Text(text, csv);
        if (csv)
            out.Bytes("\"", 1);
    };
    if (csv && columns > 0) {
        startLine();
        bool firstCell = true;
        for (int32_t c = 0; c < columns; ++c) {
            if (exported[static_cast<size_t>(c)])
                cell(firstCell, {}, grid.GetColumnTitle(c).View());
        }
    }
    std::u16string cellText;
    for (int64_t r = 0; r < rows; ++r) {
        startLine();
        const GridRow& row = grid.RowList[static_cast<size_t>(r)];
        // After a sort the records lie anywhere in memory: ask for those a few rows ahead.
        if (r + 8 < rows) {
            const GridRow& ahead = grid.RowList[static_cast<size_t>(r + 8)];
            for (size_t offset = 0; offset < ahead.Size(); offset += 64)
                __builtin_prefetch(ahead.Data() + offset);
        }
        // The cells are read where they lie, one after another, in a single pass over the record.
        const char16_t* units = nullptr;
        const char16_t* end = nullptr;
        if (row.Size() >= GridRecord::FirstTextOffset) {
            units = reinterpret_cast<const char16_t*>(row.Data() + GridRecord::FirstTextOffset);
            end = reinterpret_cast<const char16_t*>(row.Data()) + row.Size() / 2;
        }
        bool firstCell = true;
        // Cells of a run of empty cells still to come before the run's last one.
        uint32_t emptyCells = 0;
        for (int32_t c = 0; c < columns; ++c) {
            const bool write = exported[static_cast<size_t>(c)];
            // The cell read ahead for the prefix chooser, and where its scan stopped.
            bool readAhead = false;
            const char16_t* readStop = nullptr;
            if (write) {
                if (!firstCell)
                    out.Bytes(",", 1);
                firstCell = false;
                const bool inRun = emptyCells > 0;
                std::u16string_view extra = c == options.ExtraColumn ? options.ExtraText : std::u16string_view();
                if (c == options.ExtraColumn && options.ExtraPrefix) {
                    // The cell is read ahead: the chooser and the formula test both want its text.
                    cellText.clear();
                    readStop = units && !inRun ? ReadStoredCell(units, end, cellText) : nullptr;
                    readAhead = true;
                    extra = options.ExtraPrefix(r, cellText);
                    if (csv) {
                        out.Bytes("\"", 1);
                        if (ReadsAsFormula(extra, cellText))
                            out.Bytes("'", 1);
                    }
                    out.Text(extra, csv);
                    out.Text(cellText, csv);
                } else {
                    if (csv) {
                        out.Bytes("\"", 1);
                        // Inside a run of empty cells the text ahead is a later cell's.
                        if (NeedsTextMark(extra, inRun ? nullptr : units, end))
                            out.Bytes("'", 1);
                    }
                    out.Text(extra, csv);
                }
            }
            if (emptyCells > 0) {
                --emptyCells;
            } else if (units) {
                const char16_t* stop = readAhead ? readStop : out.StoredCell(units, end, write, csv);
                const auto* record = reinterpret_cast<const uint8_t*>(row.Data());
                const size_t at = static_cast<size_t>(reinterpret_cast<const uint8_t*>(stop) - record);
                if (stop < end && GridRecord::IsEmptyRun(record, row.Size(), at)) {
                    // The run's cells are empty; the text behind it is the run's last cell's.
                    emptyCells = GridRecord::EmptyRunCount(record, row.Size(), at) - 1;
                    units = stop + GridRecord::EmptyRunLength / 2;
                } else {
                    // Behind the element: the next cell's text.
                    units = stop < end ? stop + GridRecord::ElementLength(record, row.Size(), at) / 2 : nullptr;
                }
                if (units && units > end)
                    units = nullptr;
            }
            if (write && csv)
                out.Bytes("\"", 1);
        }
    }
    out.Finish();
    return bytes;
}

void ExportGridToFile(CTesWinControl* owner, const rg_KorvelChaoLieKuang& grid, rg_KorvelAnNiu1* button,
                      CWString& path, int32_t, const rg_tessur_base::rg_LuoJiXingShuZuLei& mask, int32_t,
                      int32_t, int32_t, const CWString& extraText, int32_t extraColumn,
                      const std::function<std::u16string_view(int64_t row, std::u16string_view cell)>& extraPrefix)
{
    if (path.IsEmpty()) {
        plat::OpenFileRequest request;
        request.owner = owner ? owner->GetWindow() : nullptr;
        request.filter = u"txt文件|*.txt|csv文件|*.csv";
        request.defaultExtension = u"txt";
        if (!plat::GetSaveFileName(request))
            return;
        path = CWString(request.fileName);
    }
    if (button) {
        button->SetText(u"导出中");
        PaintWindowOf(*button);
    }
    rg_Korvel_MingLingJi::rg_KorvelShiJianCeLiangLei timer;
    GridExportOptions options;
    options.Csv = IsCsvPath(path.View());
    options.Mask = &mask;
    options.ExtraText = extraText.View();
    options.ExtraColumn = extraColumn;
    options.ExtraPrefix = extraPrefix;
    const CTesMem bytes = GridExportBytes(grid, options);
    errno = 0;
    const bool written = rg_Korvel_MingLingJi::WriteBytesToFile(path, bytes) == 1;
    const int error = errno;
    if (button)
        button->SetText(u"导出");
    CWString message;
    if (written) {
        message = CWConstString(u"导出完成！");
        message.Append(timer.ElapsedText(u"", 0));
    } else {
        message = CWConstString(u"导出失败！");
    }
    message.Append(u"\r\n");
    message.Append(path);
    if (!written) {
        message.Append(u"\r\n");
        message.Append(WriteFailureReason(error));
    }
    MessageBoxText(message.View(), written ? plat::MB_OK : plat::MB_OK | plat::MB_ICONERROR, u"信息:");
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
