// The known log fields: their slots in the column index record, column titles and names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rg_tessur_app {

// The 31 slots of the column index record, in record order.
enum LogFieldSlot : int {
    SlotRowNumber, SlotDate, SlotTime, SlotSiteId, SlotServerIp, SlotMethod, SlotUrl, SlotUrlQuery,
    SlotPort, SlotUserName, SlotClientIp, SlotUserAgent, SlotStatus, SlotSubStatus,
    SlotWin32Status, SlotBytes, SlotProtocolVersion, SlotReferer, SlotCookie, SlotTimeTaken,
    SlotLogFileName, SlotRecordNumber, SlotServerName, SlotBytesSent, SlotBytesReceived,
    SlotIdent, SlotRequestLine, SlotHost, SlotOtherHeader, SlotDateTime, SlotOther,
    LogFieldSlotCount
};

// One row of the slot table: the column title, every field name that maps to the slot (IIS
// W3C names, the mixed-case IIS names and the words of the Apache layouts, the Apache format
// directives) and the request-header name of a "%{name}i" field. Names compare exactly.
struct LogFieldInfo {
    std::u16string_view title;
    std::array<std::u16string_view, 5> names;
    std::u16string_view header;
};

extern const std::array<LogFieldInfo, LogFieldSlotCount> LogFieldTable;

// The title of the row-number column.
inline constexpr std::u16string_view RowNumberTitle = u"序号[num]";

// The slot of a field name: a name of the table; else, for a name holding "%{header}i" with a
// non-empty header, the header's slot (another header than the four known ones gives
// SlotOtherHeader); else SlotOther.
LogFieldSlot SlotForFieldName(std::u16string_view name);

}  // namespace rg_tessur_app
