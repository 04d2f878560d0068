// The brand strip's news fetch against the tests' own HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/app_instance.h"
#include "base/convert.h"
#include "brand_strip_fixture.h"
#include "brandstrip/brand_strip.h"
#include "brandstrip/maker_addresses.h"
#include "platform/system/thread.h"
#include "support/local_http_server.h"
#include "web/web_request.h"

namespace {

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_GongNengChuangKou::SetNewsStorageAddress;

// The tooltip that both the news icon button and the news link must keep when a fetch brings no
// news. The append test builds its expected text by adding to it.
constexpr std::u16string_view kDefaultTip = u"最新推荐包括官方新出软件、升级记录等信息。";
// The exact bytes the server's "replace" case sends as the icon. The first test expects
// ImageSvg[0] to hold them unchanged.
constexpr std::string_view kServedIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
    "<circle cx=\"12\" cy=\"12\" r=\"10\" fill=\"#E5483F\"/></svg>";

// Copies GetSize() bytes from GetData() into a std::string, so reply bodies and SVG data can be
// compared and printed as text.
std::string AsText(const CTesMem& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

// All tests share one local HTTP server. Each test points the strip at one of the server's cases
// under /news/ and pumps messages until the background fetch is over.
class NewsFetchTest : public striptest::BrandStripFixture {
protected:
    // The server is made once before the suite's first test and destroyed after its last.
    static void SetUpTestSuite() { server_ = std::make_unique<webtest::LocalHttpServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        BrandStripFixture::SetUp();
        // Port 0 means the server could not listen. The test is then skipped with the server's own
        // reason instead of failing.
        if (server_->Port() == 0)
            GTEST_SKIP() << server_->Trouble();
        // The strip's built-in news icon, which ExpectDefaults compares against to show that the
        // icon was left as it was.
        CTesAppInstance::LoadResource(rg_KorvelPinPaiHengFuLei1::kNewsIcon, defaultIcon_);
    }

    // Points the fetch at a case of the server, makes the strip and starts the fetch at once,
    // as FetchTimer's tick does.
    void FetchFrom(const std::string& newsCase)
    {
        // The address is set before MakeStrip, so the new strip's fetch goes to this case's URL.
        SetNewsStorageAddress(server_->Url("/news/" + newsCase));
        MakeStrip(1.0);
        // Calling OnTimer with the strip's own FetchTimer runs the tick at once, without waiting
        // the roughly two seconds the timer test measures.
        strip_->OnTimer(&strip_->FetchTimer);
    }
    // True once IsFetching has turned false within PumpUntil's limit. False means the fetch was
    // still running when the pump gave up.
    bool WaitForTheFetch() { return PumpUntil([this] { return !strip_->IsFetching(); }); }
    // How many news files of the case the server was asked for.
    static int Requests(const std::string& newsCase)
    {
        // Reads the server's counter through the program's own web request class. The reply body
        // is a decimal number.
        rg_Korvel_MingLingJi::rg_KorvelWangYeFangWenLei request;
        CTesMem result;
        CWString charsetName;
        CTesMem raw = TesAbsent<CTesMem>();
        request.VisitUrl(result, CWString(server_->Url("/count?key=news-" + newsCase)), TesAbsent<CWString>(), u"", u"",
                         u"-1", u"", u"", u"", charsetName, raw);
        // The "0" in front lets an empty body parse as 0 instead of making std::stoi throw. For
        // example, the body "2" becomes "02", which gives 2.
        return std::stoi("0" + AsText(result));
    }
    void ExpectDefaults()
    {
        // The defaults: the built-in icon's SVG, and the default tip on both the icon button and
        // the link.
        EXPECT_EQ(AsText(strip_->NewsIconButton.ImageSvg[0]), AsText(defaultIcon_));
        EXPECT_EQ(std::u16string(strip_->NewsIconButton.TooltipText.View()), kDefaultTip);
        EXPECT_EQ(std::u16string(strip_->NewsLink.GetTooltip().View()), kDefaultTip);
    }

    static inline std::unique_ptr<webtest::LocalHttpServer> server_;
    CTesMem defaultIcon_;
};

TEST_F(NewsFetchTest, TheFetchSetsTheNewsIconAndReplacesBothTooltips)
{
    FetchFrom("replace");
    // Right after the tick, the timer's period is already 0 while the fetch is still running.
    EXPECT_EQ(strip_->FetchTimer.GetPeriod(), 0);
    EXPECT_TRUE(strip_->IsFetching());
    ASSERT_TRUE(WaitForTheFetch());
    EXPECT_EQ(AsText(strip_->NewsIconButton.ImageSvg[0]), kServedIcon);
    // Rendered again at 55 × 55; the served circle is red in the middle.
    EXPECT_EQ(strip_->NewsIconButton.Images[0].GetWidth(), 55);
    EXPECT_EQ(std::u16string(strip_->NewsIconButton.TooltipText.View()), u"今天有新版本");
    EXPECT_EQ(std::u16string(strip_->NewsLink.GetTooltip().View()), u"今天有新版本");
    EXPECT_EQ(plat::SimulateTooltipRequest(strip_->NewsLink.GetWindow(), 5, 5).text, u"今天有新版本");
    // Two requests for the case, one for each news file (the icon and the text).
    EXPECT_EQ(Requests("replace"), 2);

    // Once per creation: the timer stays stopped and nothing more is asked for.
    PumpUntil([] { return false; }, 100);
    // The PumpUntil above never succeeds, so it just pumps for 100 ms. After that the timer must
    // still be stopped and the count must not have grown.
    EXPECT_FALSE(strip_->FetchTimer.IsRunning());
    EXPECT_EQ(Requests("replace"), 2);
}

TEST_F(NewsFetchTest, ASingleStarAppendsToTheTooltip)
{
    FetchFrom("append");
    ASSERT_TRUE(WaitForTheFetch());
    // The "append" case serves a different icon, recognised here by its fill colour.
    EXPECT_NE(AsText(strip_->NewsIconButton.ImageSvg[0]).find("#2B7DE9"), std::string::npos);
    // The news text of this case starts with a single star, so what follows the star is added to
    // the default tip.
    const std::u16string expected = std::u16string(kDefaultTip) + u"（新）";
    EXPECT_EQ(std::u16string(strip_->NewsIconButton.TooltipText.View()), expected);
    EXPECT_EQ(std::u16string(strip_->NewsLink.GetTooltip().View()), expected);
}

TEST_F(NewsFetchTest, RepliesThatAreNoNewsLeaveTheDefaults)
{
    // Not an icon and no star; an SVG end tag in what does not draw as SVG and a lone star; a 404
    // for both files; then no server at all.
    for (const char* newsCase : {"broken", "unreadable", "missing"}) {
        // Every case gets a new strip. Resetting strip_ at the end of each pass destroys the old
        // strip before the next FetchFrom makes another.
        FetchFrom(newsCase);
        ASSERT_TRUE(WaitForTheFetch()) << newsCase;
        ExpectDefaults();
        // When a reply is refused, the built-in icon is still drawn at 55 pixels wide.
        EXPECT_EQ(strip_->NewsIconButton.Images[0].GetWidth(), 55) << newsCase;
        strip_.reset();
    }
    // An address where nothing answers. The fetch must still end, leave the defaults, and leave
    // the timer stopped.
    SetNewsStorageAddress(striptest::kNowhere);
    MakeStrip(1.0);
    strip_->OnTimer(&strip_->FetchTimer);
    ASSERT_TRUE(WaitForTheFetch());
    ExpectDefaults();
    EXPECT_EQ(strip_->FetchTimer.GetPeriod(), 0);
}

TEST_F(NewsFetchTest, WithoutAThreadForItNothingIsFetchedAndNothingChanges)
{
    // Makes thread starts fail, so the tick in FetchFrom gets no worker thread.
    plat::FailThreadStartsForTesting(1);
    FetchFrom("replace");
    // Without a thread, the strip reports no fetch and the timer is not running either, so nothing
    // retries during the 100 ms that follow.
    EXPECT_FALSE(strip_->IsFetching());
    EXPECT_FALSE(strip_->FetchTimer.IsRunning());
    PumpUntil([] { return false; }, 100);
    ExpectDefaults();
}

TEST_F(NewsFetchTest, TheTimerStartsTheFetchTwoSecondsAfterCreation)
{
    SetNewsStorageAddress(server_->Url("/news/replace"));
    const auto start = std::chrono::steady_clock::now();
    MakeStrip(1.0);
    ASSERT_TRUE(PumpUntil([this] { return strip_->NewsIconButton.TooltipText == u"今天有新版本"; }, 8000));
    // The bound is 1900 ms rather than 2000, which allows for timer slack. The 8000 ms limit above
    // leaves the fetch room to finish after it starts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_FALSE(strip_->FetchTimer.IsRunning());
}

TEST_F(NewsFetchTest, DestroyingTheStripDuringAFetchEndsItPromptly)
{
    // The server holds each reply for five seconds.
    FetchFrom("slow");
    // The server holds the reply, so the fetch is certainly still running here.
    ASSERT_TRUE(strip_->IsFetching());
    // Waits until the server has seen the request, so that the strip is destroyed while the
    // request is in flight.
    ASSERT_TRUE(PumpUntil([] { return Requests("slow") >= 1; }, 3000));
    const auto start = std::chrono::steady_clock::now();
    strip_.reset();
    // Destruction must return in under 3 s, well before the server's five-second hold ends, so it
    // cannot have waited for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Runs any messages still queued from the ended fetch after the strip is gone.
    Pump();
}

TEST_F(NewsFetchTest, AStripWhoseWindowWentDuringTheFetchIsLeftAsItWas)
{
    FetchFrom("slow");
    ASSERT_TRUE(PumpUntil([] { return Requests("slow") >= 1; }, 3000));
    // Only the window goes while the object stays. The fetch must end at once, and 200 ms of
    // pumping later the strip still shows the defaults.
    strip_->DestroyWindow();
    EXPECT_FALSE(strip_->IsFetching());
    PumpUntil([] { return false; }, 200);
    ExpectDefaults();
}

}  // namespace
