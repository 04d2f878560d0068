/*
 * Drives a hyperlink box control on a shown form through simulated mouse presses and checks what
 * each press does. The fixture swaps the shell launch call for a hook that records each file it
 * would open and returns launchResult_. It binds the control's left-button-down and hyperlink
 * events to a recorder whose answers tests can set. A press logs the control's own event before
 * the hyperlink event, and the answers of both events plus the launch result decide whether the
 * target is opened and the box marked visited. Painting is checked by printing the window into an
 * off-screen canvas and counting pixels of each state colour.
 */
#include "drawing/hyperlink_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ui_fixture.h"
#include "platform/gdi/system_colors.h"
#include "platform/gdi_canvas.h"
#include "platform/system/shell.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/paint.h"
#include "support/test_input.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_ChaoJiLianJieKuang;

inline constexpr char kLeftDown[] = "down";

// Records the hyperlink event's target and answers it.
class LinkRecorder : public uitest::Recorder {
public:
    int32_t OnHyperlink(CTesObject*, const CWString& target)
    {
        // The returned value is the recorder's answer under the "link" key, which the control
        // takes as the event's result.
        return Note("link:" + std::string(target.View().begin(), target.View().end()), "link");
    }
};

// A 120 × 24 hyperlink box on a shown form; what it would open is written down.
class HyperlinkBoxTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Nothing is really launched: the hook records the file and returns launchResult_, which
        // tests change per case.
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return launchResult_;
        });
        // Starts every test from the same pointer position.
        plat::SetCursorPos(0, 0);
        link_ = std::make_unique<rg_ChaoJiLianJieKuang>();
        link_->SetText(u"link");
        link_->SetBackColor(0xFFFFFF);
        link_->EventLeftDown.Bind<&uitest::Recorder::Mouse<kLeftDown>>(recorder_);
        link_->EventHyperlink.Bind<&LinkRecorder::OnHyperlink>(recorder_);
    }
    void TearDown() override
    {
        // The box is destroyed while the recorder and the hook it uses are still in place.
        link_.reset();
        recorder_.UnbindEvents();
        plat::SetShellExecuteHook(nullptr);
        UiFixture::TearDown();
    }
    void Create()
    {
        ASSERT_TRUE(link_->CreateIn(*form_, 10, 10, 120, 24));
        Pump();
    }
    void Press()
    {
        // A press and release at (5,5) inside the box; Pump lets the control handle both before
        // the checks.
        plat::SimulateMouse(link_->GetWindow(), plat::MouseAction::Press, 5, 5, plat::VK_LBUTTON);
        plat::SimulateMouse(link_->GetWindow(), plat::MouseAction::Release, 5, 5, plat::VK_LBUTTON);
        Pump();
    }
    // How many pixels of the colour the box shows now.
    int Shown(plat::COLORREF color)
    {
        // The canvas starts filled with a colour no test counts, so only pixels the window paints
        // are counted.
        testgdi::Canvas canvas(120, 24, 0x123456);
        plat::PrintWindow(link_->GetWindow(), canvas.dc());
        return canvas.Count(color, plat::RECT{0, 0, 120, 24});
    }

    std::unique_ptr<rg_ChaoJiLianJieKuang> link_;
    LinkRecorder recorder_;
    std::vector<std::u16string> opened_;
    // The case table shows a result of 42 leaves a web target visited and 2 does not.
    intptr_t launchResult_ = 42;
};

TEST_F(HyperlinkBoxTest, APressOpensTheAddressAfterTheControlsOwnEventAndMarksItVisited)
{
    link_->SetUrl(u"https://www.example.com/page");
    Create();
    Press();
    // The control's own down event is logged before the hyperlink event carrying the target.
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"down:5,5,0", "link:https://www.example.com/page"}));
    EXPECT_EQ(opened_, std::vector<std::u16string>{u"https://www.example.com/page"});
    EXPECT_TRUE(link_->IsVisited());
}

