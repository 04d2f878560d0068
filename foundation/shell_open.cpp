/*
 * Opens web addresses and existing folders through the desktop shell and refuses any other text.
 * IsWebAddress and IsExistingFolder choose the case. A refused or failed open goes through Report,
 * which copies the address to the clipboard, tells the user and returns 0.
 */
#include "foundation/shell_open.h"

#include <string>

#include "platform/system/clipboard.h"
#include "platform/system/message_box.h"
#include "platform/system/file_find.h"
#include "platform/system/shell.h"

namespace rg_Korvel_MingLingJi {
namespace {

char16_t FoldAscii(char16_t c)
{
    // Only A to Z fold, so schemes compare without case while every other unit must match exactly.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

bool IsWebAddress(std::u16string_view address)
{
    const size_t mark = address.find(u"://");
    if (mark == std::u16string_view::npos)
        return false;
    const std::u16string_view scheme = address.substr(0, mark);
    return EqualsIgnoringAsciiCase(scheme, u"http") || EqualsIgnoringAsciiCase(scheme, u"https");
}

bool IsExistingFolder(std::u16string_view path)
{
    const uint32_t attributes = plat::GetFileAttributes(path);
    // Invalid attributes mean the path is missing or cannot be queried; a file has attributes but
    // lacks the directory bit.
    return attributes != plat::INVALID_FILE_ATTRIBUTES &&
           (attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int32_t Report(std::u16string_view address, std::u16string_view text)
{
    plat::SetClipboardText(address);
    plat::MessageBox(nullptr, text, u"信息:", plat::MB_ICONINFORMATION);
    return 0;
}

}  // namespace

int32_t OpenUrlInShell(CWString& address, std::u16string_view parameters)
{
    const bool web = IsWebAddress(address);
    if (web) {
        const std::u16string longForm = u"://www." + std::u16string(kPortalHost) + u"/";
        const std::u16string shortForm = u"://" + std::u16string(kPortalHost) + u"/";
        // The rewrite changes the caller's text, so the caller sees the shortened form afterwards.
        address.Replace(longForm, shortForm);
    } else if (address.View().find(u"://") != std::u16string_view::npos || !IsExistingFolder(address)) {
        // The shell takes any text with "://" for an address, even one that also names a
        // folder, so only web addresses with it are handed over.
        CWString text(u"拒绝打开：");
        text.Append(address);
        text.Append(u"\r\n\r\n这不是网址（http:// 或 https://）也不是文件夹，为安全起见不交给系统打开。"
                    u"\r\n已将该地址复制，如确需打开，请手动粘贴。");
        return Report(address, text);
    }

    // ShellExecute reports success with a value above 32; smaller values are error codes.
    if (plat::ShellExecute(u"Open", address, parameters, u"", plat::SW_SHOWNORMAL) > 32)
        return 1;

    CWString text(u"打开失败：");
    text.Append(address);
    text.Append(web ? std::u16string_view(u"\r\n\r\n已将该地址复制，请手动到浏览器粘贴打开！")
                    : std::u16string_view(u"\r\n\r\n已将该地址复制，请手动到我的电脑粘贴打开！"));
    return Report(address, text);
}

int32_t OpenUrlInBrowser(std::u16string_view url, int32_t showState)
{
    if (!IsWebAddress(url))
        return 0;
    const int show = showState < 0 ? plat::SW_SHOWDEFAULT : showState;
    // Unlike OpenUrlInShell, this never rewrites the address, reports nothing to the user and
    // never touches the clipboard.
    return plat::ShellExecute(u"open", url, u"", u"", show) > 32 ? 1 : 0;
}

}  // namespace rg_Korvel_MingLingJi
