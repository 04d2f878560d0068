/*
 * Lists the files or sub-folders of a folder that match wildcard patterns. The patterns are split
 * on "|" and each is searched in turn under the folder. Entries of the wrong kind, hidden and
 * system entries, and repeats are dropped.
 */
#include "foundation/folder_listing.h"

#include <set>
#include <string>

#include "base/split.h"
#include "base/text_array.h"
#include "platform/system/file_find.h"

namespace rg_Korvel_MingLingJi {

int64_t ListFolderFiles(std::u16string_view folder, std::u16string_view patterns,
                        rg_tessur_base::rg_WenBenShuZuLei& out, int listFolders)
{
    out.Clear();
    if (folder.empty())
        return 0;
    std::u16string base(folder);
    // A separator is added only when missing, so "logs" and "logs/" give the same full paths.
    if (base.back() != u'/' && base.back() != u'\\')
        base += u'/';

    rg_tessur_base::rg_WenBenShuZuLei patternList;
    SplitTextByText(patterns, patternList, u"|", true, true);
    // One pattern cannot return a name twice, so names are recorded only when several patterns
    // might overlap: "*.txt" and "a*" both match "a.txt".
    const bool several = patternList.GetCount() >= 2;
    std::set<std::u16string> taken;

    constexpr uint32_t kSkipped = plat::FILE_ATTRIBUTE_HIDDEN | plat::FILE_ATTRIBUTE_SYSTEM;
    for (int64_t p = 0; p < patternList.GetCount(); ++p) {
        for (const plat::FindData& entry : plat::FindFiles(base + std::u16string(patternList.GetView(p)))) {
            if (entry.attributes & kSkipped)
                continue;
            const bool isFolder = (entry.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder != (listFolders != 0))
                continue;
            if (several && !taken.insert(entry.fileName).second)
                continue;
            out.Append(base + entry.fileName);
        }
    }
    return out.GetCount();
}

}  // namespace rg_Korvel_MingLingJi
