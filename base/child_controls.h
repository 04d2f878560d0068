// Copying a component's children as descriptions: two lists of the children of two components of
// one class, in the same order, pair each child with its counterpart.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "base/win_control.h"

// The children given, in order, as a list for the functions below: pointers to const when the
// children are (those of a const component). Its length is the number of children given.
template <class First, class... Rest>
auto ChildList(First& first, Rest&... rest)
{
    using Control = std::conditional_t<std::is_const_v<First>, const CTesWinControl, CTesWinControl>;
    return std::array<Control*, 1 + sizeof...(Rest)>{&first, &rest...};
}

// Each child in `mine` takes the settings of the child at its place in `theirs`.
template <size_t N>
void TakeChildSettings(const std::array<CTesWinControl*, N>& mine, const std::array<const CTesWinControl*, N>& theirs)
{
    for (size_t i = 0; i < N; ++i)
        mine[i]->TakeSettings(*theirs[i]);
}

// The child in `mine` at the place where `theirs` holds `child`: a reference from one component
// to a child of its own, made a reference of the other to its own child. Null when `child` is
// null or none of `theirs`.
template <size_t N>
CTesWinControl* CounterpartOf(const CTesWinControl* child, const std::array<CTesWinControl*, N>& mine,
                              const std::array<const CTesWinControl*, N>& theirs)
{
    const auto found = std::find(theirs.begin(), theirs.end(), child);
    return child && found != theirs.end() ? mine[static_cast<size_t>(found - theirs.begin())] : nullptr;
}
