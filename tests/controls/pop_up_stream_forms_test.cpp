// The stream forms of the input box and the colour chooser, one table: each case saves a box whose
// members were set by real use, loads the bytes into a fresh object and compares.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/stream.h"
#include "base/ui_fixture.h"
#include "base/win_form.h"
#include "controls/colour_chooser.h"
#include "controls/input_box.h"
#include "drawing/dpi_scale.h"
#include "drawing/temporary_icon_cache.h"
#include "foundation/ini_file.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_Korvel_MingLingJi::InputBoxRequest;
using rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei;
using rg_Korvel_MingLingJi::rg_KorvelShuRuKuangLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;
using uitest::PumpMessages;

CTesMem Saved(const CTesObject& object)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    EXPECT_TRUE(object.Save(out));
    out.Flush();
    return bytes;
}

// Loads `bytes` into a fresh object of the same class; the stream's status is left in `status`.
std::unique_ptr<CTesObject> Loaded(const CTesObject& like, const CTesMem& bytes, int& status)
{
    std::unique_ptr<CTesObject> fresh(like.NewInstance());
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    fresh->Load(in);
    status = in.GetStatus();
    return fresh;
}

int32_t Int32At(const CTesMem& bytes, int64_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.GetData() + offset, sizeof value);
    return value;
}

// An input box after a showing: snippets of its own, an insert mode, a confirmed text.
std::unique_ptr<CTesObject> UsedInputBox(rg_KorvelPeiZhiLei& settings)
{
    auto box = std::make_unique<rg_KorvelShuRuKuangLei>();
    box->SetSettings(&settings);
    settings.SetCurrentSection(u"过滤");
    settings.WriteMultiLineValue(u"自定义", u"甲\r\n乙");
    InputBoxRequest request;
    request.content = u"原文";
    request.prompt = u"请输入过滤词：";
    request.inputMode = true;
    request.snippetItems = u"bingbot|0|";
    request.snippetSection = u"过滤";
    EXPECT_TRUE(box->Open(request));
    PumpMessages();
    box->InsertMode = 3;
    plat::SetFocus(box->TextArea.GetWindow());
    plat::SimulateInputMethodText(box->TextArea.GetWindow(), u"加");
    PumpMessages();
    plat::HWND ok = box->OkButton.Face.GetWindow();
    plat::SimulateMouse(ok, plat::MouseAction::Press, 10, 10, plat::VK_LBUTTON);
    plat::SimulateMouse(ok, plat::MouseAction::Release, 10, 10, plat::VK_LBUTTON);
    PumpMessages();
    EXPECT_TRUE(box->IsConfirmed());
    return box;
}

void CheckInputBox(const CTesObject& original, const CTesObject& loaded)
{
    const auto& a = static_cast<const rg_KorvelShuRuKuangLei&>(original);
    const auto& b = static_cast<const rg_KorvelShuRuKuangLei&>(loaded);
    EXPECT_EQ(b.InsertMode, 3);
    EXPECT_EQ(std::u16string(b.CustomSnippetText.View()), u"甲\r\n乙");
    EXPECT_EQ(std::u16string(b.SectionName.View()), u"过滤");
    EXPECT_TRUE(b.IsConfirmed());
    EXPECT_EQ(std::u16string(b.GetResultText().View()), std::u16string(a.GetResultText().View()));
    EXPECT_EQ(b.TextMetrics.LineHeight, a.TextMetrics.LineHeight);
    EXPECT_EQ(b.TextMetrics.CharWidth, a.TextMetrics.CharWidth);
    EXPECT_EQ(b.Snippets.ItemCount(), a.Snippets.ItemCount());
    EXPECT_EQ(std::u16string(b.Snippets.GetItemText(0).View()), u"【自定义】甲");
}

// A colour chooser after hovering a cell, pinning it and moving the slider to its last position.
std::unique_ptr<CTesObject> UsedColourChooser(CTesWinForm& anchor)
{
    auto chooser = std::make_unique<rg_KorvelYanSeXuanZeChuangKouLei>();
    EXPECT_TRUE(chooser->OpenPopup(anchor.GetWindow(), 0x336699));
    PumpMessages();
    const rg_KorvelYanSeXuanZeChuangKouLei::Cell cell = chooser->CellRect(7, 11);
    plat::HWND board = chooser->Spectrum.GetWindow();
    const int x = cell.left + cell.width / 2;
    const int y = cell.top + cell.height / 2;
    plat::SimulateMouse(board, plat::MouseAction::Move, x, y, 0);
    plat::SimulateMouse(board, plat::MouseAction::Press, x, y, plat::VK_RBUTTON);
    plat::SimulateMouse(board, plat::MouseAction::Release, x, y, plat::VK_RBUTTON);
    PumpMessages();
    EXPECT_TRUE(chooser->IsPinned());
    plat::HWND slider = chooser->Slider.Face.GetWindow();
    const int end = chooser->Slider.GetClientWidth() - 3;
    plat::SimulateMouse(slider, plat::MouseAction::Press, end, 5, plat::VK_RBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, end, 5, plat::VK_RBUTTON);
    PumpMessages();
    EXPECT_EQ(chooser->GetSaturation(), 0);
    return chooser;
}

void CheckColourChooser(const CTesObject& original, const CTesObject& loaded)
{
    const auto& a = static_cast<const rg_KorvelYanSeXuanZeChuangKouLei&>(original);
    const auto& b = static_cast<const rg_KorvelYanSeXuanZeChuangKouLei&>(loaded);
    EXPECT_EQ(b.GetSaturation(), 0);
    EXPECT_TRUE(b.IsPinned());
    EXPECT_EQ(b.GetResultColour(), -1);
    ASSERT_TRUE(b.GetCurrentEsl().has_value());
    EXPECT_EQ(*b.GetCurrentEsl(), *a.GetCurrentEsl());
    EXPECT_EQ(b.Slider.Position, 241);
    EXPECT_EQ(b.Slider.Maximum, 241);
    EXPECT_EQ(b.Slider.Step, 10);
}

