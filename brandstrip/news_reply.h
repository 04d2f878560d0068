// How the brand strip reads the two news replies: the icon file and the news text.
#pragma once

#include <optional>
#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_Korvel_GongNengChuangKou {

// True when the reply, read as UTF-8, holds "</svg>" (ASCII letters in any case): only then is
// it taken as the news icon. An empty reply (a failed request) is none.
bool IsNewsIconReply(const CTesMem& reply);

// The tooltip that a news text gives, from the tooltip the news button has now:
// - "**" and a rest: the rest (which may be empty: no tooltip);
// - "*" and a non-empty rest: the current tooltip followed by the rest;
// - anything else (empty, no leading star, a lone "*"): nothing changes (no value).
std::optional<CWString> NewsTooltipFromText(std::u16string_view text, std::u16string_view currentTooltip);

}  // namespace rg_Korvel_GongNengChuangKou
