/*
 * Decides the final file name a file dialog uses for a typed path by adding or leaving off an
 * extension. PatternExtension takes the extension from a file type's patterns, HasExtension checks
 * the last path segment, and the two dialog choices use these to pick between the path as typed
 * and the path with an extension.
 */
#include "platform/system/file_name_choice.h"

namespace plat {
namespace {

std::u16string WithExtension(std::u16string_view path, std::u16string_view extension)
{
    std::u16string out(path);
    out += u'.';
    out += extension;
    return out;
}

}  // namespace

std::u16string PatternExtension(std::u16string_view patterns)
{
    // Only the first pattern counts: "*.tar.gz;*.tgz" gives "gz", since the last dot wins.
    std::u16string_view first = patterns.substr(0, patterns.find(u';'));
    while (!first.empty() && first.front() == u' ')
        first.remove_prefix(1);
    while (!first.empty() && first.back() == u' ')
        first.remove_suffix(1);
    const size_t dot = first.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return {};
    const std::u16string_view extension = first.substr(dot + 1);
    // "*.*" leaves "*" after the dot and so gives no extension.
    if (extension.empty() || extension.find_first_of(u"*?[]") != std::u16string_view::npos)
        return {};
    return std::u16string(extension);
}

bool HasExtension(std::u16string_view path)
{
    const size_t slash = path.rfind(u'/');
    const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    // Only the last segment is checked, so "dir.d/file" has none, while ".bashrc" counts as having
    // one.
    return name.find(u'.') != std::u16string_view::npos;
}

std::u16string OpenDialogChoice(std::u16string_view typed, std::u16string_view defaultExtension,
                                const std::function<bool(const std::u16string&)>& exists)
{
    std::u16string asTyped(typed);
    // exists is called at most twice: once for the typed path and once for the extended one.
    if (exists(asTyped) || defaultExtension.empty() || HasExtension(typed))
        return asTyped;
    std::u16string extended = WithExtension(typed, defaultExtension);
    return exists(extended) ? extended : asTyped;
}

std::u16string SaveDialogChoice(std::u16string_view typed, std::u16string_view typeExtension,
                                std::u16string_view defaultExtension)
{
    if (HasExtension(typed))
        return std::u16string(typed);
    // The type's extension wins over the default extension.
    if (!typeExtension.empty())
        return WithExtension(typed, typeExtension);
    if (!defaultExtension.empty())
        return WithExtension(typed, defaultExtension);
    return std::u16string(typed);
}

}  // namespace plat
