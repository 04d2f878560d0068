/*
 * Drives OpenUrlInShell and OpenUrlInBrowser through shell-execute and message-box hooks that
 * record what is opened and shown. OpenUrlInShell opens http or https addresses, with the scheme
 * in any case, and existing folders; any other text is refused with a message that begins with the
 * refusal prefix and the text, and the text is copied to the clipboard. A failed launch also
 * returns 0, shows a message and copies the text. OpenUrlInBrowser takes only web addresses,
 * passes on a show state and never shows a message.
 */
#include "foundation/shell_open.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/system/clipboard.h"
#include "platform/system/message_box.h"
#include "platform/system/shell.h"

using namespace rg_Korvel_MingLingJi;

namespace {

class ShellOpenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every launch returns launchResult_, 42 unless a test sets a failure code, and the opened
        // file is recorded.
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return launchResult_;
        });
        // Every message must carry the same caption; answering IDOK lets the code go on.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            messages_.push_back(call.text);
            EXPECT_EQ(call.caption, u"信息:");
            return plat::IDOK;
        });
        // Emptied so each test's clipboard check sees only what that test copied.
        plat::SetClipboardText(u"");
    }
    void TearDown() override
    {
        plat::SetShellExecuteHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
    }

    intptr_t launchResult_ = 42;
    std::vector<std::u16string> opened_;
    std::vector<std::u16string> messages_;
};

TEST_F(ShellOpenTest, WebAddressesGoToTheBrowser)
{
    const std::u16string_view addresses[] = {
        u"http://www.example.com/a?b=1", u"https://例子.cn/", u"HTTPS://example.com/x",
    };
    for (std::u16string_view a : addresses) {
        CWString address(a);
        EXPECT_EQ(OpenUrlInShell(address, u""), 1);
    }
    EXPECT_EQ(opened_, (std::vector<std::u16string>(std::begin(addresses), std::end(addresses))));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ShellOpenTest, PortalHostLosesItsWwwPrefix)
{
    CWString address(u"http://www.hao123.com/a http://www.hao123.com/ https://www.hao123.com.cn/ http://WWW.hao123.com/");
    EXPECT_EQ(OpenUrlInShell(address, u""), 1);
    EXPECT_EQ(address.View(),
              u"http://hao123.com/a http://hao123.com/ https://www.hao123.com.cn/ http://WWW.hao123.com/");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], address.View());
}

TEST_F(ShellOpenTest, OtherTextsAreRefused)
{
    // Blanks or control units before the scheme, missing slashes, other schemes in any case, a web
    // address inside another scheme and a line break inside the scheme are all refused.
    const std::u16string_view refused[] = {
        u"/usr/bin/xterm", u"rm -rf ~", u"file:///etc/passwd", u"javascript://alert(1)",
        u"ftp://host/file", u"C:\\Windows\\notepad.exe", u"", u"smb://server/share",
        u" http://example.com/", u"\thttps://example.com/", u"\x01http://example.com/", u"http:/example.com",
        u"http:example.com", u"javascript:alert('http://x')", u"file://http://x", u"FILE:///etc/passwd",
        u"httpx://example.com/", u"ht\ntp://example.com/", u"xdg-open://x",
    };
    for (std::u16string_view text : refused) {
        CWString address(text);
        messages_.clear();
        EXPECT_EQ(OpenUrlInShell(address, u""), 0) << std::string(text.begin(), text.end());
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(messages_[0].starts_with(u"拒绝打开：" + std::u16string(text)));
        // The refused text, even an empty one, is left on the clipboard.
        EXPECT_EQ(plat::GetClipboardText(), text);
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(ShellOpenTest, ExistingFolderOpens)
{
    const std::u16string folder = std::filesystem::temp_directory_path().u16string();
    CWString address(folder);
    EXPECT_EQ(OpenUrlInShell(address, u""), 1);
    EXPECT_EQ(opened_, std::vector<std::u16string>{folder});
}

// A relative path can spell an address ("javascript:" + "/" + "/x" names a folder here); the
// shell takes any text with "://" for an address, so such a text is never opened as a folder.
TEST_F(ShellOpenTest, FolderThatSpellsAnAddressIsRefused)
{
    namespace fs = std::filesystem;
    // The working folder is restored before the folder tree is removed, so removal never deletes
    // the current folder and later tests start where they did.
    const fs::path previous = fs::current_path();
    // The process id keeps the folder apart from other test processes.
    const fs::path base = fs::temp_directory_path() / ("shell_open_" + std::to_string(::getpid()));
    fs::create_directories(base / "javascript:" / "alert(1)");
    fs::current_path(base);
    CWString address(u"javascript://alert(1)");
    const int32_t result = OpenUrlInShell(address, u"");
    fs::current_path(previous);
    fs::remove_all(base);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(opened_.empty());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].starts_with(u"拒绝打开："));
}

