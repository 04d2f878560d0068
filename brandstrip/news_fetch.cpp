/*
 * Runs the two-part news fetch on one worker thread. Start records the addresses, window and
 * message and spawns the thread. Run requests the icon and then the text, stores each reply under
 * the lock and then posts a notice. The UI thread takes each reply with TakeReply. Cancel sets the
 * atomic flag, keeps aborting until the thread ends, and joins it.
 */
#include "brandstrip/news_fetch.h"

#include <utility>

#include "base/window_procedure.h"
#include "platform/system/clock.h"
#include "platform/window/message_loop.h"

namespace rg_Korvel_GongNengChuangKou {

bool NewsFetch::Start(const CWString& iconAddress, const CWString& textAddress, plat::HWND window,
                      plat::UINT message)
{
    // One start per object: a second call fails even after the first thread has ended.
    if (m_Started)
        return false;
    m_Addresses = {iconAddress, textAddress};
    m_Window = window;
    m_Message = message;
    m_Thread = plat::CreateThread(ThreadStart, this);
    m_Started = m_Thread.IsStarted();
    return m_Started;
}

void NewsFetch::Cancel()
{
    if (!m_Thread.IsStarted())
        return;
    m_Cancelled.store(true, std::memory_order_release);
    // Each request clears the abort mark when it begins, so the mark is set again until the
    // thread has seen the cancellation.
    while (!m_Thread.HasEnded()) {
        m_Request.Abort();
        plat::Sleep(2);
    }
    m_Thread.Join();
}

CTesMem NewsFetch::TakeReply(int32_t part)
{
    // Any other part number gives an empty reply rather than indexing past the two slots.
    if (part != kIcon && part != kText)
        return CTesMem();
    std::lock_guard lock(m_ReplyLock);
    return std::exchange(m_Replies[part], CTesMem());
}

uint32_t NewsFetch::ThreadStart(void* fetch)
{
    static_cast<NewsFetch*>(fetch)->Run();
    return 0;
}

void NewsFetch::Run()
{
    for (int32_t part : {kIcon, kText}) {
        if (m_Cancelled.load(std::memory_order_acquire))
            return;
        CTesMem reply;
        CWString charsetName;
        CTesMem rawBody = TesAbsent<CTesMem>();
        m_Request.VisitUrl(reply, m_Addresses[part], TesAbsent<CWString>(), u"", u"", u"-1", u"", u"", u"",
                           charsetName, rawBody);
        // Checked again after the request, so that a cancelled fetch neither stores nor posts the
        // aborted reply.
        if (m_Cancelled.load(std::memory_order_acquire))
            return;
        {
            std::lock_guard lock(m_ReplyLock);
            m_Replies[part] = std::move(reply);
        }
        plat::PostMessage(m_Window, m_Message, static_cast<plat::WPARAM>(part), kTesWindowMark);
    }
}

}  // namespace rg_Korvel_GongNengChuangKou
