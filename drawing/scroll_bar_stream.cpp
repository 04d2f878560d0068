// The stream form of the scroll bar.
#include <type_traits>

#include "base/stream.h"
#include "drawing/scroll_bar.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// Each pair of overloads writes from a const value or reads into a mutable one, chosen by the
// stream type, so one field list below serves both Save and Load.
void Transfer(OutStream& stream, const int32_t& value) { stream.WriteValue(value); }
void Transfer(InStream& stream, int32_t& value) { stream.ReadValue(value); }
void Transfer(OutStream& stream, const double& value) { stream.WriteValue(value); }
void Transfer(InStream& stream, double& value) { stream.ReadValue(value); }
void Transfer(OutStream& stream, const CTesObject& object) { object.Save(stream); }
void Transfer(InStream& stream, CTesObject& object) { object.Load(stream); }

}  // namespace

// Self is const when called from Save and non-const from Load, so one body writes from a const
// object and reads into a mutable one. The container's form comes first, then the fields in one
// fixed order; reading must follow exactly the order of writing, so adding, removing or moving a
// field changes the stream form in both directions.
template <class Stream, class Self>
bool rg_KorvelGunDongTiao1::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    // The fold expression calls Transfer on each field in turn, left to right.
    auto transfer = [&stream](auto&... fields) { (Transfer(stream, fields), ...); };
    transfer(self.Step, self.Board, self.Vertical, self.Maximum, self.Position, self.LastReported,
             self.m_LastDragTarget, self.RepeatTimer, self.Face, self.PixelsPerStep, self.ButtonHeld,
             self.DragStartCursor, self.DragStartPosition, self.ThumbLength, self.ThumbStart, self.HotPart,
             self.BoxSize, self.Length, self.m_LastCursor, self.Dragging, self.PositionLock,
             self.PixelsPerPosition, self.Total, self.RequestQueue, self.Draining, self.QueueLock,
             self.RedrawEnabled);
    // Only the stream's final state is checked; fields read before a failure keep their new
    // values.
    return stream.IsGood();
}

bool rg_KorvelGunDongTiao1::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelGunDongTiao1::Load(InStream& stream)
{
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
