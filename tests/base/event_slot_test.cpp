/*
 * Tests event slots. They cover binding member and free handlers, firing with a default result,
 * counting bindings, and copies that do not carry bindings over. They also check that a receiver's
 * destruction or unbinding cuts off calls, including from inside its own handler and while other
 * threads fire. Each receiver hands out a counted binding object through GetEventPointer, and a
 * bound slot holds one reference to it. After the receiver goes, Fire returns the default it was
 * given. The threaded tests rely on UnbindEvents returning only once calls already in progress
 * have left.
 */
#include "base/event_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A source with two events: a click with a position, and a bare notification.
class Source : public CTesObject {
public:
    // Handlers bound here take two int32_t arguments after the source and return int32_t.
    CTesEventSlot<int32_t, int32_t> EventClick;
    CTesEventSlot<> EventNotify;
};

class Receiver : public CTesObject, public CTesEventReceiver {
public:
    int32_t OnClick(CTesObject* source, int32_t x, int32_t y)
    {
        lastSource = source;
        lastX = x;
        lastY = y;
        ++calls;
        return answer;
    }
    void OnNotify(CTesObject*) { ++calls; }

    CTesObject* lastSource = nullptr;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int calls = 0;
    // OnClick returns this value, so a test can tell which receiver answered.
    int32_t answer = 7;
};

// This is the free-handler form: the receiver, the source, a pass-through value, then the event
// arguments. Bind(receiver, FreeHandler) passes 0, so lastX ends up equal to x.
int32_t FreeHandler(CTesEventReceiver* receiver, CTesObject*, int32_t passThrough, int32_t x, int32_t y)
{
    auto* self = static_cast<Receiver*>(receiver);
    self->lastX = x + passThrough;
    self->lastY = y;
    ++self->calls;
    return 99;
}

TEST(EventSlot, UnboundGivesTheDefault)
{
    Source source;
    EXPECT_FALSE(source.EventClick.IsBound());
    // With no handler, Fire returns its second argument, the default: -5 here.
    EXPECT_EQ(source.EventClick.Fire(&source, -5, 1, 2), -5);
    EXPECT_EQ(source.EventNotify.Fire(&source, 0), 0);
}

TEST(EventSlot, MemberHandlerGetsSourceAndArguments)
{
    Source source;
    Receiver receiver;
    source.EventClick.Bind<&Receiver::OnClick>(receiver);
    source.EventNotify.Bind<&Receiver::OnNotify>(receiver);
    EXPECT_TRUE(source.EventClick.IsBound());
    EXPECT_EQ(source.EventClick.Fire(&source, 0, 10, -20), 7);
    EXPECT_EQ(receiver.lastSource, &source);
    EXPECT_EQ(receiver.lastX, 10);
    EXPECT_EQ(receiver.lastY, -20);
    EXPECT_EQ(source.EventNotify.Fire(&source, 5), 0);  // a void handler counts as 0
    EXPECT_EQ(receiver.calls, 2);
}

TEST(EventSlot, FreeHandlerGetsPassThroughZero)
{
    Source source;
    Receiver receiver;
    source.EventClick.Bind(receiver, FreeHandler);
    EXPECT_EQ(source.EventClick.Fire(&source, 0, 3, 4), 99);
    EXPECT_EQ(receiver.lastX, 3);
    EXPECT_EQ(receiver.lastY, 4);
}

TEST(EventSlot, BindingsAreCountedAndRebindingReleasesThePrevious)
{
    Source first;
    Source second;
    Receiver a;
    Receiver b;
    CTesEventObjectPointer* bindingA = a.GetEventPointer();
    EXPECT_EQ(bindingA->GetCount(), 1);
    first.EventClick.Bind<&Receiver::OnClick>(a);
    // The count starts at 1, the receiver's own reference. Each distinct slot bound to it adds
    // one, and binding the same slot again adds none: 1 + 2 = 3.
    first.EventClick.Bind<&Receiver::OnClick>(a);  // the same binding is not counted twice
    second.EventClick.Bind<&Receiver::OnClick>(a);
    EXPECT_EQ(bindingA->GetCount(), 3);
    // Rebinding first to b releases its reference on a (3 → 2) and takes one on b (1 → 2).
    first.EventClick.Bind<&Receiver::OnClick>(b);
    EXPECT_EQ(bindingA->GetCount(), 2);
    EXPECT_EQ(b.GetEventPointer()->GetCount(), 2);
    first.EventClick.Fire(&first, 0, 1, 1);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    second.EventClick.Unbind();
    EXPECT_EQ(bindingA->GetCount(), 1);
    EXPECT_FALSE(second.EventClick.IsBound());
}

TEST(EventSlot, CopiesOfSlotsAreUnboundAndCopiedReceiversHaveTheirOwnBinding)
{
    Source source;
    Receiver receiver;
    source.EventClick.Bind<&Receiver::OnClick>(receiver);
    // Copying or assigning a Source leaves the new slots unbound.
    Source copy(source);
    EXPECT_FALSE(copy.EventClick.IsBound());
    Source assigned;
    assigned = source;
    EXPECT_FALSE(assigned.EventClick.IsBound());

    // A copied receiver gets a binding object of its own, so slots bound to the original never
    // call it.
    Receiver other(receiver);
    EXPECT_NE(other.GetEventPointer(), receiver.GetEventPointer());
    copy.EventClick.Bind<&Receiver::OnClick>(other);
    copy.EventClick.Fire(&copy, 0, 1, 1);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(receiver.calls, 0);
}

