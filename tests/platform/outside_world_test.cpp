// The window layer with the desktop services of the system part: message boxes and file dialogs
// on show while the loop runs, and the application set-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/window/application.h"
#include "support/test_input.h"
#include "platform/window/timers.h"
#include "window_fixture.h"

namespace {

using namespace plat;
using testwin::TheJournal;

class OutsideWorldTest : public testwin::WindowFixture {};

// Answers the message box on show from a timer, as a user would, and notes what the box said.
int pendingAnswer = 0;
std::u16string boxText;
HWND boxOwner = nullptr;
bool boxPlain = false;
void AnswerBox(HWND, UINT, uintptr_t id, uint32_t)
{
    boxText = GetOpenMessageBoxText();
    boxPlain = IsOpenMessageBoxTextPlain();
    boxOwner = GetOpenMessageBoxOwner();
    if (AnswerOpenMessageBox(pendingAnswer))
        KillTimer(nullptr, id);
}

void CancelDialog(HWND, UINT, uintptr_t id, uint32_t)
{
    if (CloseOpenDialog())
        KillTimer(nullptr, id);
}

struct BoxCase {
    uint32_t type;
    int press;  // 0: Escape
    int expected;
};

TEST_F(OutsideWorldTest, MessageBoxShowsWhileTheLoopRunsAndAnswersWithTheButtonPressed)
{
    const BoxCase cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_YESNO, IDNO, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES, IDYES},
        {MB_OKCANCEL | MB_ICONERROR, 0, IDCANCEL},
    };
    for (const BoxCase& test : cases) {
        pendingAnswer = test.press;
        boxText.clear();
        SetTimer(nullptr, 0, 20, &AnswerBox);
        EXPECT_EQ(MessageBox(nullptr, u"运行时异常", u"caption", test.type), test.expected) << test.type;
        EXPECT_EQ(boxText, u"运行时异常");
    }
}

