// The UI thread's posted-message queue over Qt's event loop, the quit mark and pumping.
#include "platform/window/message_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/drop_files.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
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
    std::atomic<size_t> inputCount{0};  // of them, the user's input (IsUserInput)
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

// Holding pumps on the UI thread's stack, and whether one left Qt's input events waiting (Qt
// looks at them again only once its dispatcher is woken).
int inputHolds = 0;
bool systemInputWaiting = false;

class InputHoldScope {
public:
    explicit InputHoldScope(bool hold) : hold_(hold)
    {
        if (hold_)
            ++inputHolds;
    }
    ~InputHoldScope()
    {
        if (hold_)
            --inputHolds;
    }
    InputHoldScope(const InputHoldScope&) = delete;
    InputHoldScope& operator=(const InputHoldScope&) = delete;

private:
    bool hold_;
};

bool IsUserInput(UINT message)
{
    return (message >= WM_KEYDOWN && message <= 0x0109) ||      // the keyboard's messages
           (message >= WM_MOUSEMOVE && message <= 0x020E) ||     // the mouse's and the wheel's
           (message >= 0x00A0 && message <= 0x00AD) ||           // the mouse over a frame
           message == 0x02A1 || message == 0x02A3 ||             // hover and leave
           message == WM_DROPFILES || message == kHeldDropMessage || message == kHeldGeometryMessage;
}

void ReportHeldGeometry();

QEventLoop::ProcessEventsFlags SystemEventFlags(bool hold)
{
    if (hold) {
        systemInputWaiting = true;
        return QEventLoop::ExcludeUserInputEvents;
    }
    // Qt keeps the input it held aside until its dispatcher is woken again. A window's new size
    // goes first: the clicks Qt held were aimed at what the user saw after a resize.
    if (systemInputWaiting) {
        systemInputWaiting = false;
        ReportHeldGeometry();
        if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance())
            events->wakeUp();
    }
    return QEventLoop::AllEvents;
}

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

// Whether the queue holds a message that a pump holding the input (or not) would dispatch.
bool AnyDispatchable(bool holdInput)
{
    const PostedQueue& queue = Queue();
    const size_t count = queue.count.load(std::memory_order_relaxed);
    return holdInput ? count > queue.inputCount.load(std::memory_order_relaxed) : count > 0;
}

// Called with the queue's lock held; returns the message after the one removed.
std::deque<MSG>::iterator Remove(std::deque<MSG>::iterator it)
{
    PostedQueue& queue = Queue();
    if (IsUserInput(it->message))
        queue.inputCount.fetch_sub(1, std::memory_order_relaxed);
    queue.count.fetch_sub(1, std::memory_order_relaxed);
    return queue.messages.erase(it);
}

// The layer's own messages for input that waited while work held it. They stand for the system's
// input events, which GetMessage and PeekMessage dispatch themselves, so they are carried out
// there and never handed to a caller (whose DispatchMessage would pass them on as they stand).
bool IsHeldByLayer(UINT message)
{
    return message == kHeldDropMessage || message == kHeldGeometryMessage;
}

// Takes the held resizes out of the queue and reports them.
void ReportHeldGeometry()
{
    std::vector<HWND> windows;
    {
        PostedQueue& queue = Queue();
        std::lock_guard lock(queue.mutex);
        for (auto it = queue.messages.begin(); it != queue.messages.end();) {
            if (it->message != kHeldGeometryMessage) {
                ++it;
                continue;
            }
            windows.push_back(it->hwnd);
            it = Remove(it);
        }
    }
    // Every mark goes before any report, so that none stays set if a report throws.
    for (HWND handle : windows) {
        if (Window* window = Find(handle))
            window->geometryHeld = false;
    }
    for (HWND handle : windows) {
        if (Window* window = Find(handle))
            ReportGeometry(*window);
    }
}

// Takes the first matching message, for GetMessage and PeekMessage; one of the layer's own is
// always removed, as its taker carries it out.
bool Take(MSG* out, HWND window, UINT first, UINT last, bool remove, bool holdInput)
{
    PostedQueue& queue = Queue();
    if (!AnyDispatchable(holdInput))
        return false;
    std::lock_guard lock(queue.mutex);
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (!Matches(*it, window, first, last) || (holdInput && IsUserInput(it->message)))
            continue;
        *out = *it;
        if (remove || IsHeldByLayer(it->message))
            Remove(it);
        return true;
    }
    return false;
}

