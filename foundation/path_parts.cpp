#include "foundation/path_parts.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Index of the last separator, or npos.
size_t LastSeparator(std::u16string_view path, int isUrl)
{
    return isUrl ? path.rfind(u'/') : path.find_last_of(u"/\\");
}

}  // namespace

std::u16string_view GetDirectoryPart(std::u16string_view path, int isUrl)
{
    const size_t at = LastSeparator(path, isUrl);
    return at == std::u16string_view::npos ? std::u16string_view() : path.substr(0, at);
}

std::u16string_view GetFileNamePart(std::u16string_view path, int isUrl)
{
    const size_t at = LastSeparator(path, isUrl);
    return at == std::u16string_view::npos ? path : path.substr(at + 1);
}

std::u16string_view GetFileNameWithoutExtension(std::u16string_view path)
{
    const std::u16string_view name = GetFileNamePart(path, 0);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

std::u16string_view GetFileExtension(std::u16string_view path)
{
    const std::u16string_view name = GetFileNamePart(path, 0);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

}  // namespace rg_Korvel_MingLingJi
