/*
 * Tests rg_KorvelYiRuYiChuShiJianLei, which turns mouse moves over components into enter and leave
 * events. A move inside a component fires enter and starts a 50 ms timer. Each tick adds the
 * cursor's travel to the move's point, fires leave once that point is outside, and stops the
 * timer. HoverLog names each event's component and source, and the fixture pumps the UI thread
 * while tests place the cursor by hand.
 */
#include "foundation/hover_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/edit_box.h"
#include "base/stream.h"
#include "base/win_form.h"
#include "platform/system/clock.h"
#include "platform/window/input.h"
#include "platform/window/message_loop.h"

using namespace rg_Korvel_MingLingJi;
using rg_tessur_MFCJieMian_base::rg_label;

namespace {

// Writes down "enter A", "leave B" and so on, naming the components it is told about.
class HoverLog : public CTesObject, public CTesEventReceiver {
public:
    ~HoverLog() override { UnbindEvents(); }

    // Binds both events of the given tracker; the destructor's UnbindEvents drops every binding,
    // so no event reaches a destroyed log.
    void Listen(rg_KorvelYiRuYiChuShiJianLei& tracker)
    {
        tracker.EventEnter.Bind<&HoverLog::OnEnter>(*this);
        tracker.EventLeave.Bind<&HoverLog::OnLeave>(*this);
    }

