/*
 * Draws and drives a scroll bar built from two painters of the same size. Board is painted while
 * hidden and copied onto the visible Face after each paint. Mouse events of both painters and
 * ticks of the repeat timer change Position under PositionLock. Refresh then either paints at once
 * or queues a request (hot part, pressed flag) that DrainRequests replays under QueueLock, merging
 * duplicates. PaintNow takes the thumb and the position from the layout and fires PositionChanged
 * when the position differs from the last reported one. Handlers that fire events hold a shared
 * alive flag and stop if the bar was destroyed meanwhile.
 */
#include "drawing/scroll_bar.h"

#include <cstring>
#include <mutex>
#include <thread>

#include "base/message_pump.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/scroll_bar_geometry.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_tessur_base::rg_HuChiSuoLei;
using rg_tessur_MFCJieMian_base::rg_painter;

constexpr char16_t kTooltip[] = u"单击空白处可以定位该位置，右击方框可以定位到开头或末尾";
constexpr plat::COLORREF kBackColor = 0xECECEC;
constexpr plat::COLORREF kFillColor = 0xEEF5FF;
constexpr plat::COLORREF kHotPen = 0x8050FF;
constexpr plat::COLORREF kPen = 0xB99D7F;
// The corner ellipse's width and height for the rounded thumb rectangle.
constexpr int kCornerSize = 5;

// A request of the queue: the hot part and the pressed flag, two 32-bit integers.
CTesMem MakeRequest(int32_t hot, int32_t pressed)
{
    // Each request is 8 bytes; RequestValue reads them back by index, and SameBytes detects
    // duplicates in the queue.
    CTesMem request;
    request.AppendValue(hot);
    request.AppendValue(pressed);
    return request;
}

bool SameBytes(const CTesMem& a, const CTesMem& b)
{
    return a.GetSize() == b.GetSize() &&
           (a.GetSize() == 0 || std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetSize())) == 0);
}

int32_t RequestValue(const CTesMem& request, int index)
{
    int32_t value = 0;
    // A request too short for the field yields 0; index 1 needs at least 8 bytes.
    if (request.GetSize() >= (index + 1) * 4)
        std::memcpy(&value, request.GetData() + index * 4, 4);
    return value;
}

}  // namespace

rg_KorvelGunDongTiao1::rg_KorvelGunDongTiao1()
{
    // Board never shows; it only serves as the source that PaintNow copies onto Face.
    Board.Hide();
}

rg_KorvelGunDongTiao1::rg_KorvelGunDongTiao1(const rg_KorvelGunDongTiao1& other) : rg_KorvelGunDongTiao1()
{
    // Delegating first keeps Board hidden; TakeDescription then carries over the runtime state,
    // including the shared locks.
    TakeSettings(other);
    TakeDescription(other);
}

rg_KorvelGunDongTiao1& rg_KorvelGunDongTiao1::operator=(const rg_KorvelGunDongTiao1& other)
{
    if (this == &other)
        return *this;
    TakeSettings(other);
    // A bar that already has a window measures its own parts and paints, rather than taking the
    // other bar's drag and queue state.
    if (HasWindow())
        MeasureOwnWindows();
    else
        TakeDescription(other);
    return *this;
}

rg_KorvelGunDongTiao1::~rg_KorvelGunDongTiao1()
{
    // No child event may reach the handlers once the members they use start to go; calls still
    // running further up the stack see the flag and leave without touching anything.
    UnbindEvents();
    StopListening();
}

int32_t rg_KorvelGunDongTiao1::DefaultWidth() const
{
    // The default size is 500 by 350 before UI scaling.
    return RoundScaled(500);
}

int32_t rg_KorvelGunDongTiao1::DefaultHeight() const
{
    return RoundScaled(350);
}

// --- creation --------------------------------------------------------------------------------

void rg_KorvelGunDongTiao1::CreateChildren()
{
    rg_ZuJianBuJuQi::CreateChildren();
    ColourFormTooltip(GetWindow());
    BindEvents();
    // The first rectangles do not matter: the first size change gives both painters the bar's size.
    Board.SetBackColor(kBackColor);
    Board.SetAutoRedraw(true);
    Board.Hide();
    // Board is created hidden at 1 by 1 pixel; LayOutParts gives it the real size on the first
    // size change.
    Board.CreateIn(*this, 0, 0, 1, 1, kBoardId);
    Board.SetTooltip(kTooltip);
    // The timer has no size and no period until BeginHold sets one.
    RepeatTimer.CreateIn(*this, 0, 0, 0, 0, kRepeatTimerId);
    Face.SetAutoRedraw(true);
    Face.CreateIn(*this, 0, 0, 1, 1, kFaceId);
    Face.SetTooltip(kTooltip);
}

