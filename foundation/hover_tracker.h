// rg_KorvelYiRuYiChuShiJianLei: tells when the mouse comes onto a component and when it has left it.
#pragma once

#include <cstdint>

#include "base/event_slot.h"
#include "foundation/timer.h"

class CTesWinControl;

namespace rg_Korvel_MingLingJi {

// The owner reports every mouse move over each of its components (OnMouseMove, in the
// component's coordinates). A move inside a component that is not tracked fires the leave event
// for the component tracked so far, if any, and then the enter event. While a component is
// tracked, a hover timer watches the cursor every 50 ms and fires the leave event at the first
// tick that finds the cursor outside the component, even when no further move is reported.
// Equality holds only between a tracker and itself.
class rg_KorvelYiRuYiChuShiJianLei : public CTesObject, public CTesEventReceiver {
    TES_CLASS(rg_KorvelYiRuYiChuShiJianLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelYiRuYiChuShiJianLei")

    static constexpr int32_t kHoverInterval = 50;

    rg_KorvelYiRuYiChuShiJianLei();
    // A copy takes every state field, not the events; when the source tracks a component, the
    // copy watches it with a hover timer of its own.
    rg_KorvelYiRuYiChuShiJianLei(const rg_KorvelYiRuYiChuShiJianLei& other);
    rg_KorvelYiRuYiChuShiJianLei& operator=(const rg_KorvelYiRuYiChuShiJianLei& other);
    // Cuts the way to this tracker first (waiting for a handler call in progress on another
    // thread), then stops the hover timer.
    ~rg_KorvelYiRuYiChuShiJianLei() override;

    // A mouse move at (x, y) of the component. Returns 1 when it fired the enter event (or would
    // have, had it a handler), else 0.
    int32_t OnMouseMove(CTesWinControl* component, int32_t x, int32_t y);
    // The hover timer's tick: fires the leave event when the cursor has left the tracked
    // component. Ticks of other sources are ignored.
    int32_t OnHoverTimer(CTesObject* source);
    // True when (x, y) lies outside the component's window rectangle grown by the margins.
    bool IsOutside(int32_t x, int32_t y, const CTesWinControl& component) const;
    // Fires the leave event; the handler's result, 0 when unbound.
    int32_t FireLeave(CTesWinControl* component, CTesWinControl* sameComponent, int32_t extra);

    // Added to the component's height and width in the outside test.
    int32_t HeightMargin = 0;
    int32_t WidthMargin = 0;

    bool IsInside() const { return m_Inside != 0; }
    CTesWinControl* GetTrackedComponent() const { return m_Tracked; }
    const rg_KorvelShiZhongLei& GetHoverTimer() const { return m_HoverTimer; }

    // Both call the handler with (receiver, the tracker, pass-through integer, the component, the
    // component again, the extra value); results are ignored.
    using EnterLeaveEvent = CTesEventSlot<CTesWinControl*, CTesWinControl*, int32_t>;
    EnterLeaveEvent EventLeave;
    EnterLeaveEvent EventEnter;

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: point, cursor, the hover timer's form, the tracked component as a 64-bit
    // value, the extra value, the margins, the inside flag, left and top. A loaded tracker tracks
    // nothing: a component's address from a stream is not a component. A margin wider than any
    // screen is refused like a short form (-3).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // The reference taken when tracking started: the point in the component, then the cursor
    // on the screen (x, y each).
    struct Reference {
        int32_t pointX = 0;
        int32_t pointY = 0;
        int32_t cursorX = 0;
        int32_t cursorY = 0;
    };
    Reference GetReference() const { return {m_PointX, m_PointY, m_CursorX, m_CursorY}; }
    void SetReference(const Reference& reference)
    {
        m_PointX = reference.pointX;
        m_PointY = reference.pointY;
        m_CursorX = reference.cursorX;
        m_CursorY = reference.cursorY;
    }

private:
    // Stores the component's position, the point and the cursor as the reference of the watch.
    void TakeReference(CTesWinControl& component, int32_t x, int32_t y);
    // Stops watching and forgets the component; returns it.
    CTesWinControl* StopTracking();
    void CopyState(const rg_KorvelYiRuYiChuShiJianLei& other);

    int32_t m_Inside = 0;
    int32_t m_PointX = 0;
    int32_t m_PointY = 0;
    int32_t m_CursorX = 0;
    int32_t m_CursorY = 0;
    rg_KorvelShiZhongLei m_HoverTimer;
    CTesWinControl* m_Tracked = nullptr;
    int32_t m_Extra = 0;
    int32_t m_Left = 0;
    int32_t m_Top = 0;
};

}  // namespace rg_Korvel_MingLingJi
