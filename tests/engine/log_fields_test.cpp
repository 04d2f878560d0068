/*
 * Checks how log header field names map to LogFieldSlot values and checks the rg_LieSuoYinLei
 * column index. SlotForFieldName is fed names in several header styles, including directive forms
 * such as %h and %{Header}i. The index's named members share storage with Slot(n). Equals, Assign
 * and Reset are checked, and Save and Load must agree on a fixed byte form.
 */
#include "engine/log_fields.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/mem.h"
#include "base/stream.h"
#include "base/wstring.h"
#include "engine/column_index.h"

using namespace rg_tessur_app;

TEST(LogFields, NamesMapToTheirSlots)
{
    // "Date" falls to SlotOther while "date" is SlotDate; a %{Referer}i inside other text still
    // counts, while an unclosed or empty header name, an empty name and a name of several words
    // give SlotOther.
    const std::pair<std::u16string_view, LogFieldSlot> cases[] = {
        {u"date", SlotDate}, {u"time", SlotTime}, {u"s-sitename", SlotSiteId},
        {u"SiteID", SlotSiteId}, {u"s-ip", SlotServerIp}, {u"remotehost", SlotServerIp},
        {u"%A", SlotServerIp}, {u"cs-method", SlotMethod}, {u"request", SlotMethod},
        {u"%m", SlotMethod}, {u"cs-uri-stem", SlotUrl}, {u"RESOURCE", SlotUrl},
        {u"%U", SlotUrl}, {u"cs-uri-query", SlotUrlQuery}, {u"%q", SlotUrlQuery},
        {u"s-port", SlotPort}, {u"%p", SlotPort}, {u"cs-username", SlotUserName},
        {u"authuser", SlotUserName}, {u"%u", SlotUserName}, {u"c-ip", SlotClientIp},
        {u"ClientIpAddress", SlotClientIp}, {u"%h", SlotClientIp},
        {u"cs(User-Agent)", SlotUserAgent}, {u"agent", SlotUserAgent},
        {u"%{User-Agent}i", SlotUserAgent}, {u"sc-status", SlotStatus}, {u"status", SlotStatus},
        {u"%s", SlotStatus}, {u"%>s", SlotStatus}, {u"sc-substatus", SlotSubStatus},
        {u"sc-win32-status", SlotWin32Status}, {u"sc-bytes", SlotBytes}, {u"%b", SlotBytes},
        {u"%B", SlotBytes}, {u"cs-version", SlotProtocolVersion}, {u"PROTOCOL", SlotProtocolVersion},
        {u"%H", SlotProtocolVersion}, {u"cs(Referer)", SlotReferer}, {u"referrer", SlotReferer},
        {u"%{Referer}i", SlotReferer}, {u"cs(Cookie)", SlotCookie}, {u"%{Cookie}i", SlotCookie},
        {u"time-taken", SlotTimeTaken}, {u"%T", SlotTimeTaken}, {u"LogFilename", SlotLogFileName},
        {u"%f", SlotLogFileName}, {u"RecordNumber", SlotRecordNumber},
        {u"ComputerName", SlotServerName}, {u"%v", SlotServerName}, {u"%V", SlotServerName},
        {u"BytesSent", SlotBytesSent}, {u"BytesReceived", SlotBytesReceived},
        {u"Ident", SlotIdent}, {u"%l", SlotIdent}, {u"%r", SlotRequestLine},
        {u"%{Host}i", SlotHost}, {u"%{X-Forwarded-For}i", SlotOtherHeader},
        {u"%t", SlotDateTime}, {u"%{}i", SlotOther}, {u"%D", SlotOther}, {u"cs-host", SlotOther},
        {u"Date", SlotOther}, {u"", SlotOther}, {u"request RESOURCE PROTOCOL", SlotOther},
        {u"x%{Referer}iy", SlotReferer}, {u"%{Referer", SlotOther},
    };
    // The failure message narrows each unit to a char, so it reads right only for ASCII names.
    for (auto [name, slot] : cases)
        EXPECT_EQ(SlotForFieldName(name), slot) << std::string(name.begin(), name.end());
}

TEST(ColumnIndex, NamedMembersAreTheSlots)
{
    // Slot(n) returns a reference to the same storage as the named member for that slot.
    rg_LieSuoYinLei index;
    index.Slot(SlotUserAgent) = 9;
    index.Slot(SlotOther) = 4;
    EXPECT_EQ(index.ColUserAgent, 9);
    EXPECT_EQ(index.ColOther, 4);
    rg_LieSuoYinLei copy;
    EXPECT_FALSE(copy.Equals(index));
    // Assign gives 1 when copying another index and 0 when handed a string; Reset sets the columns
    // back to 0.
    EXPECT_EQ(copy.Assign(index), 1);
    EXPECT_TRUE(copy.Equals(index));
    EXPECT_EQ(copy.Assign(CWString(u"x")), 0);
    copy.Reset();
    EXPECT_EQ(copy.ColUserAgent, 0);
}

TEST(ColumnIndex, StreamForm)
{
    rg_LieSuoYinLei index;
    // slot * 3 - 7 gives each slot a distinct value, some negative: slot 0 gets -7 and slot 1 gets
    // -4.
    for (int slot = 0; slot < LogFieldSlotCount; ++slot)
        index.Slot(slot) = slot * 3 - 7;
    CTesMem bytes;
    {
        // The stream and sink are closed before the bytes are checked.
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(index.Save(out));
    }
    // Bytes 4 to 7 hold slot 1's value, 1 * 3 - 7 = -4, read straight into an int32, so nothing
    // comes before the slots and they follow in slot order.
    ASSERT_EQ(bytes.GetSize(), 124);
    int32_t second;
    std::memcpy(&second, bytes.GetData() + 4, 4);
    EXPECT_EQ(second, -4);
    rg_LieSuoYinLei loaded;
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_TRUE(loaded.Equals(index));
    // One byte short, Load fails and the stream reports kStreamShortRead.
    MemorySource shortSource(bytes.GetData(), 123);
    InStream shortIn(shortSource);
    EXPECT_FALSE(loaded.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), kStreamShortRead);
}