// Takes the first posted message that may be dispatched now, unless WM_QUIT comes first, which
// stays for the main loop. Held input stays where it is, in its order.
bool TakeUnlessQuit(MSG* out, bool* quitNext, bool holdInput)
{
    PostedQueue& queue = Queue();
    if (!AnyDispatchable(holdInput))
        return false;
    std::lock_guard lock(queue.mutex);
    for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
        if (it->message == WM_QUIT) {
            *quitNext = true;
            return false;
        }
        if (holdInput && IsUserInput(it->message))
            continue;
        *out = *it;
        Remove(it);
        return true;
    }
    return false;
}

// Dispatches posted messages until none is left or the quit mark or a WM_QUIT is next; returns
// true when it stopped for a quit.
bool DispatchPosted(bool holdInput)
{
    MSG message;
    bool quitNext = false;
    while (!quitMark.load() && TakeUnlessQuit(&message, &quitNext, holdInput))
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
            DispatchPosted(inputHolds > 0);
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

// Carries out the layer's own held messages (GetMessage and PeekMessage never hand them to a
// caller); false for any other message.
bool CarryOutHeldMessage(const MSG& message)
{
    if (message.message == kHeldGeometryMessage) {
        if (Window* window = Find(message.hwnd)) {
            window->geometryHeld = false;
            ReportGeometry(*window);
        }
        return true;
    }
    if (message.message == kHeldDropMessage) {
        MSG drop = message;
        drop.message = WM_DROPFILES;
        DeliverQueued(drop);
        DragFinish(reinterpret_cast<HDROP>(message.wParam));
        return true;
    }
    return false;
}

bool DeliverQueued(MSG& message, LRESULT* result)
{
    if (CarryOutHeldMessage(message))
        return true;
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
        for (const MSG& message : queue.messages) {
            if (message.message == kHeldDropMessage)
                DragFinish(reinterpret_cast<HDROP>(message.wParam));
        }
        queue.messages.clear();
        queue.count = 0;
        queue.inputCount = 0;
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
        if (IsUserInput(message))
            queue.inputCount.fetch_add(1, std::memory_order_relaxed);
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
        const bool hold = inputHolds > 0;
        if (Take(message, window, first, last, true, hold)) {
            if (IsHeldByLayer(message->message)) {
                DeliverQueued(*message);
                continue;
            }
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
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | SystemEventFlags(hold));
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
    const bool hold = inputHolds > 0;
    if (!quitMark.load() && !PaintInProgress::Any()) {
        QCoreApplication::processEvents(SystemEventFlags(hold));
        lastSystemPump = NowMicroseconds();
    } else if (PaintInProgress::Any()) {
        RunSentCalls();
    }
    for (;;) {
        if (quitMark.load() && QuitMatches(first, last)) {
            *message = QuitMessage();
            if (flags & PM_REMOVE)
                quitMark = false;
            return true;
        }
        if (!Take(message, window, first, last, (flags & PM_REMOVE) != 0, hold))
            return false;
        if (!IsHeldByLayer(message->message))
            return true;
        DeliverQueued(*message);
    }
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

int ProcessPendingMessages(PumpInput input)
{
    if (!IsUiThread())
        return 0;
    if (quitMark.load(std::memory_order_relaxed))
        return 1;
    const bool hold = input == PumpInput::Hold || inputHolds > 0;
    // Inside a paint Qt's events wait (they could ask for the paint in progress again): only
    // posted messages are dispatched.
    bool painting = PaintInProgress::Any();
    int64_t now = NowMicroseconds();
    if (!AnyDispatchable(hold) && (painting || now - lastSystemPump < kSystemPumpMicroseconds)) {
        if (painting)
            RunSentCalls();  // another thread's send is answered inside a paint too
        return 0;
    }
    // Whatever this pump dispatches runs inside the work that called it: a pump in there holds
    // the input as well.
    InputHoldScope holding(hold);
    PumpFrame frame;
    CollectDestroyed();
    if (!painting) {
        QCoreApplication::processEvents(SystemEventFlags(hold));
        lastSystemPump = NowMicroseconds();
    } else {
        RunSentCalls();  // their wake-ups wait with Qt's events
    }
    return DispatchPosted(hold) ? 1 : 0;
}

bool IsInputHeld()
{
    return IsUiThread() && inputHolds > 0;
}

}  // namespace plat