void rg_KorvelGunDongTiao1::BindEvents()
{
    EventSized.Bind<&rg_KorvelGunDongTiao1::OnResize>(*this);
    for (rg_painter* painter : {&Board, &Face}) {
        painter->EventLeftDown.Bind<&rg_KorvelGunDongTiao1::OnMouseDown>(*this);
        painter->EventLeftUp.Bind<&rg_KorvelGunDongTiao1::OnLeftButtonUp>(*this);
        painter->EventRightDown.Bind<&rg_KorvelGunDongTiao1::OnRightButtonDown>(*this);
        painter->EventRightUp.Bind<&rg_KorvelGunDongTiao1::OnRightButtonUp>(*this);
        painter->EventWheel.Bind<&rg_KorvelGunDongTiao1::OnMouseWheel>(*this);
    }
    RepeatTimer.EventTick.Bind<&rg_KorvelGunDongTiao1::OnRepeatTimer>(*this);
}

// --- operations ------------------------------------------------------------------------------

void rg_KorvelGunDongTiao1::SetPosition(int32_t position)
{
    WritePosition(position);
    Refresh(kHotNone, 0, 0);
}

void rg_KorvelGunDongTiao1::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    // Another kind of control passes on only the base settings.
    const auto* bar = dynamic_cast<const rg_KorvelGunDongTiao1*>(&other);
    if (!bar || bar == this)
        return;
    Board.TakeSettings(bar->Board);
    // The repeat timer runs while a press of this bar's own is held.
    if (HasWindow())
        RepeatTimer.CTesWinControl::TakeSettings(bar->RepeatTimer);
    else
        RepeatTimer.TakeSettings(bar->RepeatTimer);
    Face.TakeSettings(bar->Face);
    Step = bar->Step;
    Vertical = bar->Vertical;
    Maximum = bar->Maximum;
    Total = bar->Total;
    PixelsPerPosition = bar->PixelsPerPosition;
    RedrawEnabled = bar->RedrawEnabled;
    LastReported = bar->LastReported;
    WritePosition(bar->Position);
    // With a window, the lengths and the thumb layout come from this bar's own size, so they are
    // copied only while it has none.
    if (HasWindow())
        return;
    Length = bar->Length;
    BoxSize = bar->BoxSize;
    ThumbLength = bar->ThumbLength;
    ThumbStart = bar->ThumbStart;
    PixelsPerStep = bar->PixelsPerStep;
}

void rg_KorvelGunDongTiao1::TakeDescription(const rg_KorvelGunDongTiao1& other)
{
    // Copies of these locks share the other bar's critical sections, so both bars lock the same
    // sections from here on.
    PositionLock = other.PositionLock;
    QueueLock = other.QueueLock;
    {
        // The guard is on the section shared with `other`, so its queue cannot change while it is
        // copied.
        std::lock_guard guard(QueueLock);
        RequestQueue = other.RequestQueue;
        Draining = other.Draining;
    }
    HotPart = other.HotPart;
    ButtonHeld = other.ButtonHeld;
    Dragging = other.Dragging;
    DragStartCursor = other.DragStartCursor;
    DragStartPosition = other.DragStartPosition;
    m_LastCursor = other.m_LastCursor;
    m_LastDragTarget = other.m_LastDragTarget;
}

void rg_KorvelGunDongTiao1::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    LayOutParts();
    // Paints immediately rather than queuing, since the parts have just been laid out.
    Refresh(kHotNone, 0, 1);
}

bool rg_KorvelGunDongTiao1::LayOutParts()
{
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // A zero client size leaves the parts as they are, and OnResize then skips the refresh.
    if (width == 0 || height == 0)
        return false;
    Board.Move(0, 0, width, height);
    Face.Move(0, 0, width, height);
    UpdateLength();
    return true;
}

void rg_KorvelGunDongTiao1::WritePosition(int32_t position)
{
    std::lock_guard guard(PositionLock);
    Position = position;
}

void rg_KorvelGunDongTiao1::UpdateLength()
{
    const int32_t width = Board.GetWidth();
    const int32_t height = Board.GetHeight();
    // Length runs along the bar and BoxSize across it; the end boxes are squares of BoxSize. A
    // vertical 20 by 300 bar gives Length 300, BoxSize 20, and the second box at 280.
    Length = Vertical ? height : width;
    BoxSize = Vertical ? width : height;
}

