/*
 * Reads the two news replies: the icon reply must contain a closing svg tag, and the text's
 * leading stars choose between replacing and extending the tooltip.
 */
#include "brandstrip/news_reply.h"

#include "base/convert.h"

namespace rg_Korvel_GongNengChuangKou {

bool IsNewsIconReply(const CTesMem& reply)
{
    if (reply.IsEmpty())
        return false;
    const CWString text = Utf8BytesToText(reply);
    return text.Find(u"</svg>", 0, true) >= 0;
}

std::optional<CWString> NewsTooltipFromText(std::u16string_view text, std::u16string_view currentTooltip)
{
    if (text.empty() || text.front() != u'*' || text == u"*")
        return std::nullopt;
    // Example: "**New" gives "New"; "*New" with the tooltip "Old " gives "Old New".
    if (text.starts_with(u"**"))
        return CWString(text.substr(2));
    CWString combined(currentTooltip);
    combined.Append(text.substr(1));
    return combined;
}

}  // namespace rg_Korvel_GongNengChuangKou