struct StreamCase {
    const char* name;
    std::function<std::unique_ptr<CTesObject>(rg_KorvelPeiZhiLei&, CTesWinForm&)> make;
    // The 32-bit integers the form ends with, in order (the members the form puts last).
    std::vector<int32_t> tail;
    std::function<void(const CTesObject& original, const CTesObject& loaded)> check;
};

const StreamCase kCases[] = {
    {"input box", [](rg_KorvelPeiZhiLei& settings, CTesWinForm&) { return UsedInputBox(settings); },
     {0},  // the pick suppression flag
     CheckInputBox},
    {"colour chooser", [](rg_KorvelPeiZhiLei&, CTesWinForm& anchor) { return UsedColourChooser(anchor); },
     {0, 1, 0},  // updating, pinned, saturation
     CheckColourChooser},
};

class PopUpStreamFormTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        icons_ = std::make_unique<testicons::TemporaryIconCache>();
        SetTesUiScaleFactorForTesting(1.0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
        plat::ResetInputStateForTesting();
        anchor_ = std::make_unique<CTesWinForm>();
        ASSERT_TRUE(anchor_->Create(nullptr, 40, 40, 200, 60));
        PumpMessages();
    }
    void TearDown() override
    {
        anchor_.reset();
        PumpMessages();
        UiFixture::TearDown();
        icons_.reset();
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    std::unique_ptr<testicons::TemporaryIconCache> icons_;
    rg_KorvelPeiZhiLei settings_;
    std::unique_ptr<CTesWinForm> anchor_;
};

TEST_F(PopUpStreamFormTest, SavedMembersComeBackInAFreshObject)
{
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTesObject> original = c.make(settings_, *anchor_);
        const CTesMem bytes = Saved(*original);
        const auto tailBytes = static_cast<int64_t>(c.tail.size() * 4);
        ASSERT_GE(bytes.GetSize(), tailBytes);
        for (size_t i = 0; i < c.tail.size(); ++i)
            EXPECT_EQ(Int32At(bytes, bytes.GetSize() - tailBytes + static_cast<int64_t>(i) * 4), c.tail[i]) << i;

        int status = 0;
        std::unique_ptr<CTesObject> loaded = Loaded(*original, bytes, status);
        EXPECT_EQ(status, kStreamGood);
        c.check(*original, *loaded);
        // Nothing is lost or added on the way: the loaded object saves a form as long, and that
        // form loads into an object that saves it again unchanged. (Raw window handles in the
        // form name windows of the saved object only, so the bytes may differ there.)
        const CTesMem again = Saved(*loaded);
        ASSERT_EQ(again.GetSize(), bytes.GetSize());
        const CTesMem third = Saved(*Loaded(*loaded, again, status));
        EXPECT_EQ(status, kStreamGood);
        ASSERT_EQ(third.GetSize(), again.GetSize());
        EXPECT_EQ(std::memcmp(third.GetData(), again.GetData(), static_cast<size_t>(again.GetSize())), 0);
    }
}

TEST_F(PopUpStreamFormTest, TruncatedFormFailsWithShortRead)
{
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTesObject> original = c.make(settings_, *anchor_);
        const CTesMem bytes = Saved(*original);
        const int64_t size = bytes.GetSize();
        std::vector<int64_t> cuts{0, 1, size / 3, size / 2, size - 5, size - 4, size - 1};
        for (int64_t cut = 2; cut < size; cut += size / 40 + 1)
            cuts.push_back(cut);
        for (int64_t cut : cuts) {
            int status = 0;
            Loaded(*original, bytes.Mid(0, cut), status);
            EXPECT_EQ(status, kStreamShortRead) << cut;
        }
    }
}

// The input box's last member: the pick suppression flag, which only a load sets from outside.
TEST_F(PopUpStreamFormTest, InputBoxPickSuppressionIsTheLastWord)
{
    rg_KorvelShuRuKuangLei box;
    CTesMem bytes = Saved(box);
    ASSERT_GE(bytes.GetSize(), 4);
    const int32_t one = 1;
    std::memcpy(bytes.GetData() + bytes.GetSize() - 4, &one, sizeof one);
    int status = 0;
    std::unique_ptr<CTesObject> loaded = Loaded(box, bytes, status);
    EXPECT_EQ(status, kStreamGood);
    EXPECT_EQ(static_cast<rg_KorvelShuRuKuangLei&>(*loaded).GetPickSuppression(), 1);
}

// An E, S, L triple has three values or none: a stored array of another length is a bad form.
TEST_F(PopUpStreamFormTest, ColourChooserRefusesATripleOfAnotherLength)
{
    rg_KorvelYanSeXuanZeChuangKouLei chooser;
    const CTesMem bytes = Saved(chooser);
    // The form ends in: current ESL (count 0), hovered ESL (count 0), unit, updating, pinned,
    // saturation. The current triple's byte count becomes 4, followed by one value.
    const int64_t currentAt = bytes.GetSize() - 6 * 4;
    ASSERT_EQ(Int32At(bytes, currentAt), 0);
    CTesMem bad = bytes.Mid(0, currentAt);
    const int32_t words[] = {4, 99, 0, 0, 0, 0, 240};
    bad.Append(words, sizeof words);
    int status = 0;
    Loaded(chooser, bad, status);
    EXPECT_EQ(status, kStreamShortRead);
}

}  // namespace
