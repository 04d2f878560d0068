/*
 * Tests the pure name rules behind file dialogs, with no file system access. PatternExtension
 * takes a default extension from a filter string. HasExtension looks for a dot in a path's last
 * component. OpenDialogChoice picks between the typed name and the name plus the default
 * extension, asking a callback which one exists. SaveDialogChoice decides which extension to
 * append. The open-dialog cases stand in for the disk with a set of paths.
 */
#include "platform/system/file_name_choice.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

using plat::HasExtension;
using plat::OpenDialogChoice;
using plat::PatternExtension;
using plat::SaveDialogChoice;

// Only for failure messages: each UTF-16 unit is narrowed to char, so only ASCII text reads
// correctly.
std::string Ascii(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

TEST(FileNameChoice, PatternExtensions)
{
    // Only the first pattern of a ';' list counts, and surrounding spaces are ignored. An
    // extension is given only when "*." is followed by a literal without wildcards, so "*.*", "*"
    // and "*.c*" all give an empty one.
    const struct {
        std::u16string_view patterns;
        std::u16string_view extension;
    } cases[] = {
        {u"*.csv", u"csv"}, {u"*.log;*.txt", u"log"}, {u" *.txt ", u"txt"}, {u"ex*.log", u"log"},
        {u"*.*", u""},      {u"*", u""},              {u"*.c*", u""},       {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternExtension(c.patterns), c.extension) << Ascii(c.patterns);
}

TEST(FileNameChoice, NamesWithExtension)
{
    // Only the last path component counts: "/my.logs/access" has no extension, while
    // "access.log.1" and even "name." with a trailing dot count as having one.
    const struct {
        std::u16string_view path;
        bool has;
    } cases[] = {
        {u"/logs/access_log", false}, {u"/logs/access.log.1", true}, {u"/my.logs/access", false},
        {u"report.csv", true},        {u"name.", true},               {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasExtension(c.path), c.has) << Ascii(c.path);
}

TEST(FileNameChoice, TheOpenDialogTakesAnExistingNameAsTyped)
{
    // "both" exists with and without .log, which tests the preference for the typed name.
    const std::set<std::u16string> files = {u"/l/access_log", u"/l/access.log.1", u"/l/apache.log",
                                            u"/l/both", u"/l/both.log"};
    // Lookup compares whole strings, so OpenDialogChoice must pass each exact candidate path to
    // the callback.
    const auto exists = [&](const std::u16string& path) { return files.count(path) != 0; };
    // The default extension is tried only when the typed name has none and does not exist as
    // typed. When neither form exists, the typed name comes back unchanged.
    const struct {
        std::u16string_view typed;
        std::u16string_view extension;
        std::u16string_view chosen;
    } cases[] = {
        {u"/l/access_log", u"log", u"/l/access_log"},      // exists without extension
        {u"/l/access.log.1", u"log", u"/l/access.log.1"},  // exists with another extension
        {u"/l/apache", u"log", u"/l/apache.log"},          // only with the default extension
        {u"/l/both", u"log", u"/l/both"},                  // both: as typed
        {u"/l/missing", u"log", u"/l/missing"},            // neither: as typed, to be reported
        {u"/l/apache", u"", u"/l/apache"},                 // no default extension
        {u"/l/apache.txt", u"log", u"/l/apache.txt"},      // an extension is never added to
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenDialogChoice(c.typed, c.extension, exists), c.chosen) << Ascii(c.typed);
}

TEST(FileNameChoice, TheSaveDialogAddsTheChosenTypesExtension)
{
    // The chosen type's extension wins over the default, and the default fills in when the type
    // gives none. Nothing is added when the name already has an extension, and a dot in a folder
    // name ("/out.d") does not count as one.
    const struct {
        std::u16string_view typed;
        std::u16string_view typeExtension;
        std::u16string_view defaultExtension;
        std::u16string_view chosen;
    } cases[] = {
        {u"/out/report", u"csv", u"txt", u"/out/report.csv"},
        {u"/out/report", u"txt", u"txt", u"/out/report.txt"},
        {u"/out/report", u"", u"txt", u"/out/report.txt"},  // "*.*": the default extension
        {u"/out/report", u"", u"", u"/out/report"},
        {u"/out/report.txt", u"csv", u"txt", u"/out/report.txt"},
        {u"/out.d/report", u"csv", u"txt", u"/out.d/report.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveDialogChoice(c.typed, c.typeExtension, c.defaultExtension), c.chosen) << Ascii(c.typed);
}

}  // namespace
