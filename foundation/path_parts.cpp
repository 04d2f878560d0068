/*
 * Cuts a path or address at its last separator and, for the name forms, at the last "." of the
 * file name.
 */
#include "foundation/path_parts.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Index of the last separator, or npos.
size_t LastSeparator(std::u16string_view path, int isUrl)
{
    return isUrl ? path.rfind(u'/') : path.find_last_of(u"/\\");
}

// Always cuts at either separator, so the extension functions treat "\" as a separator even for
// addresses.
std::u16string_view NameOf(std::u16string_view path)
{
    const size_t at = LastSeparator(path, 0);
    return at == std::u16string_view::npos ? path : path.substr(at + 1);
}

}  // namespace

CWString GetDirectoryPart(std::u16string_view path, int isUrl)
{
    const size_t at = LastSeparator(path, isUrl);
    // For "/x" the separator is at 0, so the folder is empty, the same result as for a bare name.
    return CWString(at == std::u16string_view::npos ? std::u16string_view() : path.substr(0, at));
}

CWString GetFileNamePart(std::u16string_view path, int isUrl)
{
    const size_t at = LastSeparator(path, isUrl);
    return CWString(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

CWString GetFileNameWithoutExtension(std::u16string_view path)
{
    const std::u16string_view name = NameOf(path);
    // The dot is searched only in the file name: "a.b/c" has no extension, and "x.tar.gz" splits
    // into "x.tar" and "gz".
    const size_t dot = name.rfind(u'.');
    return CWString(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

CWString GetFileExtension(std::u16string_view path)
{
    const std::u16string_view name = NameOf(path);
    const size_t dot = name.rfind(u'.');
    return CWString(dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1));
}

}  // namespace rg_Korvel_MingLingJi
