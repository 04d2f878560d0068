// The UI thread's posted-message queue over Qt's event loop, the quit mark and pumping.
#include "platform/window/message_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/paint_in_progress.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {

// Which timer procedure a running timer calls (timers.cpp); a WM_TIMER naming another one is
// not trusted with a call.
TIMERPROC TimerProcedureFor(HWND window, uintptr_t id);

namespace {

const auto kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x2A1);

// How often pumping looks at the system's events when nothing was posted: often enough that
// input, timers and painting keep flowing, rarely enough that a loop may pump for every line.
constexpr int64_t kSystemPumpMicroseconds = 1000;

// A call that another thread sends to the UI thread and waits for. `finished` turns true once it
// has run, or when the queue stops before it ran.
struct SentCall {
    const std::function<void()>* function = nullptr;
    bool finished = false;
};

// Posting and sending take the same lock, under which the dispatcher is also started and stopped.
struct PostedQueue {
    std::mutex mutex;
    std::deque<MSG> messages;
    std::atomic<size_t> count{0};
    std::atomic<bool> wakePending{false};
    std::deque<SentCall*> sent;
    std::condition_variable sentFinished;
};

PostedQueue& Queue()
{
    static PostedQueue* queue = new PostedQueue;
    return *queue;
}

std::atomic<bool> quitMark{false};
std::atomic<int> quitCode{0};
PreTranslateHook preTranslate = nullptr;
std::atomic<QObject*> dispatcher{nullptr};
int64_t lastSystemPump = 0;

// Pumping frames of the layer on the UI thread. Posted messages are taken by the innermost one;
// when Qt runs a loop of its own inside (a message box), the wake-up dispatches them instead.
int pumpDepth = 0;
int pumpLoopLevel = -1;

int64_t NowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Called with the queue's lock held, so that StopMessageLoop cannot delete the target meanwhile.
void RequestWakeLocked()
{
    QObject* target = dispatcher.load();
    if (target && !Queue().wakePending.exchange(true))
        QCoreApplication::postEvent(target, new QEvent(kWakeEvent));
}

void RequestWake()
{
    std::lock_guard lock(Queue().mutex);
    RequestWakeLocked();
}

// Runs the calls other threads are waiting for, oldest first, and tells each caller when its
// call has run (also when it threw).
void RunSentCalls()
{
    PostedQueue& queue = Queue();
    for (;;) {
        SentCall* call = nullptr;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.sent.empty())
                return;
            call = queue.sent.front();
            queue.sent.pop_front();
        }
        struct Finish {
            SentCall* call;
            ~Finish()
            {
                {
                    std::lock_guard lock(Queue().mutex);
                    call->finished = true;
                }
                Queue().sentFinished.notify_all();
            }
        } finish{call};
        (*call->function)();
    }
}

bool Matches(const MSG& message, HWND window, UINT first, UINT last)
{
    if (window && message.hwnd != window)
        return false;
    if (first == 0 && last == 0)
        return true;
    return message.message >= first && message.message <= last;
}

bool Take(MSG* out, HWND window, UINT first, UINT last, bool remove)
{
    PostedQueue& queue = Queue();
    if (queue.count.load(std::memory_order_relaxed) == 0)
        return false;
    std::lock_guard lock(queue.mutex);
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!Matches(*it, window, first, last))
            continue;
        *out = *it;
        if (remove) {
            queue.messages.erase(it);
            queue.count.fetch_sub(1, std::memory_order_relaxed);
        }
        return true;
    }
    return false;
}

// Takes the first posted message unless it is WM_QUIT, which stays for the main loop.
bool TakeUnlessQuit(MSG* out, bool* quitNext)
{
    PostedQueue& queue = Queue();
    if (queue.count.load(std::memory_order_relaxed) == 0)
        return false;
    std::lock_guard lock(queue.mutex);
    if (queue.messages.empty())
        return false;
    if (queue.messages.front().message == WM_QUIT) {
        *quitNext = true;
        return false;
    }
    *out = queue.messages.front();
    queue.messages.pop_front();
    queue.count.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

// Dispatches posted messages until none is left or the quit mark or a WM_QUIT is next; returns
// true when it stopped for a quit.
bool DispatchPosted()
{
    MSG message;
    bool quitNext = false;
    while (!quitMark.load() && TakeUnlessQuit(&message, &quitNext))
        DeliverQueued(message);
    return quitNext || quitMark.load();
}

class PumpFrame {
public:
    PumpFrame() : depth_(pumpDepth), level_(pumpLoopLevel)
    {
        ++pumpDepth;
        pumpLoopLevel = QThread::currentThread()->loopLevel();
    }
    ~PumpFrame()
    {
        pumpDepth = depth_;
        pumpLoopLevel = level_;
        if (Queue().count.load() > 0)
            RequestWake();
    }

private:
    int depth_;
    int level_;
};

class Dispatcher : public QObject {
protected:
    bool event(QEvent* event) override
    {
        // A wake-up is made on the posting thread under the queue's lock. Qt's queue hands it
        // over safely, but with locks of its own that the thread sanitizer cannot see; taking
        // the queue's lock orders the making before the reading in plain sight.
        { std::lock_guard lock(Queue().mutex); }
        if (event->type() != kWakeEvent)
            return QObject::event(event);
        Queue().wakePending = false;
        CollectDestroyed();
        RunSentCalls();
        bool pumpInCharge = pumpDepth > 0 && QThread::currentThread()->loopLevel() == pumpLoopLevel;
        if (!pumpInCharge)
            DispatchPosted();
        return true;
    }
};

bool QuitMatches(UINT first, UINT last)
{
    return (first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last);
}

MSG QuitMessage()
{
    MSG message;
    message.message = WM_QUIT;
    message.wParam = static_cast<WPARAM>(quitCode.load());
    return message;
}

}  // namespace

