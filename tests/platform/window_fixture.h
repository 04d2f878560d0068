// Test windows that record every message they get, and a fixture that cleans up after each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/input.h"
#include "platform/window/message_loop.h"
#include "platform/window/window.h"

namespace testwin {

// One message as received by JournalProcedure, with its arguments unchanged.
struct Entry {
    plat::HWND window;
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
};

// What the journal windows received, and an optional answer a test gives to some messages
// (a value stops the default processing).
struct Journal {
    // Every message in the order it arrived; tests clear it so they see only what follows.
    std::vector<Entry> entries;
    // If set, called for each message after it is recorded. A returned value becomes the
    // procedure's result and skips DefWindowProc, while std::nullopt falls through to it.
    std::function<std::optional<plat::LRESULT>(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM)> answer;

    // A window's messages in arrival order; a handle never seen gives an empty vector.
    std::vector<plat::UINT> MessagesOf(plat::HWND window) const
    {
        std::vector<plat::UINT> result;
        for (const Entry& entry : entries) {
            if (entry.window == window)
                result.push_back(entry.message);
        }
        return result;
    }
    // Full entries matching both window and message, so tests can read wParam and lParam.
    std::vector<Entry> Find(plat::HWND window, plat::UINT message) const
    {
        std::vector<Entry> result;
        for (const Entry& entry : entries) {
            if (entry.window == window && entry.message == message)
                result.push_back(entry);
        }
        return result;
    }
};

// One journal shared by every journal window and every test. As a function-local static it needs
// no separate definition when the header is included.
inline Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

// The message is recorded before answer runs, so messages the test answers still appear in
// entries.
inline plat::LRESULT JournalProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    Journal& journal = TheJournal();
    journal.entries.push_back({window, message, wParam, lParam});
    if (journal.answer) {
        if (std::optional<plat::LRESULT> value = journal.answer(window, message, wParam, lParam))
            return *value;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

// Classes: "Journal" (no class style), "JournalDbl" (double-clicks), "JournalWhite" (white
// background, arrow cursor).
inline void RegisterJournalClasses()
{
    plat::WindowClass plain;
    plain.name = u"Journal";
    plain.procedure = JournalProcedure;
    // 16 extra bytes give the window-data slots at offsets 0 and 8 that GetWindowLongPtr reads.
    plain.extraBytes = 16;
    // This runs in every SetUp, so the result is ignored: a second registration of the same name
    // is refused.
    plat::RegisterClass(plain);
    // Copied from plain, so JournalDbl keeps the procedure and extra bytes and differs only in
    // name and CS_DBLCLKS.
    plat::WindowClass doubleClicks = plain;
    doubleClicks.name = u"JournalDbl";
    doubleClicks.style = plat::CS_DBLCLKS;
    plat::RegisterClass(doubleClicks);
}

class WindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterJournalClasses();
        // Replaces the journal with an empty one, dropping both the entries and any answer left by
        // an earlier test.
        TheJournal() = Journal{};
        plat::ResetInputStateForTesting();
    }
    void TearDown() override
    {
        // Cleared first, so destroying windows below does not call a test's lambda whose captured
        // locals are gone.
        TheJournal().answer = nullptr;
        // Only windows made through CreateTop are destroyed here; their children go with them.
        for (plat::HWND window : topLevels_)
            plat::DestroyWindow(window);
        plat::SetPreTranslateHook(nullptr);
        plat::MSG message;
        // Drains the queue so that nothing posted during one test is delivered in the next.
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE)) {
        }
        plat::ReleaseCapture();
        plat::SetFocus(nullptr);
    }

    // Top-level windows start at (40, 30) with no parent and are kept for TearDown. A failed
    // creation is not kept.
    plat::HWND CreateTop(uint32_t style = plat::WS_OVERLAPPEDWINDOW, int width = 200, int height = 150,
                         std::u16string_view className = u"Journal")
    {
        plat::HWND window =
            plat::CreateWindowEx(0, className, u"top", style, 40, 30, width, height, nullptr, 0, nullptr);
        if (window)
            topLevels_.push_back(window);
        return window;
    }
    // WS_CHILD is always added. Children are not tracked, because destroying their top-level
    // ancestor destroys them.
    plat::HWND CreateChild(plat::HWND parent, int x, int y, int width, int height, uint32_t style = plat::WS_VISIBLE,
                           std::u16string_view className = u"Journal", intptr_t id = 0)
    {
        return plat::CreateWindowEx(0, className, u"child", plat::WS_CHILD | style, x, y, width, height, parent, id,
                                    nullptr);
    }

    std::vector<plat::HWND> topLevels_;
};

}  // namespace testwin
