// Event slots, the receiver bindings they call through, and the receiver base that owns a binding.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>

#include "base/ref_object.h"
#include "base/spin_word.h"

class CTesEventReceiver;

// The binding of one receiver object: shared data that the receiver holds one reference to and
// every slot bound to it one more. It counts the calls in progress through it, so that the
// receiver's destruction can wait until no handler of it runs on another thread and then cut
// the way to it. Created by CTesEventReceiver; slots only hold and release references.
class CTesEventObjectPointer : public CRefObject {
public:
    explicit CTesEventObjectPointer(CTesEventReceiver* receiver) : m_Receiver(receiver) {}

    // Marks the binding as closing, waits until no call through it is in progress on another
    // thread (calls in progress on this thread, further up its own stack, do not count), then
    // clears the receiver. Every later call finds no receiver. Closing twice does nothing.
    void Close();
    // True once closing has begun.
    bool IsClosed();

private:
    friend class CTesEventCall;

    std::mutex m_StateLock;             // guards the three fields below
    std::condition_variable m_Idle;     // signalled when a call leaves while closing
    int64_t m_Calls = 0;                // calls in progress, on every thread
    bool m_Closing = false;
    CTesEventReceiver* m_Receiver;      // null once closed
};

// One call through a binding, in progress on this thread for the object's lifetime. Entering
// counts the call in unless the receiver is gone or going; leaving counts it out and wakes a
// closing binding that waits. Lives on the stack of the firing thread; allocates nothing.
class CTesEventCall {
public:
    explicit CTesEventCall(CTesEventObjectPointer* binding);
    ~CTesEventCall();
    CTesEventCall(const CTesEventCall&) = delete;
    CTesEventCall& operator=(const CTesEventCall&) = delete;

    // The receiver to call; null when the call was refused (nothing is counted then).
    CTesEventReceiver* Receiver() const { return m_Receiver; }

private:
    friend class CTesEventObjectPointer;

    CTesEventObjectPointer* m_Binding;
    CTesEventReceiver* m_Receiver = nullptr;
    CTesEventCall* m_Outer = nullptr;  // the call below this one on the same thread
};

// Base of every object that handles events: it makes the object's binding when it is built
// (a copy gets a binding of its own) and closes it when it is destroyed. A receiver whose
// members its handlers use calls UnbindEvents() first in its own destructor, before those
// members go, because this base is destroyed after them; doing it again here is harmless.
class CTesEventReceiver {
public:
    CTesEventReceiver();
    CTesEventReceiver(const CTesEventReceiver&);
    // Assignment keeps the receiver's own binding.
    CTesEventReceiver& operator=(const CTesEventReceiver&) { return *this; }
    virtual ~CTesEventReceiver();

    // The binding slots store; null once unbound.
    CTesEventObjectPointer* GetEventPointer() const { return m_EventPointer; }

    // Cuts every slot's way to this receiver: waits for handler calls of it that run on other
    // threads, then detaches. Safe to call from inside one of its own handlers (that call is
    // not waited for) and more than once.
    void UnbindEvents();

private:
    CTesEventObjectPointer* m_EventPointer;
};

// The part of a slot that does not depend on the event's arguments.
class CTesEventSlotBase {
public:
    using AnyHandler = void (*)();

    CTesEventSlotBase() = default;
    // A copy is unbound; assignment keeps the target's own binding.
    CTesEventSlotBase(const CTesEventSlotBase&) {}
    CTesEventSlotBase& operator=(const CTesEventSlotBase&) { return *this; }
    ~CTesEventSlotBase() { ReleaseBinding(m_Binding); }

    bool IsBound();
    // Empties the slot; later firings call nothing.
    void Unbind();

    // A reference to the binding, taken by AcquireReceiver and released with the object.
    class Target {
    public:
        Target() = default;
        Target(AnyHandler handler, int32_t passThrough, CTesEventObjectPointer* binding)
            : handler(handler), passThrough(passThrough), binding(binding)
        {
        }
        Target(Target&& other) noexcept
            : handler(other.handler), passThrough(other.passThrough), binding(std::exchange(other.binding, nullptr))
        {
        }
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;
        ~Target() { ReleaseBinding(binding); }

        AnyHandler handler = nullptr;
        int32_t passThrough = 0;
        CTesEventObjectPointer* binding = nullptr;
    };

    // The first half of firing: under the spin word, copies the handler and the pass-through
    // integer and takes a reference to the binding (none when the slot is unbound).
    Target AcquireReceiver();

protected:
    // Stores the handler and the receiver's binding (or empties the slot when the receiver has
    // no binding any more). The pass-through integer becomes 0.
    void BindAny(CTesEventReceiver& receiver, AnyHandler handler);

private:
    static void ReleaseBinding(CTesEventObjectPointer* binding)
    {
        if (binding)
            binding->Release();
    }

    SpinWord m_Spin;                              // guards the three fields below
    AnyHandler m_Handler = nullptr;
    CTesEventObjectPointer* m_Binding = nullptr;  // one reference held while bound
    int32_t m_PassThrough = 0;
};

// One event of a source object: binds to one handler of one receiver and fires it. A handler
// gets the receiver, the source, the pass-through integer and the event's arguments, and
// returns an integer whose meaning the event defines. Binding and firing allocate nothing; an
// unbound event costs one acquire and release of the spin word and yields the default result.
template <class... Args>
class CTesEventSlot : public CTesEventSlotBase {
public:
    using Handler = int32_t (*)(CTesEventReceiver* receiver, CTesObject* source, int32_t passThrough, Args... args);

    void Bind(CTesEventReceiver& receiver, Handler handler)
    {
        BindAny(receiver, reinterpret_cast<AnyHandler>(handler));
    }

    // Binds a member function of the receiver's class, taking (source, the event's arguments)
    // and returning int32_t (or void, which counts as 0):
    //     button.EventClick.Bind<&MainWindow::OnClick>(*this);
    template <auto Member, class Receiver>
    void Bind(Receiver& receiver)
    {
        static_assert(std::is_base_of_v<CTesEventReceiver, Receiver>, "the receiver must be a CTesEventReceiver");
        Handler thunk = [](CTesEventReceiver* target, CTesObject* source, int32_t, Args... args) -> int32_t {
            auto* self = static_cast<Receiver*>(target);
            if constexpr (std::is_void_v<decltype((self->*Member)(source, args...))>) {
                (self->*Member)(source, args...);
                return 0;
            } else {
                return static_cast<int32_t>((self->*Member)(source, args...));
            }
        };
        Bind(receiver, thunk);
    }

    // Calls the handler when the slot is bound and its receiver still there; otherwise returns
    // `defaultResult`. The slot itself is not touched after the handler returns, so a handler
    // may destroy the source.
    int32_t Fire(CTesObject* source, int32_t defaultResult, Args... args)
    {
        Target target = AcquireReceiver();
        if (!target.binding)
            return defaultResult;
        CTesEventCall call(target.binding);
        if (!call.Receiver())
            return defaultResult;
        return reinterpret_cast<Handler>(target.handler)(call.Receiver(), source, target.passThrough, args...);
    }
};
