// Joining the texts of an array into one text.
#pragma once

#include <string_view>

#include "base/wstring.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// Joins the items in order. For each item: when `separatorList` has elements, `separator`
// becomes one of them picked at random (uniformly); the item is cut to its file name without
// extension when `namesOnly` is set and trimmed with TrimBlanks when `trim` is set; the
// separator goes before every item but the first with `alwaysSeparate`, otherwise only between
// a non-empty result and a non-empty item; then prefix (when not empty), item and suffix (when
// not empty) are appended.
CWString JoinTexts(const rg_tessur_base::rg_WenBenShuZuLei& items, CWString& separator,
                   bool alwaysSeparate, bool namesOnly, bool trim,
                   const rg_tessur_base::rg_WenBenShuZuLei* separatorList,
                   std::u16string_view prefix, std::u16string_view suffix);

// The items joined with a fixed separator, skipping separators around empty items.
CWString JoinTexts(const rg_tessur_base::rg_WenBenShuZuLei& items, std::u16string_view separator);

}  // namespace rg_Korvel_MingLingJi
