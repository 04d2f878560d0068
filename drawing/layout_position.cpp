/*
 * Equality, loading and saving all go through StreamFields, one list of pointers to the eleven
 * fields in stream order. This keeps the three in step whenever a field is added or moved.
 */
#include "drawing/layout_position.h"

#include <array>
#include <type_traits>

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {
namespace {

// The fields in stream order.
template <class Position, class Field = std::conditional_t<std::is_const_v<Position>, const int32_t, int32_t>>
std::array<Field*, 11> StreamFields(Position& p)
{
    // Field follows the constness of Position, so a const object yields const int32_t pointers for
    // Equals and Save.
    return {&p.ExtentFollows, &p.Left,      &p.Top,       &p.Right,
            &p.Bottom,        &p.CharWidth, &p.LineHeight, &p.Reserved1,
            &p.Reserved2,     &p.StartPosition, &p.EndPosition};
}

}  // namespace

bool rg_KorvelWeiZhiLei::Equals(const CTesObject& other) const
{
    // The static_cast below relies on this base comparison having already rejected an object of
    // another class.
    if (!CTesObject::Equals(other))
        return false;
    const auto mine = StreamFields(*this);
    const auto theirs = StreamFields(static_cast<const rg_KorvelWeiZhiLei&>(other));
    for (size_t i = 0; i < mine.size(); ++i) {
        if (*mine[i] != *theirs[i])
            return false;
    }
    return true;
}

bool rg_KorvelWeiZhiLei::Load(InStream& stream)
{
    // Every field is read even after a failure; only the stream state at the end reports it.
    for (int32_t* field : StreamFields(*this))
        stream.ReadValue(*field);
    return stream.IsGood();
}

bool rg_KorvelWeiZhiLei::Save(OutStream& stream) const
{
    for (const int32_t* field : StreamFields(*this))
        stream.WriteValue(*field);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
