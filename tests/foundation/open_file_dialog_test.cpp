/*
 * Checks how a dialog filter in "description|pattern|..." form yields a default extension, and how
 * ParseDialogFilterExtensions hands the filter, that extension, the title and the starting path to
 * the open-file hook. On acceptance the chosen name replaces the path and LastOpenedFilePath; on
 * cancel the path keeps its value and LastOpenedFilePath is emptied.
 */
#include "foundation/open_file_dialog.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(OpenFileDialog, DefaultExtensionOfFilter)
{
    // Only the first pattern counts, trimmed of blanks, and its extension runs from its first dot
    // to the next one, so "*.tar.gz" gives "tar"; no pattern, no dot or a "*" extension falls back
    // to "txt".
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"IIS日志文件(ex*.log)|ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*", u"log"},
        {u"IIS日志文件(ex*.log)|ex*.log;u_ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*", u"log"},
        {u"文本(*.txt;*.csv)|*.txt;*.csv", u"txt"},
        {u"表格|*.csv;*.txt", u"csv"},
        {u"日志| *.log ", u"log"},
        {u"全部文件(*.*)|*.*", u"txt"},
        {u"没有模式", u"txt"},
        {u"", u"txt"},
        {u"无扩展名|readme", u"txt"},
        {u"a|*.tar.gz", u"tar"},
    };
    for (auto [filter, extension] : cases)
        EXPECT_EQ(DefaultExtensionOfFilter(filter).View(), extension)
            << std::string(filter.begin(), filter.end());
}

TEST(OpenFileDialog, ChosenAndCancelled)
{
    plat::OpenFileRequest seen;
    bool accept = true;
    // The hook copies each request before writing into it, so seen shows what the caller passed;
    // returning false is taken as a cancel.
    plat::SetOpenFileNameHook([&](plat::OpenFileRequest& request) {
        seen = request;
        if (!accept)
            return false;
        request.fileName = u"/var/log/nginx/access.log";
        return true;
    });

    CWString path(u"/tmp/start.log");
    const std::u16string_view filter = u"IIS日志文件(ex*.log)|ex*.log|全部文件(*.*)|*.*";
    EXPECT_EQ(ParseDialogFilterExtensions(nullptr, path, filter, u"选择一个日志文件开始分析"), 1);
    EXPECT_EQ(path.View(), u"/var/log/nginx/access.log");
    EXPECT_EQ(LastOpenedFilePath.View(), u"/var/log/nginx/access.log");
    EXPECT_EQ(seen.filter, filter);
    EXPECT_EQ(seen.defaultExtension, u"log");
    EXPECT_EQ(seen.title, u"选择一个日志文件开始分析");
    EXPECT_EQ(seen.fileName, u"/tmp/start.log");

    accept = false;
    // The empty title reaches the hook unchanged, and the cancel leaves path at the name chosen by
    // the previous call.
    EXPECT_EQ(ParseDialogFilterExtensions(nullptr, path, filter, u""), 0);
    EXPECT_EQ(path.View(), u"/var/log/nginx/access.log");
    EXPECT_TRUE(LastOpenedFilePath.IsEmpty());
    EXPECT_EQ(seen.title, u"");
    plat::SetOpenFileNameHook(nullptr);
}

}  // namespace
