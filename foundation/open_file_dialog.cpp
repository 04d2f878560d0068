/*
 * Shows the open-file dialog for one file, derives its default extension from the filter, and
 * records the chosen path in LastOpenedFilePath.
 */
#include "foundation/open_file_dialog.h"

#include "base/split.h"
#include "base/text_array.h"

namespace rg_Korvel_MingLingJi {

CWString LastOpenedFilePath;

CWString DefaultExtensionOfFilter(std::u16string_view filter)
{
    rg_tessur_base::rg_WenBenShuZuLei pieces;
    CWString extension;
    // For "文本|*.log;*.txt", piece 1 is "*.log;*.txt". Its "." split gives "log;*" as the second
    // part, and the ";" split of that leaves "log".
    if (SplitTextByChars(filter, pieces, u"|", true, true) >= 2) {
        rg_tessur_base::rg_WenBenShuZuLei nameParts;
        if (SplitTextByChars(pieces.GetView(1), nameParts, u".", true, true) >= 2) {
            rg_tessur_base::rg_WenBenShuZuLei alternatives;
            if (SplitTextByChars(nameParts.GetView(1), alternatives, u";", true, true) >= 1)
                extension = alternatives.GetAt(0);
        }
    }
    if (extension.IsEmpty() || extension == u"*")
        extension = CWConstString(u"txt");
    return extension;
}

int32_t ParseDialogFilterExtensions(plat::HWND owner, CWString& path, std::u16string_view filter,
                                    std::u16string_view title)
{
    plat::OpenFileRequest request;
    request.owner = owner;
    request.filter.assign(filter);
    request.defaultExtension.assign(DefaultExtensionOfFilter(filter).View());
    request.title.assign(title);
    request.fileName.assign(path.View());
    // The request is seeded with the caller's path so the dialog opens on it. Both outcomes update
    // LastOpenedFilePath, so it reflects only the last dialog shown.
    if (!plat::GetOpenFileName(request)) {
        LastOpenedFilePath.Clear();
        return 0;
    }
    path = CWString(request.fileName);
    LastOpenedFilePath = path;
    return 1;
}

}  // namespace rg_Korvel_MingLingJi
