/*
 * Maps a log field name to its slot in the column index record, using a table indexed by slot that
 * holds each column's title, its known field names and an optional request-header name.
 * SlotForFieldName first looks for an exact name match, then for a "%{header}i" directive, and
 * otherwise returns SlotOther.
 */
#include "engine/log_fields.h"

namespace rg_tessur_app {

// Rows follow the LogFieldSlot order, so a slot number indexes its row directly; unused places in
// the five-name arrays stay empty.
const std::array<LogFieldInfo, LogFieldSlotCount> LogFieldTable = {{
    {u"序号[num]", {}, {}},
    {u"日期", {u"date"}, {}},
    {u"时间", {u"time"}, {}},
    {u"站点编号", {u"s-sitename", u"SiteID"}, {}},
    {u"服务器IP", {u"s-ip", u"ServerIpAddress", u"remotehost", u"%A"}, {}},
    {u"方法", {u"cs-method", u"Method", u"request", u"%m"}, {}},
    {u"URL", {u"cs-uri-stem", u"UriStem", u"RESOURCE", u"%U"}, {}},
    {u"URL参数", {u"cs-uri-query", u"UriQuery", u"%q"}, {}},
    {u"端口", {u"s-port", u"ServerPort", u"%p"}, {}},
    {u"用户名", {u"cs-username", u"UserName", u"authuser", u"%u"}, {}},
    {u"用户IP", {u"c-ip", u"ClientIpAddress", u"%h"}, {}},
    {u"用户代理", {u"cs(User-Agent)", u"agent"}, u"User-Agent"},
    {u"状态码", {u"sc-status", u"ProtocolStatus", u"status", u"%s", u"%>s"}, {}},
    {u"子状态码", {u"sc-substatus", u"SubStatus"}, {}},
    {u"Win32状态码", {u"sc-win32-status", u"Win32Status"}, {}},
    {u"字节数", {u"sc-bytes", u"bytes", u"%b", u"%B"}, {}},
    {u"协议版本", {u"cs-version", u"ProtocolVersion", u"PROTOCOL", u"%H"}, {}},
    {u"来路", {u"cs(Referer)", u"referrer"}, u"Referer"},
    {u"Cookie", {u"cs(Cookie)"}, u"Cookie"},
    {u"处理时间", {u"time-taken", u"TimeTaken", u"%T"}, {}},
    {u"日志文件名", {u"LogFilename", u"%f"}, {}},
    {u"记录编号", {u"RecordNumber"}, {}},
    {u"服务器名", {u"ComputerName", u"%v", u"%V"}, {}},
    {u"发送字节", {u"BytesSent"}, {}},
    {u"接收字节", {u"BytesReceived"}, {}},
    {u"标志符", {u"Ident", u"%l"}, {}},
    {u"请求第一行", {u"%r"}, {}},
    {u"主机名", {}, u"Host"},
    {u"协议头名称", {}, {}},
    {u"日期时间", {u"%t"}, {}},
    {u"其他", {}, {}},
}};

LogFieldSlot SlotForFieldName(std::u16string_view name)
{
    if (!name.empty()) {
        // Slot 0 (row number) has no names and is never returned.
        for (int slot = 1; slot < LogFieldSlotCount; ++slot) {
            for (std::u16string_view known : LogFieldTable[slot].names) {
                // The empty check skips the padding entries; the first slot in table order that
                // matches wins, e.g. "%u" gives SlotUserName.
                if (!known.empty() && known == name)
                    return static_cast<LogFieldSlot>(slot);
            }
        }
    }
    // The request-header name between the first "%{" and the next "}i" after it.
    size_t open = name.find(u"%{");
    if (open != std::u16string_view::npos) {
        size_t close = name.find(u"}i", open + 2);
        // The header must be non-empty, so "%{}i" falls through to SlotOther; "%{Referer}i" has
        // open 0 and close 9, giving the header "Referer".
        if (close != std::u16string_view::npos && close > open + 2) {
            std::u16string_view header = name.substr(open + 2, close - open - 2);
            for (int slot = 1; slot < LogFieldSlotCount; ++slot) {
                // Only the four rows with a header (User-Agent, Referer, Cookie, Host) can match a
                // non-empty header.
                if (LogFieldTable[slot].header == header)
                    return static_cast<LogFieldSlot>(slot);
            }
            return SlotOtherHeader;
        }
    }
    // Also reached when the name holds no "%{" or no "}i" after it.
    return SlotOther;
}

}  // namespace rg_tessur_app
