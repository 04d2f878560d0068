#include "foundation/text_file.h"

#include <sys/stat.h>

#include <cstring>

#include "base/convert.h"
#include "foundation/charset.h"
#include "foundation/utf_codec.h"

namespace rg_Korvel_MingLingJi {
namespace {

// The two defaults that the settings dialogs write for "no default".
bool NamesNoDefault(std::u16string_view defaultCharset)
{
    return defaultCharset == u"系统默认" || defaultCharset == u"默认";
}

std::u16string_view EffectiveDefault(std::u16string_view defaultCharset)
{
    return NamesNoDefault(defaultCharset) ? std::u16string_view() : defaultCharset;
}

void ClearNoDefault(CWString& defaultCharset)
{
    if (NamesNoDefault(defaultCharset.View()))
        defaultCharset.Clear();
}

bool StartsWith(const CTesMem& bytes, std::string_view mark)
{
    return bytes.GetSize() >= static_cast<int64_t>(mark.size()) &&
           std::memcmp(bytes.GetData(), mark.data(), mark.size()) == 0;
}

// Detects the charset when none is named (writing it back), and gives the length of the
// byte-order mark to drop: the detected one, or the named charset's own mark when present.
int32_t LeadingMark(CTesMem& bytes, CWString& charset, std::u16string_view defaultCharset)
{
    int32_t length = 0;
    if (charset.IsEmpty()) {
        DropLeadingZeroRun(bytes);
        charset = DetectTextCharset(bytes, 0, &length, defaultCharset);
        return length;
    }
    CWString upper = charset;
    upper.MakeUpper();
    if (upper == u"UTF-8" && StartsWith(bytes, "\xEF\xBB\xBF"))
        return 3;
    if ((upper == u"UTF-16" || upper == u"UTF-16LE") && StartsWith(bytes, "\xFF\xFE"))
        return 2;
    if (upper == u"UTF-16BE" && StartsWith(bytes, "\xFE\xFF"))
        return 2;
    return 0;
}

// Drops the zero units of UTF-16LE bytes (an odd last byte is a unit with a zero high byte).
void DropZeroUnits(CTesMem& bytes)
{
    if (bytes.GetSize() % 2)
        bytes.AppendValue<uint8_t>(0);
    const size_t units = static_cast<size_t>(bytes.GetSize() / 2);
    const size_t kept = RemoveZeroUnits(reinterpret_cast<char16_t*>(bytes.GetData()), units);
    if (kept != units)
        bytes.SetSize(static_cast<int64_t>(kept * 2));
}

// Loads the file, or keeps the caller's bytes for an empty path. False when it cannot be read.
// Anything but a regular file (or a link to one) is refused before it is opened: a folder is
// no file to read, opening a named pipe waits for a writer that may never come, and a device
// such as /dev/zero never ends.
bool Load(CTesMem& bytes, const CWString& path)
{
    if (path.IsEmpty())
        return true;
    struct stat info {};
    if (::stat(TextToNativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        bytes.Clear();
        return false;
    }
    return bytes.LoadFile(path) >= 0;
}

}  // namespace

void DropLeadingZeroRun(CTesMem& bytes)
{
    const uint8_t* p = bytes.GetData();
    const int64_t size = bytes.GetSize();
    int64_t run = 0;
    while (run < size && p[run] == 0)
        ++run;
    if (run % 2 == 1 && run + 1 < size && p[run + 1] == 0)
        --run;
    if (run > 0)
        bytes.Remove(0, run);
}

int ReadTextFileWithCharset(CTesMem& result, const CWString& path, CWString& charset, bool* hasBom, CTesMem* raw,
                            std::u16string_view defaultCharset)
{
    defaultCharset = EffectiveDefault(defaultCharset);
    const bool read = Load(result, path);
    if (raw)
        *raw = result;
    // A file that cannot be read gives no bytes, whose charset is still found: the default's.
    const int32_t mark = LeadingMark(result, charset, defaultCharset);
    if (hasBom)
        *hasBom = mark != 0;
    if (!read)
        return 0;
    CWString target(u"UTF-16");
    if (!ConvertBytesCharset(result, charset, target, mark, defaultCharset))
        return 0;
    DropZeroUnits(result);
    return 1;
}

int ReadTextFileAsText(CWString& text, const CWString& path, CWString& charset, bool* hasBom,
                       std::u16string_view defaultCharset)
{
    defaultCharset = EffectiveDefault(defaultCharset);
    CTesMem bytes;
    text.Clear();
    const bool read = !path.IsEmpty() && Load(bytes, path);
    // As above: no bytes read, and their charset found all the same.
    const int32_t mark = LeadingMark(bytes, charset, defaultCharset);
    if (hasBom)
        *hasBom = mark != 0;
    if (!read)
        return 0;
    return DecodeBytesToText(bytes, mark, charset, defaultCharset, text);
}

int ReadTextFileWithCharset(CTesMem& result, const CWString& path, CWString& charset, bool* hasBom, CTesMem* raw,
                            CWString& defaultCharset)
{
    ClearNoDefault(defaultCharset);
    return ReadTextFileWithCharset(result, path, charset, hasBom, raw, defaultCharset.View());
}

int ReadTextFileAsText(CWString& text, const CWString& path, CWString& charset, bool* hasBom,
                       CWString& defaultCharset)
{
    ClearNoDefault(defaultCharset);
    return ReadTextFileAsText(text, path, charset, hasBom, defaultCharset.View());
}

int WriteTextFileWithCharset(std::u16string_view text, const CWString& path, std::u16string_view charset,
                             std::u16string_view defaultCharset)
{
    CTesMem bytes(text.data(), static_cast<int64_t>(text.size() * 2));
    CWString source(u"UTF-16");
    CWString target(charset);
    if (!ConvertBytesCharset(bytes, source, target, 0, defaultCharset))
        return 0;
    CTesMem file = BomForCharset(target);
    file.Append(bytes);
    return WriteBytesToFile(path, file);
}

}  // namespace rg_Korvel_MingLingJi