TEST(EventSlot, AfterTheReceiverIsDestroyedNothingIsCalled)
{
    Source source;
    auto receiver = std::make_unique<Receiver>();
    source.EventClick.Bind<&Receiver::OnClick>(*receiver);
    CTesEventObjectPointer* binding = receiver->GetEventPointer();
    // The extra reference keeps the binding object alive after the receiver is gone, so it can
    // still be inspected. It is released at the end.
    binding->AddRef();  // watch the binding outlive the receiver
    receiver.reset();
    // Destroying the receiver closes the binding. Fire then skips the call and returns the default
    // 12.
    EXPECT_TRUE(binding->IsClosed());
    EXPECT_EQ(source.EventClick.Fire(&source, 12, 1, 1), 12);
    EXPECT_EQ(binding->GetCount(), 2);  // the slot keeps its reference until rebound
    source.EventClick.Unbind();
    EXPECT_EQ(binding->GetCount(), 1);
    binding->Release();
}

// A receiver that destroys itself from inside its own handler, then is fired again.
class SelfDestroyer : public CTesObject, public CTesEventReceiver {
public:
    explicit SelfDestroyer(std::unique_ptr<SelfDestroyer>* owner) : owner(owner) {}
    int32_t OnNotify(CTesObject*)
    {
        owner->reset();  // must not wait for this very call
        return 3;
    }
    std::unique_ptr<SelfDestroyer>* owner;
};

TEST(EventSlot, ReceiverDestroyedInsideItsOwnHandlerDoesNotBlock)
{
    Source source;
    // owner is set after construction because the handler resets the very unique_ptr that holds
    // this object.
    auto holder = std::make_unique<SelfDestroyer>(nullptr);
    holder->owner = &holder;
    source.EventNotify.Bind<&SelfDestroyer::OnNotify>(*holder);
    EXPECT_EQ(source.EventNotify.Fire(&source, 0), 3);
    EXPECT_EQ(holder, nullptr);
    // Firing after the receiver destroyed itself returns the default -1.
    EXPECT_EQ(source.EventNotify.Fire(&source, -1), -1);
}

// A receiver whose handler runs on another thread for a while.
class SlowReceiver : public CTesObject, public CTesEventReceiver {
public:
    // Unbinding at the start of destruction waits, as the test below shows, for a handler running
    // on another thread before the flags are destroyed.
    ~SlowReceiver() override { UnbindEvents(); }
    void OnNotify(CTesObject*)
    {
        entered = true;
        std::this_thread::sleep_for(50ms);
        finished = true;
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
};

TEST(EventSlot, DestructionWaitsForACallInProgressOnAnotherThread)
{
    Source source;
    auto receiver = std::make_unique<SlowReceiver>();
    SlowReceiver* raw = receiver.get();
    source.EventNotify.Bind<&SlowReceiver::OnNotify>(*receiver);
    std::atomic<bool> seenFinished{false};
    std::thread firing([&] { source.EventNotify.Fire(&source, 0); });
    // Spin until the handler is inside, so UnbindEvents meets a call in progress.
    while (!raw->entered)
        std::this_thread::yield();
    // The handler is running; UnbindEvents must not return before it has left.
    raw->UnbindEvents();
    // Read right after UnbindEvents returns, finished must already be true, which proves the 50 ms
    // handler had completed.
    seenFinished = raw->finished.load();
    receiver.reset();
    firing.join();
    EXPECT_TRUE(seenFinished);
}

// Many threads fire while the receiver goes away: every call either ran completely before the
// unbinding returned or never ran.
class CountingReceiver : public CTesObject, public CTesEventReceiver {
public:
    ~CountingReceiver() override { UnbindEvents(); }
    void OnNotify(CTesObject*)
    {
        inside.fetch_add(1);
        calls.fetch_add(1);
        inside.fetch_sub(1);
    }
    std::atomic<int> inside{0};
    std::atomic<int> calls{0};
};

TEST(EventSlot, FiringFromManyThreadsWhileTheReceiverGoes)
{
    Source source;
    auto receiver = std::make_unique<CountingReceiver>();
    source.EventNotify.Bind<&CountingReceiver::OnNotify>(*receiver);
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            started.fetch_add(1);
            while (!stop)
                source.EventNotify.Fire(&source, 0);
        });
    }
    // Wait until all 4 threads have started and 1000 calls have run, so the unbinding happens
    // while firing is busy.
    while (started < 4 || receiver->calls < 1000)
        std::this_thread::yield();
    receiver->UnbindEvents();
    // Once UnbindEvents returns, no handler is inside. The count then stays the same over a 5 ms
    // wait, so no later call got through.
    EXPECT_EQ(receiver->inside.load(), 0);
    int callsAtUnbind = receiver->calls.load();
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(receiver->calls.load(), callsAtUnbind);
    receiver.reset();
    // stop is set only after the receiver is destroyed, so the threads keep firing at a closed
    // binding and must get the default without reaching the receiver.
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
}

TEST(EventSlot, RebindingWhileAnotherThreadFires)
{
    Source source;
    Receiver a;
    Receiver b;
    a.answer = 1;
    b.answer = 2;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread firing([&] {
        while (!stop) {
            int32_t result = source.EventClick.Fire(&source, 0, 0, 0);
            // 1 or 2 come from a or b, and 0 is the default. Any other value counts as wrong.
            if (result != 0 && result != 1 && result != 2)
                ++wrong;
        }
    });
    // 20000 alternating binds race against the firing thread.
    for (int i = 0; i < 20000; ++i) {
        if (i % 2)
            source.EventClick.Bind<&Receiver::OnClick>(a);
        else
            source.EventClick.Bind<&Receiver::OnClick>(b);
    }
    stop = true;
    firing.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