TEST_F(HyperlinkBoxTest, TheTargetDecidesWhatAPressDoes)
{
    struct Case {
        const char* name;
        std::u16string_view url;
        bool webLink;
        int32_t eventAnswer;  // of the hyperlink event
        int32_t downAnswer;   // of the control's own left-button-down event
        intptr_t launch;
        std::vector<std::u16string> opened;
        bool visited;
    };
    // Reading the rows: a non-zero hyperlink answer skips the launch but still marks visited,
    // while a non-zero down answer stops both. A failing launch is still attempted but leaves the
    // box unvisited, and "-1" or mail mode open nothing.
    const Case cases[] = {
        {"opened", u"https://a.example.com/", true, 0, 0, 42, {u"https://a.example.com/"}, true},
        {"handled by the event", u"https://a.example.com/", true, 1, 0, 42, {}, true},
        {"consumed by the control's event", u"https://a.example.com/", true, 0, 1, 42, {}, false},
        {"the desktop failed", u"https://a.example.com/", true, 0, 0, 2, {u"https://a.example.com/"}, false},
        {"no web address", u"-1", true, 0, 0, 42, {}, false},
        {"mail mode: mailto and the text, not opened", u"https://a.example.com/", false, 0, 0, 42, {}, false},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh box so no visited state carries over; the recorder's log keeps
        // growing across cases.
        link_ = std::make_unique<rg_ChaoJiLianJieKuang>();
        link_->EventLeftDown.Bind<&uitest::Recorder::Mouse<kLeftDown>>(recorder_);
        link_->EventHyperlink.Bind<&LinkRecorder::OnHyperlink>(recorder_);
        link_->SetText(u"me@example.com");
        link_->SetUrl(c.url);
        link_->SetWebLink(c.webLink);
        recorder_.answers = {{"link", c.eventAnswer}, {kLeftDown, c.downAnswer}};
        launchResult_ = c.launch;
        opened_.clear();
        Create();
        Press();
        EXPECT_EQ(opened_, c.opened) << c.name;
        EXPECT_EQ(link_->IsVisited(), c.visited) << c.name;
    }
    // After the loop link_ is the mail-mode box, whose target is "mailto:" followed by its text.
    EXPECT_EQ(std::u16string(link_->Target().View()), u"mailto:me@example.com");
}

TEST_F(HyperlinkBoxTest, AnEmptyTargetOnlyClearsTheVisitedState)
{
    link_->SetUrl(u"https://www.example.com/");
    Create();
    Press();
    ASSERT_TRUE(link_->IsVisited());
    // Emptying the target of a visited box: the next press logs only the down event and leaves the
    // box unvisited.
    link_->SetUrl(u"");
    recorder_.log.clear();
    opened_.clear();
    Press();
    EXPECT_FALSE(link_->IsVisited());
    EXPECT_EQ(recorder_.log, std::vector<std::string>{"down:5,5,0"});
    EXPECT_TRUE(opened_.empty());
}

TEST_F(HyperlinkBoxTest, TheTextIsPaintedInTheColourOfItsState)
{
    link_->SetUrl(u"https://www.example.com/");
    link_->SetNormalColor(0x0000FF);
    link_->SetVisitedColor(0x00FF00);
    link_->SetHoverColor(0xFF0000);
    Create();
    EXPECT_GT(Shown(0x0000FF), 0);
    // More than half of the 120 × 24 = 2880 pixels, over 1440, must be the background.
    EXPECT_GT(Shown(0xFFFFFF), 120 * 24 / 2);  // the background
    Press();
    EXPECT_EQ(Shown(0x0000FF), 0);
    EXPECT_GT(Shown(0x00FF00), 0);
    // Moving to (10,10) inside the box makes it hovered, and the hover colour replaces the visited
    // one.
    plat::SimulateMouse(link_->GetWindow(), plat::MouseAction::Move, 10, 10, 0);
    EXPECT_TRUE(link_->IsHovered());
    EXPECT_GT(Shown(0xFF0000), 0);
    EXPECT_EQ(Shown(0x00FF00), 0);
    // The system's highlight colour when the hover colour is left to the system.
    link_->SetHoverColor(rg_ChaoJiLianJieKuang::kSystemColor);
    EXPECT_EQ(link_->CurrentTextColor(), plat::GetSysColor(plat::COLOR_HIGHLIGHT));
}

TEST_F(HyperlinkBoxTest, ABoxWithoutTextShowsItsTarget)
{
    link_->SetText(u"");
    link_->SetUrl(u"https://www.example.com/");
    link_->SetNormalColor(0x0000FF);
    Create();
    const int withTarget = Shown(0x0000FF);
    link_->SetUrl(u"");
    // Pump lets the box repaint; with no text and no target, no normal-colour pixel remains.
    Pump();
    EXPECT_GT(withTarget, 0);
    EXPECT_EQ(Shown(0x0000FF), 0);
}

}  // namespace
