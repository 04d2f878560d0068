/*
 * Follows the mouse onto and off one component at a time. OnMouseMove, fed by the owner, switches
 * tracking to a component the cursor has entered: it fires leave for the old component and then
 * enter for the new one, and records a reference made of the component's position, the point
 * inside it and the screen cursor. While a component is tracked, the hover timer ticks into
 * OnHoverTimer, which maps the current screen cursor back into component coordinates through that
 * reference and fires leave once the point falls outside. StopTracking clears the tracked
 * component and the inside flag and stops the timer.
 */
#include "foundation/hover_tracker.h"

#include "base/stream.h"
#include "base/stream_transfer.h"
#include "base/win_control.h"
#include "platform/window/input.h"

namespace rg_Korvel_MingLingJi {

rg_KorvelYiRuYiChuShiJianLei::rg_KorvelYiRuYiChuShiJianLei()
{
    m_HoverTimer.EventTick.Bind<&rg_KorvelYiRuYiChuShiJianLei::OnHoverTimer>(*this);
}

rg_KorvelYiRuYiChuShiJianLei::rg_KorvelYiRuYiChuShiJianLei(const rg_KorvelYiRuYiChuShiJianLei& other)
    : CTesObject(other), CTesEventReceiver(other)
{
    // The member timer is default-constructed here, not copied, so it needs the same binding as a
    // fresh tracker before CopyState sets its interval.
    m_HoverTimer.EventTick.Bind<&rg_KorvelYiRuYiChuShiJianLei::OnHoverTimer>(*this);
    CopyState(other);
}

rg_KorvelYiRuYiChuShiJianLei& rg_KorvelYiRuYiChuShiJianLei::operator=(const rg_KorvelYiRuYiChuShiJianLei& other)
{
    if (this != &other) {
        CTesObject::operator=(other);
        // CopyState starts or stops this tracker's own timer to match the copied tracked
        // component.
        CopyState(other);
    }
    return *this;
}

void rg_KorvelYiRuYiChuShiJianLei::CopyState(const rg_KorvelYiRuYiChuShiJianLei& other)
{
    HeightMargin = other.HeightMargin;
    WidthMargin = other.WidthMargin;
    m_Inside = other.m_Inside;
    m_PointX = other.m_PointX;
    m_PointY = other.m_PointY;
    m_CursorX = other.m_CursorX;
    m_CursorY = other.m_CursorY;
    m_Tracked = other.m_Tracked;
    m_Extra = other.m_Extra;
    m_Left = other.m_Left;
    m_Top = other.m_Top;
    // The source's system timer stays the source's; a tracked component gets a watch of our own.
    m_HoverTimer.SetInterval(m_Tracked ? kHoverInterval : 0);
}

rg_KorvelYiRuYiChuShiJianLei::~rg_KorvelYiRuYiChuShiJianLei()
{
    UnbindEvents();
    m_HoverTimer.SetInterval(0);
}

void rg_KorvelYiRuYiChuShiJianLei::TakeReference(CTesWinControl& component, int32_t x, int32_t y)
{
    // Left and top let OnMouseMove notice when the component has moved; the point and cursor pair
    // lets OnHoverTimer turn a later screen cursor into component coordinates.
    m_Left = component.GetLeft();
    m_Top = component.GetTop();
    m_PointX = x;
    m_PointY = y;
    plat::POINT cursor;
    plat::GetCursorPos(&cursor);
    m_CursorX = cursor.x;
    m_CursorY = cursor.y;
}

CTesWinControl* rg_KorvelYiRuYiChuShiJianLei::StopTracking()
{
    // The timer stops before m_Tracked is cleared; m_Extra is left as it is, and callers pass it
    // to FireLeave after this.
    m_HoverTimer.SetInterval(0);
    CTesWinControl* component = m_Tracked;
    m_Tracked = nullptr;
    m_Inside = 0;
    return component;
}

int32_t rg_KorvelYiRuYiChuShiJianLei::OnMouseMove(CTesWinControl* component, int32_t x, int32_t y)
{
    // A null component changes nothing and reports no enter.
    if (!component)
        return 0;
    if (m_Tracked == component) {
        // The reference point follows a component that moved; other moves change nothing.
        if (component->GetLeft() != m_Left || component->GetTop() != m_Top)
            TakeReference(*component, x, y);
        return 0;
    }
    // A move outside an untracked component leaves the current tracking alone; the test includes
    // the margins, so a negative margin shrinks the area.
    if (IsOutside(x, y, *component))
        return 0;
    m_HoverTimer.SetInterval(0);
    if (m_Tracked) {
        CTesWinControl* old = StopTracking();
        // Leave for the old component always fires before enter for the new one.
        FireLeave(old, old, m_Extra);
    }
    m_Tracked = component;
    TakeReference(*component, x, y);
    // The extra value starts at 0 for each new component, and the leave event later carries it.
    m_Extra = 0;
    m_HoverTimer.SetInterval(kHoverInterval);
    m_Inside = 1;
    EventEnter.Fire(this, 0, component, component, 0);
    return 1;
}

int32_t rg_KorvelYiRuYiChuShiJianLei::OnHoverTimer(CTesObject* source)
{
    if (source != &m_HoverTimer)
        return 0;
    // With nothing tracked the timer has no work, so it is stopped.
    if (!m_Tracked) {
        m_HoverTimer.SetInterval(0);
        return 0;
    }
    plat::POINT cursor;
    plat::GetCursorPos(&cursor);
    // Example: point (10, 5) taken at cursor (300, 200); a cursor at (350, 180) gives (60, -15),
    // which is outside because y < 0.
    int32_t x = m_PointX + cursor.x - m_CursorX;
    int32_t y = m_PointY + cursor.y - m_CursorY;
    if (!IsOutside(x, y, *m_Tracked))
        return 0;
    CTesWinControl* component = StopTracking();
    FireLeave(component, component, m_Extra);
    return 0;
}

bool rg_KorvelYiRuYiChuShiJianLei::IsOutside(int32_t x, int32_t y, const CTesWinControl& component) const
{
    // Example: width 100 with WidthMargin 0 keeps x from 0 to 99 inside and x = 100 outside; with
    // WidthMargin 10, x up to 109 is inside.
    return x < 0 || x > component.GetWidth() + WidthMargin - 1 || y < 0 ||
           y > component.GetHeight() + HeightMargin - 1;
}

int32_t rg_KorvelYiRuYiChuShiJianLei::FireLeave(CTesWinControl* component, CTesWinControl* sameComponent,
                                               int32_t extra)
{
    return EventLeave.Fire(this, 0, component, sameComponent, extra);
}

namespace {

// A margin around the tracked component, in pixels: wider than any screen is no margin (a 4K
// screen is 3840 wide), and the edge plus it stays inside 32 bits.
constexpr int32_t kMaxMargin = 4096;

}  // namespace

bool rg_KorvelYiRuYiChuShiJianLei::Load(InStream& stream)
{
    // The tracked component is cleared first; the component value and the inside flag read below
    // go into locals and are dropped, so m_Inside stays 0.
    StopTracking();
    int64_t component = 0;
    stream.ReadValue(m_PointX);
    stream.ReadValue(m_PointY);
    stream.ReadValue(m_CursorX);
    stream.ReadValue(m_CursorY);
    m_HoverTimer.Load(stream);
    stream.ReadValue(component);
    stream.ReadValue(m_Extra);
    // Bounded refuses a margin beyond ±kMaxMargin, and the load then fails.
    Transfer(stream, Bounded(HeightMargin, -kMaxMargin, kMaxMargin));
    Transfer(stream, Bounded(WidthMargin, -kMaxMargin, kMaxMargin));
    int32_t inside = 0;
    stream.ReadValue(inside);
    stream.ReadValue(m_Left);
    stream.ReadValue(m_Top);
    return stream.IsGood();
}

bool rg_KorvelYiRuYiChuShiJianLei::Save(OutStream& stream) const
{
    // The field order must match Load one field at a time; the tracked pointer is written as an
    // integer that Load never turns back into a component.
    stream.WriteValue(m_PointX);
    stream.WriteValue(m_PointY);
    stream.WriteValue(m_CursorX);
    stream.WriteValue(m_CursorY);
    m_HoverTimer.Save(stream);
    stream.WriteValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(m_Tracked)));
    stream.WriteValue(m_Extra);
    stream.WriteValue(HeightMargin);
    stream.WriteValue(WidthMargin);
    stream.WriteValue(m_Inside);
    stream.WriteValue(m_Left);
    stream.WriteValue(m_Top);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
