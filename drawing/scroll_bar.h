// rg_KorvelGunDongTiao1, the owner-drawn scroll bar: a square box at each end and a rounded thumb
// between them, drawn on a hidden board and shown on a face that takes the mouse.
#pragma once

#include <cstdint>

#include "base/container.h"
#include "base/mutex.h"
#include "base/object_array.h"
#include "base/painter.h"
#include "base/timer_component.h"
#include "drawing/alive_token.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

struct ScrollBarMeasures;

// Positions run from 1 to Maximum. A left press on a box steps by Step, on the empty track it
// jumps there, on the thumb it starts a drag that the repeat timer follows by polling the cursor
// and the left button; a right press on a box jumps to the first or the last position, and the
// wheel steps. Every change of position is reported through PositionChanged by the paint.
//
// Users write the public fields directly and then call Refresh(0, 0, 0); Position is written
// inside PositionLock. A refresh that does not paint at once is queued: requests made while the
// queue is being replayed (from an event handler, a pumped message or another thread) wait for
// that replay, and equal requests waiting together are painted once.
//
// A handler may destroy the scroll bar from inside any of its events or its timer; nothing of it
// is touched afterwards.
class rg_KorvelGunDongTiao1 : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_KorvelGunDongTiao1, rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi,
              "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelGunDongTiao1")

    // Values of HotPart.
    static constexpr int32_t kHotNone = 0;
    static constexpr int32_t kHotFirstBox = 1;
    static constexpr int32_t kHotSecondBox = 2;
    static constexpr int32_t kHotThumb = 3;
    // Child ids and the repeat timer's period.
    static constexpr intptr_t kBoardId = 101;
    static constexpr intptr_t kRepeatTimerId = 102;
    static constexpr intptr_t kFaceId = 103;
    static constexpr int32_t kRepeatPeriod = 30;

    rg_KorvelGunDongTiao1();
    // A copy is a description of the other: it takes every field, the children's settings and
    // the queued requests, and shares the two mutexes; it has no window, and events stay
    // unbound.
    rg_KorvelGunDongTiao1(const rg_KorvelGunDongTiao1& other);
    // Without a window the same as a copy. A bar with windows takes the other's settings
    // (TakeSettings), keeps its windows, mutexes, queue and the state of a press or a drag, and
    // then measures and paints its own windows (MeasureOwnWindows).
    rg_KorvelGunDongTiao1& operator=(const rg_KorvelGunDongTiao1& other);
    ~rg_KorvelGunDongTiao1() override;
    // The same as assignment.
    void CopyFrom(const rg_KorvelGunDongTiao1& other) { *this = other; }
    // The container's settings and, from a scroll bar, its children's settings and the fields
    // users write, the position and the last reported one; while this bar has no window also
    // the measures its window gives and the repeat timer's period. The state of a press or a
    // drag and the queued requests stay this bar's own, as do its windows and mutexes. No
    // repaint.
    void TakeSettings(const CTesWinControl& other) override;
    // The board and the face over the client area, Length and BoxSize from them, then a paint
    // at once (thumb and clamped position; no pumping). Does nothing without a window.
    void MeasureOwnWindows() override;

    // The stream form: the container's, Step, the board's, Vertical, Maximum, Position,
    // LastReported, the last drag target, the repeat timer's and the face's forms,
    // PixelsPerStep (8 bytes), ButtonHeld, DragStartCursor, DragStartPosition, ThumbLength,
    // ThumbStart, HotPart, BoxSize, Length, the last cursor coordinate, Dragging, PositionLock's
    // form, PixelsPerPosition, Total, RequestQueue's form, Draining, QueueLock's form,
    // RedrawEnabled; integers 32-bit little-endian.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // 500 × 350 pixels times the UI scale factor, rounded half up.
    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;

    // Position := position under PositionLock (no clamping: the paint does it), then Refresh.
    void SetPosition(int32_t position);
    // Paints with `hot` highlighted (HotPart values) and drawn pressed when `pressed` is
    // non-zero: at once when `paintNow` is non-zero, otherwise after pumping pending messages,
    // through the request queue. Nothing happens while RedrawEnabled is 0.
    void Refresh(int32_t hot, int32_t pressed, int32_t paintNow);
    // Length and BoxSize from the board's window size and Vertical.
    void UpdateLength();

    // --- children --------------------------------------------------------------------------
    rg_tessur_MFCJieMian_base::rg_painter Board;  // hidden; the bar is drawn here
    rg_tessur_MFCJieMian_base::rg_timer RepeatTimer;
    rg_tessur_MFCJieMian_base::rg_painter Face;   // visible; takes the mouse

    // --- fields users write ----------------------------------------------------------------
    int32_t Step = 1;                // positions a box press moves
    int32_t Vertical = 0;            // 0: boxes left and right; 1: boxes at top and bottom
    int32_t Maximum = 100;           // the last position
    int32_t Position = 1;            // 1 .. Maximum after every paint; written under PositionLock
    int32_t Total = 0;               // items behind the bar; decides the thumb length
    int32_t PixelsPerPosition = 5;   // unscaled thumb share of one position (Maximum >= Total)
    int32_t RedrawEnabled = 1;       // 0: Refresh does nothing
    int32_t Length = 0;              // along the bar
    int32_t BoxSize = 0;             // across the bar, and each box's side

    // --- state the paint and the handlers keep ----------------------------------------------
    int32_t LastReported = 0;        // the position PositionChanged last reported
    int32_t ThumbLength = 0;
    int32_t ThumbStart = 0;
    double PixelsPerStep = 0.0;
    int32_t HotPart = kHotNone;
    int32_t ButtonHeld = 0;          // 1 while the left button that pressed a box or the thumb is held
    int32_t Dragging = 0;            // 1 while the thumb is dragged
    int32_t DragStartCursor = 0;     // screen cursor coordinate along the bar when the press began
    int32_t DragStartPosition = 0;
    CTesObjectArray RequestQueue;    // 8-byte requests: hot part, pressed flag (int32 each)
    int32_t Draining = 0;            // 1 while the queue is being replayed
    rg_tessur_base::rg_HuChiSuoLei PositionLock;
    rg_tessur_base::rg_HuChiSuoLei QueueLock;

    // --- events ---------------------------------------------------------------------------
    CTesEventSlot<int32_t> PositionChanged;  // the new position; the result is ignored
    TesMouseEvent MouseDown;                 // after a left press has been handled
    TesMouseEvent MouseUp;                   // on every left release
    TesNotifyEvent DragEnded;                // when the button is found released after a drag