// Box texts quote log lines; markup in them must show as typed, never become a link that
// opens whatever it names.
TEST_F(OutsideWorldTest, MessageBoxShowsMarkupAsPlainText)
{
    pendingAnswer = IDOK;
    boxPlain = false;
    SetTimer(nullptr, 0, 20, &AnswerBox);
    const std::u16string_view text = u"拒绝打开：<a href=\"file:///bin/sh\">http://example.test/</a>";
    EXPECT_EQ(MessageBox(nullptr, text, u"信息:", MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(boxText, text);
    EXPECT_TRUE(boxPlain);
}

// Notes where the box on show is and answers it.
RECT boxPlace;
RECT screenArea;
void PlaceAndAnswerBox(HWND, UINT, uintptr_t id, uint32_t)
{
    if (!GetOpenMessageBoxPlacement(&boxPlace, &screenArea))
        return;
    boxText = GetOpenMessageBoxText();
    if (AnswerOpenMessageBox(IDOK))
        KillTimer(nullptr, id);
}

std::u16string WithoutRowBreaks(std::u16string text)
{
    std::erase(text, u'\n');
    return text;
}

// A text that fits the screen shows whole, its long words broken into rows; one that does not
// shows shortened with a mark, the lines after a long line still there and the last line kept.
// Either way the box stays inside the screen with room above it for its title bar, owned or not.
// The offscreen screen is 800 pixels wide, narrower than most.
TEST_F(OutsideWorldTest, AMessageBoxShowsWhatFitsItsScreenAndStaysInsideIt)
{
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const std::u16string tail = u"已将该地址复制，请手动到浏览器粘贴打开！";
    std::u16string path = u"/home/user/";
    while (path.size() < 400)
        path += u"logs-2023/access_";
    path.resize(400);
    std::u16string fortyLines;
    for (int i = 0; i < 40; ++i)
        fortyLines += u"第" + std::u16string(i % 10 + 1, u'行') + u"\r\n";
    // Ten screens even at rows of ten pixels.
    const RECT work = GetWorkArea();
    std::u16string tenScreens;
    for (int i = 0; i < work.Height(); ++i)
        tenScreens += u"第" + std::u16string(40, u'行') + u"\r\n";
    std::u16string url = u"http://site.test/";
    url.append(200000, u'a');
    const struct {
        std::u16string text;
        bool whole;
    } cases[] = {
        {u"导出完成：" + path + u"\r\n\r\n" + tail, true},
        {u"打开失败：http://site.test/" + std::u16string(1000, u'a') + u"\r\n\r\n" + tail, true},
        {fortyLines + tail, true},
        {tenScreens + tail, false},
        {u"打开失败：" + url + u"\r\n\r\n" + tail, false},
    };
    for (const auto& c : cases) {
        for (HWND owner : {top, static_cast<HWND>(nullptr)}) {
            SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << (owner ? ", owned" : ""));
            boxText.clear();
            SetTimer(nullptr, 0, 20, &PlaceAndAnswerBox);
            EXPECT_EQ(MessageBox(owner, c.text, u"信息:", MB_ICONINFORMATION), IDOK);
            ASSERT_FALSE(boxText.empty());
            if (c.whole) {
                EXPECT_EQ(WithoutRowBreaks(boxText), WithoutRowBreaks(c.text));
            } else {
                EXPECT_LT(boxText.size(), 20000u);
                EXPECT_NE(boxText.find(u"…"), std::u16string::npos);
                EXPECT_EQ(boxText.substr(0, 6), c.text.substr(0, 6));
                EXPECT_TRUE(boxText.ends_with(tail));
            }
            EXPECT_GE(boxPlace.left, screenArea.left);
            EXPECT_GE(boxPlace.top, screenArea.top + 10);  // a title bar fits above it
            EXPECT_LE(boxPlace.right, screenArea.right);
            EXPECT_LE(boxPlace.bottom, screenArea.bottom);
        }
    }
}

// Notes the rows the box on show paints its text in and answers it.
std::vector<std::u16string> boxRows;
void NoteRowsAndAnswerBox(HWND, UINT, uintptr_t id, uint32_t)
{
    boxRows = GetOpenMessageBoxTextRows();
    if (AnswerOpenMessageBox(IDOK))
        KillTimer(nullptr, id);
}

bool IsLatinLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The breaks between rows of one paragraph that cut a Latin word, each as "end|start".
std::vector<std::u16string> BreaksInsideWords(const std::vector<std::u16string>& rows)
{
    std::vector<std::u16string> cuts;
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::u16string& before = rows[i - 1];
        const std::u16string& after = rows[i];
        if (!before.empty() && !after.empty() && IsLatinLetterOrDigit(before.back()) &&
            IsLatinLetterOrDigit(after.front()))
            cuts.push_back(before.substr(before.size() - std::min<size_t>(before.size(), 8)) + u"|" +
                           after.substr(0, 8));
    }
    return cuts;
}

// Every box first lays out a word wider than its screen to measure its room, and a label that
// has shown such a word may break words anywhere. A text of short words, in English or in
// Chinese with English words in it, still wraps between words, whether the box before it showed
// a long word or not.
TEST_F(OutsideWorldTest, AMessageBoxWrapsATextOfShortWordsBetweenWords)
{
    std::u16string english;
    std::u16string mixed;
    for (int i = 0; i < 4; ++i) {
        english += u"The file could not be opened because another program is using it. Close it and try again. ";
        mixed += u"无法打开日志文件 access.log ，因为 another program 正在使用它。 请关闭 that program 后重试。 ";
    }
    const std::u16string longWord = u"打开失败：http://site.test/" + std::u16string(1000, u'a');
    const struct {
        const char* name;
        const std::u16string& text;
    } texts[] = {{"english", english}, {"mixed", mixed}};
    for (const auto& [name, text] : texts) {
        for (bool afterLongWord : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (afterLongWord ? ", after a long word" : ""));
            if (afterLongWord) {
                SetTimer(nullptr, 0, 20, &PlaceAndAnswerBox);
                EXPECT_EQ(MessageBox(nullptr, longWord, u"信息:", MB_ICONINFORMATION), IDOK);
            }
            boxRows.clear();
            SetTimer(nullptr, 0, 20, &NoteRowsAndAnswerBox);
            EXPECT_EQ(MessageBox(nullptr, text, u"信息:", MB_ICONINFORMATION), IDOK);
            std::u16string joined;
            for (const std::u16string& row : boxRows)
                joined += row;
            EXPECT_EQ(joined, text);
            EXPECT_GT(boxRows.size(), 2u);
            EXPECT_THAT(BreaksInsideWords(boxRows), testing::IsEmpty());
        }
    }
}