bool DeliverQueued(MSG& message, LRESULT* result)
{
    if (message.time == 0)
        message.time = GetTickCount();
    if (preTranslate && preTranslate(message))
        return false;
    TranslateMessage(message);
    LRESULT value = DispatchMessage(message);
    if (result)
        *result = value;
    return true;
}

void RunOnUiThreadAndWait(const std::function<void()>& function)
{
    PostedQueue& queue = Queue();
    SentCall call;
    call.function = &function;
    std::unique_lock lock(queue.mutex);
    if (!dispatcher.load())
        return;  // the queue has stopped (or not started)
    queue.sent.push_back(&call);
    RequestWakeLocked();
    queue.sentFinished.wait(lock, [&call] { return call.finished; });
}

void StartMessageLoop()
{
    std::lock_guard lock(Queue().mutex);
    dispatcher = new Dispatcher;
}

void StopMessageLoop()
{
    // Other threads post and send under the queue's lock: once it is released here, none of them
    // can reach the dispatcher any more or leave a message behind. Calls still waiting are
    // cancelled, so that their callers return.
    QObject* stopped = nullptr;
    PostedQueue& queue = Queue();
    {
        std::lock_guard lock(queue.mutex);
        stopped = dispatcher.exchange(nullptr);
        queue.messages.clear();
        queue.count = 0;
        queue.wakePending = false;
        for (SentCall* call : queue.sent)
            call->finished = true;
        queue.sent.clear();
    }
    queue.sentFinished.notify_all();
    delete stopped;
}

}  // namespace detail

using namespace detail;

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !IsLive(window))
        return false;
    MSG posted;
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    posted.time = GetTickCount();
    {
        PostedQueue& queue = Queue();
        std::lock_guard lock(queue.mutex);
        if (!dispatcher.load())
            return false;  // the queue has stopped (or not started)
        queue.messages.push_back(posted);
        queue.count.fetch_add(1, std::memory_order_relaxed);
        RequestWakeLocked();
    }
    return true;
}

void PostQuitMessage(int exitCode)
{
    quitCode = exitCode;
    quitMark = true;
    RequestWake();
}

bool IsQuitPending()
{
    return quitMark.load();
}

int GetMessage(MSG* message, HWND window, UINT first, UINT last)
{
    if (!IsUiThread() || !message)
        return -1;
    PumpFrame frame;
    for (;;) {
        CollectDestroyed();
        if (quitMark.load() && QuitMatches(first, last)) {
            *message = QuitMessage();
            quitMark = false;
            return 0;
        }
        if (Take(message, window, first, last, true)) {
            if (message->message == WM_QUIT)
                return 0;
            return 1;
        }
        // Inside a paint Qt's events wait (they could ask for the paint in progress again), and
        // with them the wake-ups of posting: only a message posted by another thread can end the
        // wait, and the queue is looked at again every millisecond for it. Other threads' sends
        // are answered meanwhile, as their senders may be what the wait is for.
        if (PaintInProgress::Any()) {
            RunSentCalls();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        lastSystemPump = NowMicroseconds();
    }
}

bool PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags)
{
    if (!IsUiThread() || !message)
        return false;
    PumpFrame frame;
    CollectDestroyed();
    // The quit mark is answered before anything else is dispatched; inside a paint only posted
    // messages are.
    if (!quitMark.load() && !PaintInProgress::Any()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lastSystemPump = NowMicroseconds();
    } else if (PaintInProgress::Any()) {
        RunSentCalls();
    }
    if (quitMark.load() && QuitMatches(first, last)) {
        *message = QuitMessage();
        if (flags & PM_REMOVE)
            quitMark = false;
        return true;
    }
    return Take(message, window, first, last, (flags & PM_REMOVE) != 0);
}

bool TranslateMessage(const MSG& message)
{
    return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

LRESULT DispatchMessage(const MSG& message)
{
    if (message.message == WM_TIMER && message.lParam) {
        auto procedure = reinterpret_cast<TIMERPROC>(message.lParam);
        if (procedure != TimerProcedureFor(message.hwnd, message.wParam))
            return 0;
        ProcedureCallScope call(Find(message.hwnd));
        procedure(message.hwnd, WM_TIMER, message.wParam, GetTickCount());
        return 0;
    }
    if (!message.hwnd)
        return 0;
    return Send(message.hwnd, message.message, message.wParam, message.lParam);
}

void SetPreTranslateHook(PreTranslateHook hook)
{
    preTranslate = hook;
}

int ProcessPendingMessages()
{
    if (!IsUiThread())
        return 0;
    if (quitMark.load(std::memory_order_relaxed))
        return 1;
    // Inside a paint Qt's events wait (they could ask for the paint in progress again): only
    // posted messages are dispatched.
    bool painting = PaintInProgress::Any();
    int64_t now = NowMicroseconds();
    if (Queue().count.load(std::memory_order_relaxed) == 0 &&
        (painting || now - lastSystemPump < kSystemPumpMicroseconds)) {
        if (painting)
            RunSentCalls();  // another thread's send is answered inside a paint too
        return 0;
    }
    PumpFrame frame;
    CollectDestroyed();
    if (!painting) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lastSystemPump = NowMicroseconds();
    } else {
        RunSentCalls();  // their wake-ups wait with Qt's events
    }
    return DispatchPosted() ? 1 : 0;
}

}  // namespace plat