private:
    // Reads or writes the stream form, by the kind of stream.
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    ScrollBarMeasures Measures() const;
    // The coordinate along the bar of a point of the face, and of the screen cursor.
    int32_t Along(int32_t x, int32_t y) const;
    int32_t CursorAlong() const;
    void WritePosition(int32_t position);

    // Replays the queued requests; false when a handler destroyed the scroll bar meanwhile.
    bool DrainRequests();
    // Paints the bar and reports a changed position; false when a handler destroyed the scroll bar.
    bool PaintNow(int32_t hot, int32_t pressed);
    void DrawBox(int32_t offset, bool hot, bool pressed);
    // A rectangle across the bar from `start` along it, `length` long; right and bottom outside.
    void DrawAcross(int32_t start, int32_t length, int32_t inset);
    void DrawRoundBox(int32_t start, int32_t length, plat::COLORREF penColor);
    void DrawGrip(int32_t middle, int32_t thumbLength);
    // The board and the face over the client area and the measures along and across; false
    // while the client area is empty.
    bool LayOutParts();
    // What a copy without a window takes beyond the settings: the measures, the press and drag
    // state, the queue and the shared mutexes.
    void TakeDescription(const rg_KorvelGunDongTiao1& other);
    void BeginHold(int32_t x, int32_t y, int32_t keys);

    void OnResize(CTesObject* source);
    void OnMouseDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    void OnLeftButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    void OnRightButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    void OnRightButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    void OnMouseWheel(CTesObject* source, int32_t steps, int32_t keys);
    void OnRepeatTimer(CTesObject* source);

    int32_t m_LastCursor = 0;        // the cursor coordinate the repeat timer saw last
    int32_t m_LastDragTarget = 0;    // the last clamped drag target
    AliveToken m_Alive;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
