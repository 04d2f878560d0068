/*
 * Checks how a path splits into its directory, file name, stem and extension. File paths split at
 * the last "/" or "\\", the directory keeps no trailing separator, and a name without any
 * separator has an empty directory.
 */
#include "foundation/path_parts.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

namespace {

// Each code unit is cut to a byte, so the result only labels a failing case.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(PathParts, DirectoryAndFileName)
{
    struct Case {
        std::u16string_view path;
        int isUrl;
        std::u16string_view directory, fileName;
    };
    const Case cases[] = {
        {u"C:\\logs\\ex1.log", 0, u"C:\\logs", u"ex1.log"},
        {u"/var/log/nginx/access.log", 0, u"/var/log/nginx", u"access.log"},
        {u"/home/u\\x/a.log", 0, u"/home/u\\x", u"a.log"},  // both separators count
        {u"ex1.log", 0, u"", u"ex1.log"},
        {u"/var/log/", 0, u"/var/log", u""},
        {u"a/b/c.txt", 1, u"a/b", u"c.txt"},
        {u"http://h/a\\b.png", 1, u"http://h", u"a\\b.png"},  // addresses split at "/" only
        {u"", 0, u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectoryPart(c.path, c.isUrl).View(), c.directory) << Narrow(c.path);
        EXPECT_EQ(GetFileNamePart(c.path, c.isUrl).View(), c.fileName) << Narrow(c.path);
    }
}

TEST(PathParts, NameWithoutExtensionAndExtension)
{
    struct Case {
        std::u16string_view path;
        std::u16string_view stem, extension;
    };
    // The extension is what follows the last dot of the file name alone: dots in folder names
    // never count, case is kept, a leading dot leaves an empty stem and a trailing dot an empty
    // extension.
    const Case cases[] = {
        {u"a.tar.gz", u"a.tar", u"gz"},
        {u"README", u"README", u""},
        {u".profile", u"", u"profile"},
        {u"C:\\my.dir\\file", u"file", u""},
        {u"/home/my.dir/file", u"file", u""},
        {u"a.b/c", u"c", u""},
        {u"/logs/日志.LOG", u"日志", u"LOG"},
        {u"name.", u"name", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileNameWithoutExtension(c.path).View(), c.stem) << Narrow(c.path);
        EXPECT_EQ(GetFileExtension(c.path).View(), c.extension) << Narrow(c.path);
    }
}

}  // namespace
