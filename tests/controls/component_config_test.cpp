#include "controls/component_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/mem.h"
#include "base/stream.h"

using rg_Korvel_MingLingJi::rg_KorvelMFCZuJianPeiZhiLei;
namespace fs = std::filesystem;

namespace {

// What the settings object needs of a drop-down box: a list of items of which at most one is
// current, an edit text, and the caption; the window text is the control base's.
class ListBox : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(ListBox, rg_ZuJianBuJuQi, "ListBox")

    CWString GetText() const { return Edit; }
    // Current becomes the index of the item equal to the text, or -1 when no item is equal; Edit
    // takes the text either way. With Items {"a","b"} and the text "b", Current is 1.
    void SetText(std::u16string_view text)
    {
        Current = -1;
        // The loop never breaks, so with duplicate items the last match wins.
        for (size_t i = 0; i < Items.size(); ++i) {
            if (Items[i] == text)
                Current = static_cast<int32_t>(i);
        }
        Edit = CWString(text);
    }

    CWString Caption;
    CWString Edit;
    std::vector<std::u16string> Items;
    int32_t Current = -1;
};

class ComponentConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("component_config_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears anything an earlier run left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = Utf8BytesToText(std::string_view((folder / "软件配置.ini").string()));
        config.SetCurrentSection(u"主界面");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Saves (1) or restores (0) with the name given; returns the name used.
    CWString Run(ListBox& box, int32_t mode, std::u16string_view name)
    {
        config.SaveMode = mode;
        // The name goes in and comes back out: SaveOrRestoreComboBox may replace it with the name
        // it actually used.
        CWString used(name);
        config.SaveOrRestoreComboBox(box, used);
        return used;
    }
    CWString Stored(std::u16string_view key) const { return config.ReadValue(u"主界面", key, u"<none>"); }

    fs::path folder;
    CWString path;
    rg_KorvelMFCZuJianPeiZhiLei config;
};

TEST_F(ComponentConfigTest, AGivenNameIsPrefixedEachTimeAndNotRemembered)
{
    ListBox box;
    box.Edit = CWString(u"http://example.com/");
    CWString name = Run(box, 1, u"网站首页地址");
    EXPECT_EQ(name, u"组合框网站首页地址");
    EXPECT_EQ(Stored(u"组合框网站首页地址.内容"), u"http://example.com/");
    // A returned name fed back in is prefixed again, so callers keep passing the name they started
    // with.
    EXPECT_EQ(Run(box, 1, name.View()), u"组合框组合框网站首页地址");
    EXPECT_EQ(config.ComponentNames.GetCount(), 0);
}

TEST_F(ComponentConfigTest, WithoutANameTheCaptionOrWindowTextNamesTheBoxOnce)
{
    ListBox captioned;
    captioned.Caption = CWString(u"首页");
    captioned.Edit = CWString(u"a");
    EXPECT_EQ(Run(captioned, 1, u""), u"组合框首页");
    captioned.Caption = CWString(u"改了");
    captioned.Edit = CWString(u"b");
    // The box is named only once: the new caption is ignored, and the new text "b" is stored under
    // the first name.
    EXPECT_EQ(Run(captioned, 1, u""), u"组合框首页");
    EXPECT_EQ(Stored(u"组合框首页.内容"), u"b");

    ListBox untitled;
    // The cast reaches the control base's SetText, which sets the window text and is hidden by
    // ListBox::SetText. With no caption, this window text names the box.
    static_cast<CTesWinControl&>(untitled).SetText(u"窗口文本");
    untitled.Edit = CWString(u"c");
    EXPECT_EQ(Run(untitled, 1, u""), u"组合框窗口文本");
    EXPECT_EQ(Stored(u"组合框窗口文本.内容"), u"c");
}

TEST_F(ComponentConfigTest, TextsGoThroughTheFileAndComeBackWithTheirLinesAndItem)
{
    ListBox box;
    box.Edit = CWString(u"第一行\r\n第二行");
    Run(box, 1, u"网站首页地址");
    ASSERT_TRUE(config.Save(path));

    rg_KorvelMFCZuJianPeiZhiLei loaded;
    loaded.Load(path);
    loaded.SetCurrentSection(u"主界面");
    // In the file, the CR LF pair is kept as the single character 0x1E.
    EXPECT_EQ(loaded.ReadValue(u"主界面", u"组合框网站首页地址.内容", u""), u"第一行\x1e第二行");
    ListBox restored;
    restored.Items = {u"x", u"第一行\r\n第二行"};
    restored.Edit = CWString(u"old");
    loaded.SaveMode = 0;
    CWString name(u"网站首页地址");
    loaded.SaveOrRestoreComboBox(restored, name);
    EXPECT_EQ(restored.Edit, u"第一行\r\n第二行");
    // Restoring turns the 0x1E back into CR LF, and SetText then finds that text as item 1.
    EXPECT_EQ(restored.Current, 1);
}

TEST_F(ComponentConfigTest, RestoringAMissingKeyGivesTheBoxItsOwnTextBack)
{
    ListBox box;
    box.Items = {u"a", u"b"};
    box.Edit = CWString(u"b");
    Run(box, 0, u"无此项");
    // With no stored key, the box is handed its own text back. "b" stays and Current still points
    // at it, and nothing is written.
    EXPECT_EQ(box.Edit, u"b");
    EXPECT_EQ(box.Current, 1);
    EXPECT_EQ(Stored(u"组合框无此项.内容"), u"<none>");
}

TEST_F(ComponentConfigTest, ADestroyedBoxIsForgottenAndItsAddressStartsWithoutAName)
{
    std::optional<ListBox> slot;
    slot.emplace();
    slot->Caption = CWString(u"旧框");
    EXPECT_EQ(Run(*slot, 1, u""), u"组合框旧框");
    const ListBox* first = &*slot;
    slot.reset();

    slot.emplace();
    // The same address is required; otherwise the test would not show that the old name was
    // dropped.
    ASSERT_EQ(&*slot, first);
    slot->Caption = CWString(u"新框");
    EXPECT_EQ(Run(*slot, 1, u""), u"组合框新框");
    EXPECT_EQ(Run(*slot, 1, u""), u"组合框新框");
}

TEST_F(ComponentConfigTest, CopiesKeepNamesAndModeAndTheStreamFormEndsWithTheMode)
{
    ListBox box;
    box.Caption = CWString(u"框");
    Run(box, 1, u"");
    auto copy = TesPtr<rg_KorvelMFCZuJianPeiZhiLei>(static_cast<rg_KorvelMFCZuJianPeiZhiLei*>(config.Clone()));
    box.Caption = CWString(u"另一个");
    CWString name;
    // An empty name on the copy still yields 组合框框, even though the box now has another caption:
    // the copy holds the name learned for this box.
    copy->SaveOrRestoreComboBox(box, name);
    EXPECT_EQ(name, u"组合框框");
    EXPECT_EQ(copy->SaveMode, 1);
    EXPECT_FALSE(copy->Equals(config));
    EXPECT_TRUE(config.Equals(config));

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(config.Save(out));
    }
    ASSERT_GE(bytes.GetSize(), 4);
    // The stream ends with SaveMode as four bytes, low byte first, so the value 1 shows in the
    // first of those four bytes.
    EXPECT_EQ(bytes.GetData()[bytes.GetSize() - 4], 1);
    rg_KorvelMFCZuJianPeiZhiLei read;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    EXPECT_TRUE(read.Load(in));
    EXPECT_EQ(read.SaveMode, 1);
    EXPECT_EQ(read.GetCurrentSection(), u"主界面");
}

}  // namespace
