#include "foundation/dropped_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/message_box_text.h"
#include "base/message_pump.h"
#include "base/text_array.h"
#include "foundation/folder_listing.h"
#include "foundation/path_parts.h"
#include "foundation/title_hint.h"
#include "platform/system/file_find.h"
#include "platform/system/key_state.h"

namespace rg_Korvel_MingLingJi {
namespace {

using rg_tessur_base::rg_WenBenShuZuLei;

constexpr int kVkControl = 0x11;

constexpr std::u16string_view kFolderQuestion =
    u"你的拖放中存在目录，请选择操作：\r\n\r\n选【是】读取目录下的文件\r\n"
    u"选【否】读取目录及子目录下文件\r\n选【取消】忽略目录";

// The state of one walk. The result is built in a standard string, which grows geometrically,
// so that a drop of many thousands of files does not copy the text once per name.
struct DropWalk {
    int32_t& choice;
    std::u16string& result;
    std::u16string_view patterns;
    plat::HWND owner;
    bool namesOnly;
    std::vector<std::u16string> openFolders;  // the real paths of the folders being read
};

void Walk(DropWalk& walk, const rg_WenBenShuZuLei& paths);

void TakeFile(DropWalk& walk, std::u16string_view path)
{
    if (!walk.result.empty())
        walk.result += u"\r\n";
    if (walk.namesOnly)
        walk.result += GetFileNameWithoutExtension(path).View();
    else
        walk.result += path;
}

void TakeFolder(DropWalk& walk, std::u16string_view path)
{
    // A link back to a folder that is being read would otherwise be read forever.
    std::u16string real = plat::GetFinalPathName(path);
    if (std::find(walk.openFolders.begin(), walk.openFolders.end(), real) != walk.openFolders.end())
        return;
    walk.openFolders.push_back(std::move(real));

    rg_WenBenShuZuLei list;
    ListFolderFiles(path, walk.patterns, list, 0);
    Walk(walk, list);
    if (walk.choice == kDropFolderTree) {
        if (MainWindowPointer) {
            CWString hint(u"正在读取子目录：");
            hint.Append(path);
            ShowTitleHint(hint, u"");
        }
        ListFolderFiles(path, u"*.*", list, 1);
        Walk(walk, list);
    }
    walk.openFolders.pop_back();
}

void Walk(DropWalk& walk, const rg_WenBenShuZuLei& paths)
{
    // Once per level, so that the window stays responsive while a large tree is read.
    ProcessPendingMessagesHoldingInput();
    for (int64_t i = 0; i < paths.GetCount(); ++i) {
        const std::u16string_view path = paths.GetView(i);
        const uint32_t attributes = plat::GetFileAttributes(path);
        const bool isFolder = attributes != plat::INVALID_FILE_ATTRIBUTES &&
                              (attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!isFolder) {
            TakeFile(walk, path);
            continue;
        }
        if (walk.choice == kDropNotAsked) {
            const int answer = MessageBoxText(kFolderQuestion, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION,
                                              u"信息:", walk.owner);
            walk.choice = answer == plat::IDYES  ? kDropFolderFiles
                          : answer == plat::IDNO ? kDropFolderTree
                                                 : kDropIgnoreFolders;
        }
        if (walk.choice == kDropFolderFiles || walk.choice == kDropFolderTree)
            TakeFolder(walk, path);
    }
}

}  // namespace

void HandleDroppedFiles(int32_t& choice, const rg_WenBenShuZuLei& paths, CWString& result,
                        std::u16string_view patterns, plat::HWND owner, bool namesOnly)
{
    std::u16string text(result.View());
    DropWalk walk{choice, text, patterns, owner, namesOnly, {}};
    Walk(walk, paths);
    result = CWString(text);
}

void CollectDroppedFiles(CWString& result, const rg_WenBenShuZuLei& paths,
                         std::u16string_view patterns, plat::HWND owner)
{
    // The key state is asked twice; the first answer may still carry an earlier press.
    plat::GetAsyncKeyState(kVkControl);
    const bool namesOnly = plat::GetAsyncKeyState(kVkControl) != 0;
    int32_t choice = kDropNotAsked;
    HandleDroppedFiles(choice, paths, result, patterns, owner, namesOnly);
    if (choice == kDropFolderTree && MainWindowPointer)
        ShowTitleHint(u"", u"");
}

}  // namespace rg_Korvel_MingLingJi
