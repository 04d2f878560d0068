#include "controls/grid_export.h"

#include <cerrno>
#include <cstring>

#include "base/message_box_text.h"
#include "base/value_arrays.h"
#include "base/win_control.h"
#include "controls/grid.h"
#include "foundation/file_saving.h"
#include "foundation/path_parts.h"
#include "foundation/time_measurement.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"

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
            } else if (c < 0x800) {
                *p++ = static_cast<uint8_t>(0xC0 | (c >> 6));
                *p++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                const uint32_t code = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
                *p++ = static_cast<uint8_t>(0xF0 | (code >> 18));
                *p++ = static_cast<uint8_t>(0x80 | ((code >> 12) & 0x3F));
                *p++ = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
                *p++ = static_cast<uint8_t>(0x80 | (code & 0x3F));
            } else {
                const uint32_t code = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
                *p++ = static_cast<uint8_t>(0xE0 | (code >> 12));
                *p++ = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
                *p++ = static_cast<uint8_t>(0x80 | (code & 0x3F));
            }
        }
        m_Used = static_cast<size_t>(p - m_Out.GetData());
    }

    void Finish() { m_Out.SetSize(static_cast<int64_t>(m_Used)); }

private:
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

// The cells of a row in column order, read where they are stored; a text that the store keeps
// escaped (it holds U+0201) is decoded first.
class RowCells {
public:
    RowCells(const GridRow& row) : m_Row(row) {}

    // The text of the next cell (the first at the first call); empty once the record has no more.
    std::u16string_view Next()
    {
        const bool found = m_First ? GridRecord::FindCell(m_Row.Data(), m_Row.Size(), 0, m_Place)
                                   : m_HasMore && GridRecord::FindNextCell(m_Row.Data(), m_Row.Size(), m_Place);
        m_First = false;
        m_HasMore = found;
        if (!found)
            return {};
        const size_t bytes = m_Place.textEnd - m_Place.textBegin;
        const std::u16string_view stored(reinterpret_cast<const char16_t*>(m_Row.Data() + m_Place.textBegin), bytes / 2);
        if (stored.find(GridRecord::MarkerUnit1) == std::u16string_view::npos)
            return stored;
        GridRecord::ReadStoredText(m_Row.Data() + m_Place.textBegin, bytes, m_Decoded);
        return m_Decoded.View();
    }

private:
    const GridRow& m_Row;
    GridRecord::CellPlace m_Place;
    bool m_First = true;
    bool m_HasMore = true;
    CWString m_Decoded;
};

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
    for (int64_t r = 0; r < rows; ++r) {
        startLine();
        RowCells cells(grid.RowList[static_cast<size_t>(r)]);
        bool firstCell = true;
        for (int32_t c = 0; c < columns; ++c) {
            const std::u16string_view text = cells.Next();
            if (exported[static_cast<size_t>(c)])
                cell(firstCell, c == options.ExtraColumn ? options.ExtraText : std::u16string_view(), text);
        }
    }
    out.Finish();
    return bytes;
}

void ExportGridToFile(CTesWinControl* owner, const rg_KorvelChaoLieKuang& grid, CTesWinControl* button,
                      CWString& path, int32_t, const rg_tessur_base::rg_LuoJiXingShuZuLei& mask, int32_t,
                      int32_t, int32_t, const CWString& extraText, int32_t extraColumn)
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
    if (button)
        button->SetText(u"导出中");
    rg_Korvel_MingLingJi::rg_KorvelShiJianCeLiangLei timer;
    GridExportOptions options;
    options.Csv = IsCsvPath(path.View());
    options.Mask = &mask;
    options.ExtraText = extraText.View();
    options.ExtraColumn = extraColumn;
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
