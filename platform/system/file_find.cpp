/*
 * Lists folder entries that match a wildcard pattern and reports file attributes through
 * std::filesystem, converting the program's UTF-16 paths to UTF-8 native paths on the way in and
 * back on the way out. FindFiles splits the pattern from the folder, walks the folder, filters
 * each name through MatchWildcard and derives attributes with AttributesOf, the same mapping
 * GetFileAttributes applies to a single path. Filesystem errors come back through error_code and
 * give an empty or invalid result.
 */
#include "platform/system/file_find.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/system/codepage.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// File names here are UTF-8 bytes; a name that is not valid UTF-8 still lists, with U+FFFD in
// place of the bad bytes.
fs::path ToNativePath(std::u16string_view path)
{
    return fs::path(WideCharToMultiByte(CP_UTF8, path));
}

// Reads the native name's bytes back as UTF-8 into UTF-16, the reverse of ToNativePath.
std::u16string FromNativeName(const fs::path& name)
{
    return MultiByteToWideChar(CP_UTF8, name.native());
}

bool IsHiddenName(std::u16string_view name)
{
    // "." and ".." are excluded so that a path ending in them is not marked hidden; ".git" is
    // hidden, "." is not.
    return !name.empty() && name[0] == u'.' && name != u"." && name != u"..";
}

uint32_t AttributesOf(const fs::file_status& status, std::u16string_view name)
{
    uint32_t attributes = 0;
    // A dangling link reaches here with its symlink status, which is neither folder nor regular
    // file, so it counts as SYSTEM.
    if (fs::is_directory(status))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!fs::is_regular_file(status))
        attributes |= FILE_ATTRIBUTE_SYSTEM;
    if (IsHiddenName(name))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // NORMAL is given only when no other bit is set, so a hidden plain file carries HIDDEN alone.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Classic backtracking match: remember the last "*" and retry one character further on a miss.
bool MatchPlain(std::u16string_view pattern, std::u16string_view name)
{
    // starP is the last "*" seen; starN is how far into the name that star currently reaches.
    size_t p = 0, n = 0;
    size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            // On a miss, the last star takes one more name character. For "*b" against "abb", the
            // first "b" matches early, then the end of the pattern forces a retry, and the second
            // "b" completes the match.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchWildcard(std::u16string_view pattern, std::u16string_view name)
{
    // For "*.*" against "readme", the plain match fails for lack of a dot, and "*" then matches.
    if (MatchPlain(pattern, name))
        return true;
    // "name.*" also matches "name", so "*.*" matches names without a dot.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*")
        return MatchPlain(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

uint32_t GetFileAttributes(std::u16string_view path)
{
    if (path.empty())
        return INVALID_FILE_ATTRIBUTES;
    std::error_code error;
    const fs::file_status status = fs::status(ToNativePath(path), error);
    if (error || !fs::exists(status))
        return INVALID_FILE_ATTRIBUTES;
    std::u16string_view name = path;
    // Trailing slashes are dropped so "x/.cache/" yields ".cache"; a lone "/" is kept and leaves
    // an empty, non-hidden name.
    while (name.size() > 1 && name.back() == u'/')
        name.remove_suffix(1);
    const size_t slash = name.rfind(u'/');
    if (slash != std::u16string_view::npos)
        name = name.substr(slash + 1);
    return AttributesOf(status, name);
}

std::u16string GetFinalPathName(std::u16string_view path)
{
    if (path.empty())
        return {};
    std::error_code error;
    // canonical fails on a path that does not exist, which gives the empty result.
    const fs::path final = fs::canonical(ToNativePath(path), error);
    if (error)
        return {};
    return FromNativeName(final);
}

std::vector<FindData> FindFiles(std::u16string_view pathWithPattern)
{
    std::vector<FindData> found;
    const size_t slash = pathWithPattern.rfind(u'/');
    std::u16string_view folder = u".";
    std::u16string_view pattern = pathWithPattern;
    if (slash != std::u16string_view::npos) {
        // "/x*" lists the root, not an empty folder name.
        folder = slash == 0 ? std::u16string_view(u"/") : pathWithPattern.substr(0, slash);
        pattern = pathWithPattern.substr(slash + 1);
    }
    // "dir/" has no pattern and lists nothing.
    if (pattern.empty())
        return found;

    std::error_code error;
    fs::directory_iterator it(ToNativePath(folder), error);
    if (error)
        return found;
    // A read error part way through stops the walk; entries found up to then are still sorted and
    // returned.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::u16string name = FromNativeName(it->path().filename());
        if (!MatchWildcard(pattern, name))
            continue;
        std::error_code statusError;
        fs::file_status status = it->status(statusError);
        if (statusError)
            status = it->symlink_status(statusError);  // a dangling link still lists
        if (statusError)
            continue;
        const uint32_t attributes = AttributesOf(status, name);
        found.push_back({std::move(name), attributes});
    }
    // Sorting by UTF-16 code units puts "B" before "a".
    std::sort(found.begin(), found.end(),
              [](const FindData& a, const FindData& b) { return a.fileName < b.fileName; });
    return found;
}

}  // namespace plat