// Runs a command and returns its exit status and what it wrote.
std::pair<int, std::string> RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, out};
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return {pclose(pipe), out};
}

// Set in a copy of this program that runs on a screen of that many pixels across.
constexpr char kBoxScreenWidth[] = "LOGANALYSER_TEST_BOX_SCREEN_WIDTH";

// A box lays its text out once, and a text far too long for its screen at most twice: its first
// guess at what fits comes from the room its label really has beside the icon, which is far
// narrower than a large screen. Each layout measures all the text shown, and a large screen
// shows tens of thousands of characters. Screens larger than the offscreen platform's own come
// from its configuration file, in a program of their own: this one, started again.
TEST_F(OutsideWorldTest, AMessageBoxLaysItsTextOutOnceOrALongOneTwiceOnAnyScreen)
{
    const std::u16string tail = u"已将该地址复制，请手动到浏览器粘贴打开！";
    std::u16string longLines;
    for (int i = 0; i < 60; ++i)
        longLines += std::u16string(4000, u'i') + u"\r\n";
    std::u16string manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += u"GET /index.html 200\r\n";
    // Lines the box wraps itself, between characters and words: it stays narrower than it
    // would for a long word.
    std::u16string wrappedLines;
    for (int i = 0; i < 300; ++i)
        wrappedLines += u"第" + std::u16string(200, u'行') + u" GET /index.html HTTP/1.1 200 1024\r\n";
    const struct {
        std::u16string text;
        int mostLayouts;
    } cases[] = {
        {u"运行时异常", 1},
        {u"导出完成：/home/user/logs/access.log\r\n\r\n" + tail, 1},
        {u"打开失败：http://site.test/" + std::u16string(200000, u'a') + u"\r\n\r\n" + tail, 2},
        {longLines + tail, 2},
        {manyLines + tail, 2},
        {wrappedLines + tail, 2},
    };
    const char* screenWidth = std::getenv(kBoxScreenWidth);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << " on a screen "
                                        << (screenWidth ? screenWidth : "of the platform's own size"));
        screenArea = {};
        SetTimer(nullptr, 0, 20, &PlaceAndAnswerBox);
        EXPECT_EQ(MessageBox(nullptr, c.text, u"信息:", MB_ICONINFORMATION), IDOK);
        EXPECT_LE(MessageBoxTextLayoutsForTesting(), c.mostLayouts);
        EXPECT_GE(MessageBoxTextLayoutsForTesting(), 1);
        if (screenWidth) {
            EXPECT_EQ(screenArea.Width(), std::atoi(screenWidth));
        }
    }
    if (screenWidth)
        return;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string config = testing::TempDir() + "box_screen_" + std::to_string(getpid()) + ".json";
        {
            std::ofstream out(config);
            out << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
                << ", \"height\": " << height << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
        }
        const auto [status, output] =
            RunCommand(std::string(kBoxScreenWidth) + "=" + std::to_string(width) +
                       " QT_QPA_PLATFORM='offscreen:configfile=" + config + "' '" + self +
                       "' --gtest_filter=OutsideWorldTest." + test + " 2>&1");
        std::filesystem::remove(config);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}

