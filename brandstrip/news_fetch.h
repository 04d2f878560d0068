// The brand strip's one fetch of the news icon and the news text, on a worker thread of its own
// so that the window never waits for the network.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/mem.h"
#include "base/wstring.h"
#include "platform/system/thread.h"
#include "platform/window/types.h"
#include "web/web_request.h"

namespace rg_Korvel_GongNengChuangKou {

// Requests the icon address and then the text address, one after the other, each as a GET with
// the web request's defaults, no Referer, the body as received and a time-out of 60 s. After
// each reply it posts the message given to Start to the window given (wParam: the part, lParam:
// kTesWindowMark); the window's owner then takes the reply with TakeReply on the UI thread.
// A failed request gives an empty reply. A message for a window destroyed meanwhile is dropped
// by the queue.
//
// Cancel (and the destructor) end a running fetch promptly and wait for its thread, so the
// thread never outlives the object and nothing is posted after Cancel has returned.
class NewsFetch {
public:
    enum Part : int32_t { kIcon = 0, kText = 1 };

    NewsFetch() = default;
    ~NewsFetch() { Cancel(); }
    NewsFetch(const NewsFetch&) = delete;
    NewsFetch& operator=(const NewsFetch&) = delete;

    // Starts the fetch; false when one has been started already or no thread could be had.
    bool Start(const CWString& iconAddress, const CWString& textAddress, plat::HWND window, plat::UINT message);
    void Cancel();
    // The reply of a part that has arrived; empty before, once taken, or after a failure.
    CTesMem TakeReply(int32_t part);
    bool IsStarted() const { return m_Started; }

private:
    static uint32_t ThreadStart(void* fetch);
    void Run();

    std::array<CWString, 2> m_Addresses;
    plat::HWND m_Window = nullptr;
    plat::UINT m_Message = 0;
    bool m_Started = false;
    std::atomic<bool> m_Cancelled{false};
    std::mutex m_ReplyLock;  // guards m_Replies
    std::array<CTesMem, 2> m_Replies;
    rg_Korvel_MingLingJi::rg_KorvelWangYeFangWenLei m_Request;
    plat::Thread m_Thread;  // last: joined before the members above go
};

}  // namespace rg_Korvel_GongNengChuangKou