void rg_KorvelGunDongTiao1::Refresh(int32_t hot, int32_t pressed, int32_t paintNow)
{
    // With redrawing off, a request is dropped, not queued for later.
    if (RedrawEnabled == 0)
        return;
    const AliveFlag alive = m_Alive.Share();
    if (paintNow) {
        // Paints never overlap: a replay paints under the same lock.
        rg_HuChiSuoLei lock = QueueLock;
        std::lock_guard guard(lock);
        PaintNow(hot, pressed);
        return;
    }
    // Dispatching messages here can destroy the bar, so the alive flag is checked before members
    // are touched again.
    ProcessPendingMessagesHoldingInput();
    if (!alive->load())
        return;
    bool replay = false;
    {
        std::lock_guard guard(QueueLock);
        RequestQueue.Append(TesPtr<CTesObject>(new CTesMem(MakeRequest(hot, pressed))));
        // Only a caller that finds no replay running drains the queue; any other caller leaves its
        // request for the running replay.
        replay = Draining == 0;
    }
    if (replay)
        DrainRequests();
}

bool rg_KorvelGunDongTiao1::DrainRequests()
{
    // A copy that shares the critical section, so that it can still be released when a handler
    // of the replay destroys the scroll bar.
    rg_HuChiSuoLei lock = QueueLock;
    for (;;) {
        std::unique_lock guard(lock);
        if (RequestQueue.GetCount() == 0)
            return true;
        if (Draining != 0) {
            // Another thread replays; wait until it has emptied the queue.
            guard.unlock();
            std::this_thread::yield();
            continue;
        }
        Draining = 1;
        const CTesMem first = *RequestQueue.GetAs<CTesMem>(0);
        // Later copies of the first request are removed from back to front so the indices stay
        // valid; a queue of A, B, A paints A and then B.
        for (int64_t i = RequestQueue.GetCount() - 1; i >= 1; --i) {
            if (SameBytes(*RequestQueue.GetAs<CTesMem>(i), first))
                RequestQueue.RemoveAt(i);
        }
        // False means the bar was destroyed during the paint, so neither the queue nor Draining
        // may be touched.
        if (!PaintNow(RequestValue(first, 0), RequestValue(first, 1)))
            return false;
        // The request leaves only after its paint, so a Refresh during the paint sees Draining set
        // and does not start a second replay.
        RequestQueue.RemoveAt(0);
        Draining = 0;
    }
}

// --- painting --------------------------------------------------------------------------------

ScrollBarMeasures rg_KorvelGunDongTiao1::Measures() const
{
    // The UI scale goes to the geometry together with the sizes, so the layout can scale its
    // measures.
    return ScrollBarMeasures{Length, BoxSize, Maximum, Total, PixelsPerPosition, rg_Korvel_MingLingJi::DpiScale()};
}

bool rg_KorvelGunDongTiao1::PaintNow(int32_t hot, int32_t pressed)
{
    const AliveFlag alive = m_Alive.Share();
    // Restores the back colour if a copied Board setting changed it.
    if (Board.GetBackColor() != kBackColor)
        Board.SetBackColor(kBackColor);
    Board.Clear();
    Board.SetBrush(rg_painter::kBrushSolid, kFillColor);
    // The pressed look shows only on the box that is also hot; the second box starts at Length -
    // BoxSize.
    DrawBox(0, hot == kHotFirstBox, pressed != 0);
    DrawBox(Length - BoxSize, hot == kHotSecondBox, pressed != 0);

    int32_t position = 0;
    {
        std::lock_guard guard(PositionLock);
        // The position is read, corrected by the layout and written back under a single lock, so
        // no other writer can slip in between.
        const ScrollBarLayout layout = LayOutScrollBar(Measures(), Position);
        ThumbLength = layout.thumbLength;
        PixelsPerStep = layout.pixelsPerStep;
        ThumbStart = layout.thumbStart;
        Position = position = layout.position;
    }
    const plat::COLORREF thumbPen = hot == kHotThumb ? kHotPen : kPen;
    Board.SetPen(plat::PS_SOLID, 1, thumbPen);
    // A thumb length of 0 draws no thumb and no grip.
    if (ThumbLength > 0) {
        DrawRoundBox(ThumbStart, ThumbLength, thumbPen);
        DrawGrip(ThumbLength / 2 + ThumbStart, ThumbLength);
    }
    rg_painter::CopyDC(Board, Face);

    // The event fires outside the lock; LastReported keeps an unchanged position from firing again
    // on every repaint.
    if (position != LastReported) {
        LastReported = position;
        PositionChanged.Fire(this, 0, position);
    }
    // Tells DrainRequests whether the bar survived the event's handlers.
    return alive->load();
}