    std::vector<std::string> entries;
    std::vector<std::pair<CTesWinControl*, std::string>> names;
    CTesObject* lastSource = nullptr;

private:
    std::string Name(CTesWinControl* component)
    {
        for (auto& [c, name] : names)
            if (c == component)
                return name;
        // ? marks a component the log was not told about.
        return "?";
    }
    int32_t OnEnter(CTesObject* source, CTesWinControl* a, CTesWinControl* b, int32_t extra)
    {
        lastSource = source;
        // mismatch shows that the event's two component arguments differed; extra is written as
        // received.
        entries.push_back("enter " + Name(a) + (a == b ? "" : " mismatch") + " " + std::to_string(extra));
        return 0;
    }
    int32_t OnLeave(CTesObject* source, CTesWinControl* a, CTesWinControl* b, int32_t extra)
    {
        lastSource = source;
        entries.push_back("leave " + Name(a) + (a == b ? "" : " mismatch") + " " + std::to_string(extra));
        return 0;
    }
};

// A shown form with two labels side by side: A at (10, 10) and B at (120, 10), each 100 x 30.
class HoverTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<CTesWinForm>();
        ASSERT_TRUE(form->Create(nullptr, 40, 40, 320, 240));
        ASSERT_TRUE(a.CreateIn(*form, 10, 10, 100, 30));
        ASSERT_TRUE(b.CreateIn(*form, 120, 10, 100, 30));
        log.names = {{&a, "A"}, {&b, "B"}};
        log.Listen(tracker);
        // The cursor is parked at (500, 500), away from the form, and tests compute component
        // points from there; one pump takes pending messages.
        plat::SetCursorPos(500, 500);
        Pump(0);
    }
    void TearDown() override
    {
        a.DestroyWindow();
        b.DestroyWindow();
        form.reset();
        // The labels go before their form, and a last pump handles the messages that follow.
        Pump(0);
    }

    // Pumps the UI thread's messages for the given time.
    static void Pump(uint32_t milliseconds)
    {
        uint32_t start = plat::GetTickCount();
        // The do-while runs at least once, so Pump(0) still handles pending messages. Unsigned
        // subtraction keeps elapsed time right across a tick-count wrap, and the 1 ms sleep avoids
        // spinning.
        do {
            plat::ProcessPendingMessages();
            plat::Sleep(1);
        } while (plat::GetTickCount() - start < milliseconds);
    }
    // Pumps until the log has `count` entries or a second has passed.
    bool PumpUntil(size_t count)
    {
        uint32_t start = plat::GetTickCount();
        while (log.entries.size() < count) {
            // Gives up after a second, so a missing event fails the test instead of hanging it.
            if (plat::GetTickCount() - start > 1000)
                return false;
            Pump(1);
        }
        return true;
    }

    std::unique_ptr<CTesWinForm> form;
    rg_label a;
    rg_label b;
    HoverLog log;
    // Declared after log, so it is destroyed first and cannot fire into a destroyed log.
    rg_KorvelYiRuYiChuShiJianLei tracker;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(HoverTrackerTest, EnterThenLeaveWhenTheCursorGoes)
{
    // Returns 1 when an enter fires: the source is the tracker and the timer starts at 50 ms.
    EXPECT_EQ(tracker.OnMouseMove(&a, 5, 5), 1);
    EXPECT_EQ(log.entries, Log({"enter A 0"}));
    EXPECT_EQ(log.lastSource, &tracker);
    EXPECT_TRUE(tracker.IsInside());
    EXPECT_EQ(tracker.GetTrackedComponent(), &a);
    EXPECT_EQ(tracker.GetHoverTimer().GetInterval(), 50);

    // Moves inside the tracked component fire nothing, and neither do ticks while the cursor
    // stays on it.
    EXPECT_EQ(tracker.OnMouseMove(&a, 60, 20), 0);
    plat::SetCursorPos(555, 515);  // (5, 5) + (55, 15): still inside
    Pump(120);
    EXPECT_EQ(log.entries, Log({"enter A 0"}));

    // The cursor leaves without any further move being reported: the next tick notices.
    plat::SetCursorPos(500 + 95, 500);  // x = 5 + 95 = 100: one past the right edge
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(log.entries, Log({"enter A 0", "leave A 0"}));
    EXPECT_FALSE(tracker.IsInside());
    EXPECT_EQ(tracker.GetTrackedComponent(), nullptr);
    // Leaving stops the timer, shown by interval 0, so the 80 ms of pumping below fires nothing
    // more.
    EXPECT_EQ(tracker.GetHoverTimer().GetInterval(), 0);

    Pump(80);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(HoverTrackerTest, MovingStraightOntoAnotherComponentLeavesThenEnters)
{
    tracker.OnMouseMove(&a, 95, 5);
    // One move onto B leaves A before entering B, and returns 1 for the enter.
    EXPECT_EQ(tracker.OnMouseMove(&b, 2, 5), 1);
    EXPECT_EQ(log.entries, Log({"enter A 0", "leave A 0", "enter B 0"}));
    EXPECT_EQ(tracker.GetTrackedComponent(), &b);
    EXPECT_TRUE(tracker.IsInside());
}

TEST_F(HoverTrackerTest, MoveReportedOutsideTheComponentEntersNothing)
{
    // x equal to the width, or y below 0, is outside: nothing is tracked and 0 is returned.
    EXPECT_EQ(tracker.OnMouseMove(&a, 100, 5), 0);  // x = width
    EXPECT_EQ(tracker.OnMouseMove(&a, 5, -1), 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(tracker.IsInside());
}

TEST_F(HoverTrackerTest, OutsideTestWithMargins)
{
    struct Case {
        int32_t x, y, widthMargin, heightMargin;
        bool outside;
    };
    // Margins widen, or when negative narrow, the 100 x 30 area on the right and bottom. With
    // width margin 1, x = 100 is inside and 101 outside; with -5, 95 is outside and 94 inside. The
    // left and top edges stay at 0.
    const Case cases[] = {
        {0, 0, 0, 0, false},  {99, 29, 0, 0, false}, {100, 0, 0, 0, true},  {0, 30, 0, 0, true},
        {-1, 0, 0, 0, true},  {0, -1, 0, 0, true},   {100, 30, 1, 1, false}, {101, 0, 1, 0, true},
        {95, 0, -5, 0, true}, {94, 0, -5, 0, false},
    };
    for (const auto& c : cases) {
        tracker.WidthMargin = c.widthMargin;
        tracker.HeightMargin = c.heightMargin;
        EXPECT_EQ(tracker.IsOutside(c.x, c.y, a), c.outside) << c.x << "," << c.y;
    }
}

TEST_F(HoverTrackerTest, ReferenceFollowsAComponentThatMoved)
{
    tracker.OnMouseMove(&a, 5, 5);
    // a moves to x = 30 while the cursor rests, so the old point no longer matches where the
    // cursor is over a.
    a.Move(30, kTesDefault, -1, -1);
    // The component moved under a resting mouse: the new point becomes the reference.
    plat::SetCursorPos(600, 500);
    // 0 because the tracker is already inside a; only the point and cursor reference are replaced.
    EXPECT_EQ(tracker.OnMouseMove(&a, 50, 5), 0);
    Pump(120);
    EXPECT_EQ(log.entries, Log({"enter A 0"}));  // (50, 5) with no cursor change since: inside
    plat::SetCursorPos(651, 500);                 // 50 + 51 = 101: outside
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(log.entries, Log({"enter A 0", "leave A 0"}));
}

TEST_F(HoverTrackerTest, TrackerGoneBeforeItsReceiverCallsNothingLater)
{
    {
        // Destroyed while inside: its timer must not outlive it, so moving the cursor away
        // afterwards logs no leave.
        rg_KorvelYiRuYiChuShiJianLei local;
        log.Listen(local);
        local.OnMouseMove(&a, 5, 5);
        EXPECT_EQ(log.entries.size(), 1u);
    }
    plat::SetCursorPos(900, 900);
    Pump(120);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(HoverTrackerTest, CopyWatchesWithItsOwnTimerAndIsNotBound)
{
    tracker.OnMouseMove(&a, 5, 5);
    uint64_t id = tracker.GetHoverTimer().GetTimerId();
    {
        // The copy tracks a with a timer of its own and no bound events, and does not compare
        // equal to the original.
        rg_KorvelYiRuYiChuShiJianLei copy(tracker);
        EXPECT_EQ(copy.GetTrackedComponent(), &a);
        EXPECT_TRUE(copy.IsInside());
        EXPECT_NE(copy.GetHoverTimer().GetTimerId(), 0u);
        EXPECT_NE(copy.GetHoverTimer().GetTimerId(), id);
        EXPECT_FALSE(copy.EventEnter.IsBound());
        EXPECT_FALSE(copy.Equals(tracker));
    }
    // The copy's end leaves the original watching.
    EXPECT_EQ(tracker.GetHoverTimer().GetTimerId(), id);
    plat::SetCursorPos(900, 500);
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(log.entries, Log({"enter A 0", "leave A 0"}));
}

TEST_F(HoverTrackerTest, StreamFormAndLoadedTrackerTracksNothing)
{
    // A margin and a tracked component are set so that saving covers both.
    tracker.WidthMargin = 3;
    tracker.OnMouseMove(&a, 5, 6);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(tracker.Save(out));
    }
    // Four point and cursor words, the timer (8 + 4 + text), the component (8), extra, two
    // margins, inside, left and top.
    EXPECT_EQ(bytes.GetSize(), 16 + 16 + 8 + 24);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelYiRuYiChuShiJianLei loaded;
    // Load brings back the margin but no component, inside state or running timer, so the loaded
    // tracker starts idle.
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.WidthMargin, 3);
    EXPECT_EQ(loaded.GetTrackedComponent(), nullptr);
    EXPECT_FALSE(loaded.IsInside());
    EXPECT_EQ(loaded.GetHoverTimer().GetTimerId(), 0u);
}
