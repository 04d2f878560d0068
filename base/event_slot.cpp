/*
 * Lets event slots call a receiver's handlers while the receiver may be destroyed on any thread. A
 * slot holds a reference to the receiver's binding, and firing takes a further one. A
 * CTesEventCall then counts itself in on the binding and links into this thread's chain.
 * Destroying the receiver closes the binding, which waits until only calls in its own thread's
 * chain remain and then clears the receiver.
 */
#include "base/event_slot.h"

namespace {

// The calls through bindings in progress on this thread, innermost first. Closing a binding
// counts its own entries here, so that a receiver destroyed from inside one of its handlers
// does not wait for itself.
thread_local CTesEventCall* t_innermostCall = nullptr;

}  // namespace

// --- binding -------------------------------------------------------------------------------

void CTesEventObjectPointer::Close()
{
    std::unique_lock lock(m_StateLock);
    if (m_Closing)
        return;
    m_Closing = true;
    int64_t own = 0;
    for (CTesEventCall* call = t_innermostCall; call; call = call->m_Outer) {
        if (call->m_Binding == this && call->m_Receiver)
            ++own;
    }
    // For example, a handler on this thread destroys its receiver while another thread is inside a
    // handler of it, so m_Calls is 2 and own is 1; the wait ends when the other call leaves.
    m_Idle.wait(lock, [&] { return m_Calls <= own; });
    m_Receiver = nullptr;
}

bool CTesEventObjectPointer::IsClosed()
{
    std::lock_guard lock(m_StateLock);
    return m_Closing;
}

CTesEventCall::CTesEventCall(CTesEventObjectPointer* binding) : m_Binding(binding)
{
    std::lock_guard lock(binding->m_StateLock);
    if (binding->m_Closing || !binding->m_Receiver)
        return;
    ++binding->m_Calls;
    m_Receiver = binding->m_Receiver;
    // Only counted calls join the chain, so Close never counts a refused call as its own.
    m_Outer = t_innermostCall;
    t_innermostCall = this;
}

CTesEventCall::~CTesEventCall()
{
    if (!m_Receiver)
        return;
    t_innermostCall = m_Outer;
    std::lock_guard lock(m_Binding->m_StateLock);
    --m_Binding->m_Calls;
    // A waiter can exist only while closing, so calls leaving at other times skip the signal.
    if (m_Binding->m_Closing)
        m_Binding->m_Idle.notify_all();
}

// --- receiver ------------------------------------------------------------------------------

CTesEventReceiver::CTesEventReceiver() : m_EventPointer(new CTesEventObjectPointer(this)) {}

CTesEventReceiver::CTesEventReceiver(const CTesEventReceiver&) : m_EventPointer(new CTesEventObjectPointer(this)) {}

CTesEventReceiver::~CTesEventReceiver()
{
    UnbindEvents();
}

void CTesEventReceiver::UnbindEvents()
{
    CTesEventObjectPointer* binding = m_EventPointer;
    if (!binding)
        return;
    binding->Close();
    m_EventPointer = nullptr;
    binding->Release();
}

// --- slot ----------------------------------------------------------------------------------

bool CTesEventSlotBase::IsBound()
{
    std::lock_guard lock(m_Spin);
    return m_Binding != nullptr;
}

void CTesEventSlotBase::Unbind()
{
    CTesEventObjectPointer* previous;
    {
        std::lock_guard lock(m_Spin);
        previous = std::exchange(m_Binding, nullptr);
        m_Handler = nullptr;
        m_PassThrough = 0;
    }
    ReleaseBinding(previous);
}

void CTesEventSlotBase::BindAny(CTesEventReceiver& receiver, AnyHandler handler)
{
    CTesEventObjectPointer* binding = receiver.GetEventPointer();
    CTesEventObjectPointer* previous = nullptr;
    {
        std::lock_guard lock(m_Spin);
        m_PassThrough = 0;
        if (binding) {
            m_Handler = handler;
            // Rebinding to the same receiver keeps the one reference already held instead of
            // taking a second.
            if (m_Binding != binding) {
                binding->AddRef();
                previous = std::exchange(m_Binding, binding);
            }
        } else {
            m_Handler = nullptr;
            previous = std::exchange(m_Binding, nullptr);
        }
    }
    // The previous binding's last reference may go here, outside the spin word.
    ReleaseBinding(previous);
}

CTesEventSlotBase::Target CTesEventSlotBase::AcquireReceiver()
{
    std::lock_guard lock(m_Spin);
    if (!m_Binding)
        return Target();
    // The reference is taken under the spin word, so a concurrent Unbind cannot free the binding
    // before Target holds it.
    m_Binding->AddRef();
    return Target(m_Handler, m_PassThrough, m_Binding);
}
