/*
 * Turns a transfer's raw result into the response object, and writes that object to a stream and
 * reads it back. Fill resets the object, copies the body, then scans each header line once,
 * keeping every line and picking out the named fields. Load and Save walk the members in one fixed
 * order, which both must keep for a saved response to load back.
 */
#include "base/web_response.h"

#include "base/convert.h"
#include "base/stream.h"
#include "platform/system/http_transfer.h"

namespace rg_tessur_windows_WangLao {

namespace {

// The digits of a Content-Length value; 0 when it does not start with one.
int64_t ParseLength(const CWString& value)
{
    // Reads leading decimal digits only: "512; x" gives 512, while "abc" or an empty text gives 0.
    int64_t length = 0;
    for (char16_t unit : value.View()) {
        if (unit < u'0' || unit > u'9')
            break;
        length = length * 10 + (unit - u'0');
        // Stops once the value passes 2^52, so a long run of digits cannot overflow int64.
        if (length > (int64_t{1} << 52))
            break;
    }
    return length;
}

}  // namespace

void rg_WangYeFangWenXiangYingLei::Fill(const plat::HttpResponse& response)
{
    *this = rg_WangYeFangWenXiangYingLei();
    Body = CTesMem(response.body.data(), static_cast<int64_t>(response.body.size()));
    for (const std::string& raw : response.headerLines) {
        CWString line = AnsiBytesToText(raw);
        HeaderLines.Append(line.View());
        int64_t colon = line.Find(u":");
        // Lines without a colon, such as status lines, are kept only in HeaderLines.
        if (colon < 0)
            continue;
        CWString name = line.Left(colon);
        CWString value = line.Mid(colon + 1, line.GetLength());
        name.Trim();
        value.Trim();
        // A repeated name overwrites the earlier value, except Set-Cookie, whose values are all
        // appended.
        if (name == u"Set-Cookie")
            SetCookies.Append(value.View());
        else if (name == u"Location")
            Location = value;
        else if (name == u"Content-Type")
            ContentType = value;
        else if (name == u"Content-MD5")
            ContentMD5 = value;
        else if (name == u"Content-Encoding")
            ContentEncoding = value;
        else if (name == u"Content-Length")
            ContentLength = ParseLength(value);
    }
    RedirectCount = response.redirectCount;
    ResponseCode = response.responseCode;
    TotalTimeUs = response.totalTimeUs;
}

bool rg_WangYeFangWenXiangYingLei::Load(InStream& stream)
{
    Body.Load(stream);
    SetCookies.Load(stream);
    HeaderLines.Load(stream);
    for (CWString* text : {&Location, &ContentType, &ContentMD5, &ContentEncoding})
        text->Load(stream);
    stream.ReadValue(RedirectCount);
    stream.ReadValue(ResponseCode);
    stream.ReadValue(TotalTimeUs);
    stream.ReadValue(ContentLength);
    // Only the stream's final state is checked, after every member has been read.
    return stream.IsGood();
}

bool rg_WangYeFangWenXiangYingLei::Save(OutStream& stream) const
{
    // Same order as Load, member for member.
    Body.Save(stream);
    SetCookies.Save(stream);
    HeaderLines.Save(stream);
    for (const CWString* text : {&Location, &ContentType, &ContentMD5, &ContentEncoding})
        text->Save(stream);
    stream.WriteValue(RedirectCount);
    stream.WriteValue(ResponseCode);
    stream.WriteValue(TotalTimeUs);
    stream.WriteValue(ContentLength);
    return stream.IsGood();
}

}  // namespace rg_tessur_windows_WangLao