void rg_KorvelGunDongTiao1::DrawBox(int32_t offset, bool hot, bool pressed)
{
    const int32_t s = BoxSize;
    Board.SetPen(plat::PS_SOLID, 1, hot ? kHotPen : kPen);
    DrawAcross(offset, s, 0);
    // Pressed gives three nested squares, else one. With s = 16 the pressed insets are 2, 4 and 6
    // and the plain inset is 3.
    if (hot && pressed) {
        DrawAcross(offset, s, s / 8);
        DrawAcross(offset, s, s / 4);
        DrawAcross(offset, s, static_cast<int32_t>(s / 2.66));
    } else {
        DrawAcross(offset, s, static_cast<int32_t>(s / 5.33));
    }
}

void rg_KorvelGunDongTiao1::DrawAcross(int32_t start, int32_t length, int32_t inset)
{
    const int32_t s = BoxSize;
    // The inset shrinks the square on all four sides: across from inset to s - inset, and along
    // from start + inset to start + length - inset.
    if (Vertical)
        Board.DrawRect(inset, start + inset, s - inset, start + length - inset);
    else
        Board.DrawRect(start + inset, inset, start + length - inset, s - inset);
}

void rg_KorvelGunDongTiao1::DrawRoundBox(int32_t start, int32_t length, plat::COLORREF penColor)
{
    // The board has no rounded rectangle of its own: draw on its context with its colours.
    std::lock_guard guard(Board.Lock());
    plat::HDC dc = Board.GetDrawingDC();
    // Before Board has a context there is nothing to draw on.
    if (!dc)
        return;
    plat::HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, penColor);
    plat::HBRUSH brush = plat::CreateSolidBrush(kFillColor);
    plat::HPEN oldPen = plat::SelectObject(dc, pen);
    plat::HBRUSH oldBrush = plat::SelectObject(dc, brush);
    if (Vertical)
        plat::RoundRect(dc, 0, start, BoxSize, start + length, kCornerSize, kCornerSize);
    else
        plat::RoundRect(dc, start, 0, start + length, BoxSize, kCornerSize, kCornerSize);
    // The old objects are selected back before deletion, so the context never holds deleted
    // objects.
    plat::SelectObject(dc, oldBrush);
    plat::SelectObject(dc, oldPen);
    plat::DeleteObject(brush);
    plat::DeleteObject(pen);
}

void rg_KorvelGunDongTiao1::DrawGrip(int32_t middle, int32_t thumbLength)
{
    auto across = [this](int32_t at) {
        if (Vertical)
            Board.DrawLine(0, at, BoxSize, at);
        else
            Board.DrawLine(at, 0, at, BoxSize);
    };
    if (thumbLength < 11) {
        across(middle - 1);
        across(middle);
        return;
    }
    for (int32_t offset = -4; offset <= 4; offset += 2)
        across(middle + offset);
}

// --- input -----------------------------------------------------------------------------------

int32_t rg_KorvelGunDongTiao1::Along(int32_t x, int32_t y) const
{
    return Vertical ? y : x;
}

int32_t rg_KorvelGunDongTiao1::CursorAlong() const
{
    plat::POINT cursor{};
    // Screen coordinates; they are only compared with another CursorAlong, so the origin cancels
    // out.
    plat::GetCursorPos(&cursor);
    return Along(cursor.x, cursor.y);
}

void rg_KorvelGunDongTiao1::OnResize(CTesObject*)
{
    if (LayOutParts())
        Refresh(kHotNone, 0, 0);
}

