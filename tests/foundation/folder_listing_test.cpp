/*
 * Tests ListFolderFiles against a temporary folder holding a subfolder, a hidden folder,
 * mixed-case and hidden files, a file without extension and a named pipe. Matches come back as
 * full paths joined to the folder. The returned count equals the entries written, and the output
 * array is replaced rather than added to.
 */
#include "foundation/folder_listing.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text_array.h"

using namespace rg_Korvel_MingLingJi;
using rg_tessur_base::rg_WenBenShuZuLei;

namespace {

namespace fs = std::filesystem;

class FolderListingTest : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() /
                ("folder_listing_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "logs.d");
        fs::create_directories(root_ / ".cache");
        for (const char* name : {"ex1.log", "ex2.LOG", "notes.txt", "readme", ".hidden.log"})
            std::ofstream(root_ / name) << "x";
        ::mkfifo((root_ / "fifo.log").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::u16string Root() const { return root_.u16string(); }

    std::vector<std::u16string> List(std::u16string_view folder, std::u16string_view patterns,
                                     int listFolders, int64_t* count = nullptr)
    {
        // Seeded with a stale entry, so every call also checks that earlier contents are cleared.
        rg_WenBenShuZuLei out{u"stale"};
        const int64_t n = ListFolderFiles(folder, patterns, out, listFolders);
        if (count)
            *count = n;
        std::vector<std::u16string> paths;
        for (int64_t i = 0; i < out.GetCount(); ++i)
            paths.emplace_back(out.GetView(i));
        EXPECT_EQ(n, out.GetCount());
        return paths;
    }

    fs::path root_;
};

using Paths = std::vector<std::u16string>;

TEST_F(FolderListingTest, PatternsAndKinds)
{
    const std::u16string r = Root() + u"/";
    // Matching ignores case, so ex2.LOG counts, while .hidden.log and the pipe are left out.
    EXPECT_EQ(List(Root(), u"*.log", 0), (Paths{r + u"ex1.log", r + u"ex2.LOG"}));
    // A repeated pattern still lists each file once.
    EXPECT_EQ(List(Root(), u"*.log|*.log", 0), (Paths{r + u"ex1.log", r + u"ex2.LOG"}));
    // Spaces around patterns are trimmed, and an empty piece after the last | adds nothing.
    EXPECT_EQ(List(Root(), u" *.log | *.txt |", 0),
              (Paths{r + u"ex1.log", r + u"ex2.LOG", r + u"notes.txt"}));
    // *.* also matches readme, which has no dot.
    EXPECT_EQ(List(Root(), u"*.*", 0),
              (Paths{r + u"ex1.log", r + u"ex2.LOG", r + u"notes.txt", r + u"readme"}));
    // With listFolders set to 1 only folders are listed, and the hidden .cache is not among them.
    EXPECT_EQ(List(Root(), u"*.*", 1), (Paths{r + u"logs.d"}));
    // A trailing slash on the folder does not double the separator in the paths.
    EXPECT_EQ(List(Root() + u"/", u"ex1*", 0), (Paths{r + u"ex1.log"}));
}

TEST_F(FolderListingTest, NothingToList)
{
    int64_t count = -1;
    // An empty folder name lists nothing and returns 0, as do a missing folder, empty or blank
    // patterns, and patterns with no match.
    EXPECT_TRUE(List(u"", u"*.*", 0, &count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(List(Root() + u"/missing", u"*.*", 0).empty());
    EXPECT_TRUE(List(Root(), u"", 0).empty());
    EXPECT_TRUE(List(Root(), u" | ", 0).empty());
    EXPECT_TRUE(List(Root(), u"*.zip", 0).empty());
}

}  // namespace