TEST_F(OutsideWorldTest, PostedMessagesKeepFlowingWhileABoxIsOpen)
{
    HWND window = CreateTop();
    PostMessage(window, WM_USER, 0, 0);
    pendingAnswer = IDOK;
    SetTimer(nullptr, 0, 30, &AnswerBox);
    MessageBox(window, u"wait", u"", MB_OK);
    EXPECT_EQ(TheJournal().Find(window, WM_USER).size(), 1u);
}

TEST_F(OutsideWorldTest, MessageBoxStaysWithItsOwnersTopLevelWindow)
{
    HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = CreateChild(top, 0, 0, 20, 20);
    pendingAnswer = IDOK;
    boxOwner = nullptr;
    SetTimer(nullptr, 0, 20, &AnswerBox);
    MessageBox(child, u"owned", u"", MB_OK);
    EXPECT_EQ(boxOwner, top);
    SetTimer(nullptr, 0, 20, &AnswerBox);
    MessageBox(nullptr, u"free", u"", MB_OK);
    EXPECT_EQ(boxOwner, nullptr);
}

void DestroyPostedWindow(HWND, UINT, uintptr_t id, uint32_t)
{
    KillTimer(nullptr, id);
    DestroyWindow(boxOwner);
}

// The owner of an open box destroyed meanwhile (by a timer here): the box closes, its caller
// gets "cancelled", and nothing of the box is freed under the caller, whether the box was opened
// by the owner's own procedure or from outside it.
TEST_F(OutsideWorldTest, MessageBoxWhoseOwnerIsDestroyedAnswersCancel)
{
    for (bool fromProcedure : {true, false}) {
        HWND top = CreateTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HWND child = CreateChild(top, 0, 0, 20, 20);
        int answer = 0;
        TheJournal().answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_USER)
                return std::nullopt;
            answer = MessageBox(window, u"owner goes", u"", MB_OKCANCEL);
            return 0;
        };
        boxOwner = top;
        SetTimer(nullptr, 0, 30, &DestroyPostedWindow);
        if (fromProcedure)
            SendMessage(child, WM_USER, 0, 0);
        else
            answer = MessageBox(child, u"owner goes", u"", MB_OKCANCEL);
        EXPECT_EQ(answer, IDCANCEL) << fromProcedure;
        EXPECT_FALSE(IsWindow(top));
        TheJournal().answer = nullptr;
        for (int i = 0; i < 5; ++i)
            ProcessPendingMessages();
        EXPECT_EQ(PendingDestroyedWindowsForTesting(), 0u);
    }
}

TEST_F(OutsideWorldTest, CancelledFileDialogChoosesNothing)
{
    OpenFileRequest request;
    request.filter = u"日志文件(*.log)|*.log";
    request.fileName = u"/tmp/keep.log";
    SetTimer(nullptr, 0, 20, &CancelDialog);
    EXPECT_FALSE(GetOpenFileName(request));
    EXPECT_EQ(request.fileName, u"/tmp/keep.log");
}

TEST(Application, TheUiThreadIsTheOneThatMadeTheApplication)
{
    EXPECT_TRUE(IsApplicationReady());
    EXPECT_TRUE(IsUiThread());
    EXPECT_EQ(UiThreadId(), std::this_thread::get_id());
    bool onOther = true;
    std::thread other([&] { onOther = IsUiThread(); });
    other.join();
    EXPECT_FALSE(onOther);
    EXPECT_TRUE(InitApplication(0, nullptr));  // once only
}

TEST(Application, LeavesTheNumericLocaleAsC)
{
    // Qt set the locale from the environment (LANG); numbers keep the C locale's form.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(Application, DpiCanBeSetForTestsAndScalesMetrics)
{
    int screen = GetScreenDpi();
    EXPECT_GE(screen, 72);
    SetScreenDpiForTesting(144);
    EXPECT_EQ(GetScreenDpi(), 144);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 26);  // 17 at 96 DPI, times 1.5
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 24);
    SetScreenDpiForTesting(0);
    EXPECT_EQ(GetScreenDpi(), screen);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    RECT work = GetWorkArea();
    EXPECT_GT(work.Width(), 0);
    EXPECT_LE(work.Width(), GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