void rg_KorvelGunDongTiao1::OnMouseDown(CTesObject*, int32_t x, int32_t y, int32_t keys)
{
    const AliveFlag alive = m_Alive.Share();
    // The hit test uses the values of the last paint, so it matches what is on screen.
    const ScrollBarMeasures measures = Measures();
    ScrollBarLayout layout;
    layout.thumbLength = ThumbLength;
    layout.thumbStart = ThumbStart;
    layout.pixelsPerStep = PixelsPerStep;
    const int32_t along = Along(x, y);
    const ScrollBarPart part = ScrollBarPartAt(along, measures, layout);
    switch (part) {
    case ScrollBarPart::FirstBox:
    case ScrollBarPart::SecondBox: {
        const bool first = part == ScrollBarPart::FirstBox;
        HotPart = first ? kHotFirstBox : kHotSecondBox;
        // Widened before negation so that negating Step cannot overflow; a box press moves one
        // Step at once.
        WritePosition(OffsetPosition(Position, first ? -int64_t{Step} : int64_t{Step}));
        Refresh(HotPart, 1, 0);
        // The hold starts only if the refresh left the bar alive.
        if (alive->load())
            BeginHold(x, y, keys);
        return;
    }
    case ScrollBarPart::Thumb:
        HotPart = kHotThumb;
        // A thumb press changes nothing yet; the repeat timer moves the position while the button
        // stays down.
        Dragging = 1;
        BeginHold(x, y, keys);
        return;
    case ScrollBarPart::TrackBeforeThumb:
    case ScrollBarPart::TrackAfterThumb:
        HotPart = kHotNone;
        // A click on the track jumps straight to the position at the clicked point; no hold
        // starts.
        WritePosition(TrackJumpPosition(along, measures, layout));
        Refresh(kHotNone, 0, 0);
        if (alive->load())
            MouseDown.Fire(this, 0, x, y, keys);
        return;
    }
}

void rg_KorvelGunDongTiao1::BeginHold(int32_t x, int32_t y, int32_t keys)
{
    // The cursor and the position at the press are the origin that every later drag target is
    // measured from.
    DragStartCursor = CursorAlong();
    DragStartPosition = Position;
    ButtonHeld = 1;
    // From here the timer both detects the release and drives the drag.
    RepeatTimer.SetPeriod(kRepeatPeriod);
    MouseDown.Fire(this, 0, x, y, keys);
}

void rg_KorvelGunDongTiao1::OnRepeatTimer(CTesObject*)
{
    const AliveFlag alive = m_Alive.Share();
    // The first read only clears what happened since the last one.
    plat::GetAsyncKeyState(plat::VK_LBUTTON);
    if (plat::GetAsyncKeyState(plat::VK_LBUTTON) == 0) {
        RepeatTimer.SetPeriod(0);
        ButtonHeld = 0;
        // DragEnded fires only for thumb drags, not for held boxes.
        if (Dragging == 1) {
            Dragging = 0;
            DragEnded.Fire(this, 0);
            if (!alive->load())
                return;
        }
        HotPart = kHotNone;
        Refresh(kHotNone, 0, 0);
        return;
    }
    // A held box moves no further: only a held thumb follows the cursor.
    if (ButtonHeld != 1 || HotPart != kHotThumb)
        return;
    m_LastCursor = CursorAlong();
    // The distance is taken from the press's origin, not from the last tick, so rounding does not
    // pile up over a long drag; int64 keeps it from overflowing.
    const int64_t distance = int64_t{m_LastCursor} - DragStartCursor;
    m_LastDragTarget = DragTargetPosition(DragStartPosition, distance, Maximum, PixelsPerStep);
    // Refreshes only when the target differs, so a still cursor causes no repaints.
    if (m_LastDragTarget != Position) {
        WritePosition(m_LastDragTarget);
        Refresh(kHotThumb, 1, 0);
    }
}

void rg_KorvelGunDongTiao1::OnLeftButtonUp(CTesObject*, int32_t x, int32_t y, int32_t keys)
{
    // The end of a hold is the repeat timer's to find.
    MouseUp.Fire(this, 0, x, y, keys);
}

void rg_KorvelGunDongTiao1::OnRightButtonDown(CTesObject*, int32_t x, int32_t y, int32_t)
{
    const int32_t along = Along(x, y);
    // Right-clicking the first box goes to position 1 and the second box to Maximum; elsewhere
    // HotPart keeps its value. The int64 keeps Length - BoxSize from overflowing.
    if (along < BoxSize) {
        HotPart = kHotFirstBox;
        WritePosition(1);
    } else if (static_cast<int64_t>(along) > static_cast<int64_t>(Length) - BoxSize) {
        WritePosition(Maximum);
        HotPart = kHotSecondBox;
    }
    Refresh(HotPart, 1, 0);
}

void rg_KorvelGunDongTiao1::OnRightButtonUp(CTesObject*, int32_t, int32_t, int32_t)
{
    HotPart = kHotNone;
    Refresh(kHotNone, 0, 0);
}

void rg_KorvelGunDongTiao1::OnMouseWheel(CTesObject*, int32_t steps, int32_t)
{
    {
        std::lock_guard guard(PositionLock);
        // One position per wheel step, not Step; a positive count moves toward the start, so 3
        // steps take Position down by 3.
        Position = OffsetPosition(Position, -int64_t{steps});
    }
    Refresh(kHotNone, 0, 0);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