TEST_F(ShellOpenTest, FailedLaunchIsAFailure)
{
    // A no-association result counts as failure for web addresses and folders alike.
    launchResult_ = plat::SE_ERR_NOASSOC;
    CWString web(u"https://example.com/");
    EXPECT_EQ(OpenUrlInShell(web, u""), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], u"打开失败：https://example.com/\r\n\r\n已将该地址复制，请手动到浏览器粘贴打开！");
    EXPECT_EQ(plat::GetClipboardText(), u"https://example.com/");

    const std::u16string folder = std::filesystem::temp_directory_path().u16string();
    CWString path(folder);
    EXPECT_EQ(OpenUrlInShell(path, u""), 0);
    ASSERT_EQ(messages_.size(), 2u);
    // The message for a folder ends with a different closing sentence from the one for a web
    // address.
    EXPECT_EQ(messages_[1], u"打开失败：" + folder + u"\r\n\r\n已将该地址复制，请手动到我的电脑粘贴打开！");
    EXPECT_EQ(plat::GetClipboardText(), folder);
}

}  // namespace

namespace {

// A show state of 5 reaches the desktop as SW_SHOW and -1 as SW_SHOWDEFAULT; anything but an http
// or https address, including "-1" and mailto, is turned down without launching.
TEST_F(ShellOpenTest, TheBrowserTakesOnlyWebAddressesAndSaysNothing)
{
    struct Case {
        std::u16string_view url;
        int32_t showState;
        int32_t result;
        int shownAs;  // the show state the desktop is asked for; -1: not asked
    };
    const Case cases[] = {
        {u"https://www.example.com/", 5, 1, plat::SW_SHOW},
        {u"HTTP://www.example.com/a?b=1", -1, 1, plat::SW_SHOWDEFAULT},
        {u"-1", 5, 0, -1},
        {u"", 5, 0, -1},
        {u"mailto:someone@example.com", 5, 0, -1},
        {u"file:///etc/passwd", 5, 0, -1},
        {u"/usr/bin/xterm", 5, 0, -1},
    };
    std::vector<int> shown;
    // This hook replaces the fixture's to record the show state as well; TearDown still removes
    // it.
    plat::SetShellExecuteHook([&](const plat::ShellExecuteCall& call) -> intptr_t {
        opened_.push_back(call.file);
        shown.push_back(call.show);
        return launchResult_;
    });
    for (const Case& c : cases) {
        opened_.clear();
        shown.clear();
        EXPECT_EQ(OpenUrlInBrowser(c.url, c.showState), c.result) << std::string(c.url.begin(), c.url.end());
        if (c.shownAs < 0) {
            EXPECT_TRUE(opened_.empty());
        } else {
            EXPECT_EQ(opened_, std::vector<std::u16string>{std::u16string(c.url)});
            EXPECT_EQ(shown, std::vector<int>{c.shownAs});
        }
    }
    launchResult_ = plat::SE_ERR_NOASSOC;
    EXPECT_EQ(OpenUrlInBrowser(u"https://www.example.com/", 5), 0);
    // Unlike OpenUrlInShell, a failed browser launch returns 0 silently.
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
