// The brand strip's two timers: the logo's movement and the one news fetch.
#include "brandstrip/brand_strip.h"

#include "base/convert.h"
#include "base/message_pump.h"
#include "base/window_procedure.h"
#include "brandstrip/maker_addresses.h"
#include "brandstrip/news_fetch.h"
#include "brandstrip/news_reply.h"
#include "drawing/dpi_scale.h"
#include "platform/window/messages.h"

namespace rg_Korvel_GongNengChuangKou {
namespace {

// Posted by the news fetch to the strip's window when a reply is there (wParam: the part).
constexpr plat::UINT kNewsReplyMessage = 0x9FE8;

}  // namespace

int32_t rg_KorvelPinPaiHengFuLei1::OnTimer(CTesObject* source)
{
    if (source == &ScrollTimer) {
        LifeMark mark(*this);
        ::ProcessPendingMessagesHoldingInput();
        // What was dispatched may have closed the window or destroyed the strip.
        if (mark.IsAlive() && HasWindow())
            MoveLogo();
    } else if (source == &FetchTimer) {
        if (HasWindow())
            StartNewsFetch();
    }
    return 0;
}

void rg_KorvelPinPaiHengFuLei1::MoveLogo()
{
    const int32_t left = LogoButton.GetLeft();
    if (ScrollLeftward) {
        LogoButton.SetLeft(left - 1);
        if (LogoButton.GetLeft() < LogoLeftLimitLabel.GetLeft())
            ScrollLeftward = false;
        return;
    }
    LogoButton.SetLeft(left + 1);
    const CTesWinControl* bound = RightLimitControl ? RightLimitControl : LastSlotIconButton;
    const int32_t edge = bound ? bound->GetLeft() : GetClientWidth();
    const int32_t limit = edge - rg_Korvel_MingLingJi::ScaleForDpi(10);
    if (LogoButton.GetLeft() + LogoButton.GetWidth() > limit)
        ScrollLeftward = true;
}

// --- news --------------------------------------------------------------------------------------

void rg_KorvelPinPaiHengFuLei1::StartNewsFetch()
{
    // Once per creation of the strip: the timer is not armed again.
    FetchTimer.SetPeriod(0);
    if (m_Fetch)
        return;
    m_Fetch = std::make_unique<NewsFetch>();
    if (!m_Fetch->Start(NewsAddress(kNewsIconPath), NewsAddress(kNewsTextPath), GetWindow(), kNewsReplyMessage))
        m_Fetch.reset();
}

void rg_KorvelPinPaiHengFuLei1::TakeNewsReply(int32_t part)
{
    if (!m_Fetch)
        return;
    const CTesMem reply = m_Fetch->TakeReply(part);
    if (part == NewsFetch::kIcon) {
        if (IsNewsIconReply(reply))
            TakeNewsIcon(reply);
        return;
    }
    const CWString current = NewsIconButton.TooltipText;
    if (std::optional<CWString> tooltip = NewsTooltipFromText(Utf8BytesToText(reply).View(), current.View())) {
        NewsIconButton.SetTooltip(tooltip->View());
        NewsLink.SetTooltip(tooltip->View());
    }
    EndNewsFetch();
}

void rg_KorvelPinPaiHengFuLei1::TakeNewsIcon(const CTesMem& svg)
{
    rg_KorvelAnNiu1& button = NewsIconButton;
    const CTesMem previousSvg = button.ImageSvg[0];
    const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei previousImage = button.Images[0];
    button.ImageSvg[0] = svg;
    button.SetImageFromSvg(button.ImageSvg[0], button.Images[0], true);
    if (button.Images[0].IsEmpty()) {
        // A reply that names an SVG but does not draw as one would leave the button blank.
        button.ImageSvg[0] = previousSvg;
        button.Images[0] = previousImage;
        return;
    }
    // The hover image was made from the old icon; the next hover makes it from the new one.
    button.Images[1].Adopt(nullptr);
    button.Paint();
}

void rg_KorvelPinPaiHengFuLei1::EndNewsFetch()
{
    // Cancels a fetch still running and waits for its thread.
    m_Fetch.reset();
}

bool rg_KorvelPinPaiHengFuLei1::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    if (message.message == kNewsReplyMessage && message.lParam == kTesWindowMark) {
        TakeNewsReply(static_cast<int32_t>(message.wParam));
        return true;
    }
    if (message.message == plat::WM_DESTROY) {
        // A strip whose window goes while a request is pending is left as it is.
        EndNewsFetch();
    }
    return rg_ZuJianBuJuQi::HandleWindowMessage(message, mark);
}

}  // namespace rg_Korvel_GongNengChuangKou
