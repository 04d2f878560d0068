#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/message_loop.h"

namespace {

using namespace plat;

// Every message a test window receives, by window, in order.
struct Record {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Record> journal;

LRESULT CALLBACK_Journal(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    journal.push_back({window, message, wParam, lParam});
    return DefWindowProc(window, message, wParam, lParam);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        WindowClass windowClass;
        windowClass.name = u"JournalWindow";
        windowClass.procedure = CALLBACK_Journal;
        windowClass.extraBytes = 16;
        RegisterClass(windowClass);
    }
    void TearDown() override
    {
        for (HWND window : created)
            DestroyWindow(window);
        ProcessPendingMessages();
    }
    HWND Create(uint32_t style, HWND parent = nullptr, int x = 10, int y = 20, int w = 100, int h = 50, intptr_t id = 0)
    {
        HWND window = CreateWindowEx(0, u"journalwindow", u"title", style, x, y, w, h, parent, id, nullptr);
        if (window && !parent)
            created.push_back(window);
        return window;
    }
    std::vector<UINT> MessagesOf(HWND window) const
    {
        std::vector<UINT> result;
        for (const Record& record : journal) {
            if (record.window == window)
                result.push_back(record.message);
        }
        return result;
    }
    std::vector<HWND> created;
};

TEST_F(WindowTest, CreationSendsCreateThenSizeAndMove)
{
    HWND top = Create(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(top, nullptr);
    journal.clear();
    HWND child = Create(WS_CHILD, top, 5, 6, 70, 30);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(journal[2].lParam, MAKELPARAM(70, 30));
    EXPECT_EQ(journal[3].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(GetWindowText(child), u"title");
}

TEST_F(WindowTest, VisibleChildGetsShowWindowAfterCreate)
{
    HWND top = Create(WS_OVERLAPPEDWINDOW);
    journal.clear();
    HWND child = Create(WS_CHILD | WS_VISIBLE, top);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_TRUE(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(child));  // the parent is hidden
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
    HWND top = Create(WS_OVERLAPPEDWINDOW);
    HWND child = Create(WS_CHILD, top);
    HWND grandchild = Create(WS_CHILD, child);
    journal.clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Record& record : journal) {
        if (record.message == WM_DESTROY || record.message == WM_NCDESTROY)
            order.emplace_back(record.window, record.message);
    }
    std::vector<std::pair<HWND, UINT>> expected{{top, WM_DESTROY},         {child, WM_DESTROY},
                                                {grandchild, WM_DESTROY},  {grandchild, WM_NCDESTROY},
                                                {child, WM_NCDESTROY},     {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
    EXPECT_FALSE(DestroyWindow(top));
}

}  // namespace
