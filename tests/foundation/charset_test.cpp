/*
 * Tests the charset layer: the code-page table and name lookup, byte-order marks, a delimited-list
 * check, the HTML meta charset search, detection of a charset from raw bytes, and in-place
 * conversion of CTesMem buffers between named charsets. Conversions return 1 or 0, empty the
 * buffer when they fail and may rewrite the passed names: an ANSI source becomes the resolved
 * charset and loose spellings become canonical ones. Detection falls back to the active ANSI code
 * page, which AnsiCodePage swaps for one scope, and several expectations assume that page resolves
 * to GBK.
 */
#include "foundation/charset.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/system/codepage.h"

namespace {

using namespace rg_Korvel_MingLingJi;

// Bytes and Str copy raw bytes both ways, Units copies UTF-16 units in memory order at two bytes
// each, and Text halves the size, dropping an odd trailing byte.
CTesMem Bytes(std::string_view s) { return CTesMem(s.data(), static_cast<int64_t>(s.size())); }
std::string Str(const CTesMem& m) { return std::string(reinterpret_cast<const char*>(m.GetData()), m.GetSize()); }
CTesMem Units(std::u16string_view text) { return CTesMem(text.data(), static_cast<int64_t>(text.size() * 2)); }
std::u16string Text(const CTesMem& m)
{
    return std::u16string(reinterpret_cast<const char16_t*>(m.GetData()), static_cast<size_t>(m.GetSize() / 2));
}

// Runs a test body with another active ANSI code page and puts the old one back.
class AnsiCodePage {
public:
    // The old page is read before the switch, and the destructor puts it back, so a failing
    // expectation still leaves later tests on the original page; two nested objects unwind in
    // reverse order.
    explicit AnsiCodePage(int codePage) : old_(plat::GetACP()) { plat::SetACP(codePage); }
    ~AnsiCodePage() { plat::SetACP(old_); }

private:
    int old_;
};

TEST(Charset, CodePageTable)
{
    const std::u16string_view table = CodePageTable().View();
    EXPECT_TRUE(table.starts_with(u"\r\n708,ASMO-708,阿拉伯字符 (ASMO 708)\r\n720,"));
    EXPECT_TRUE(table.ends_with(u"\r\n65001,utf-8,Unicode (UTF-8) \r\n"));
    size_t rows = 0;
    // Rows are counted by the CRLFs that open them; the test p + 2 < size leaves out the final
    // CRLF, which closes the last row, giving 31 rows.
    for (size_t p = table.find(u"\r\n"); p + 2 < table.size(); p = table.find(u"\r\n", p + 2))
        ++rows;
    EXPECT_EQ(rows, 31u);

    struct Case {
        int codePage;
        std::u16string name;
    };
    // Code pages absent from the table give an empty name, and 9360 and 93 show the lookup does
    // not accept a partial match on the number.
    const Case cases[] = {{936, u"GBK"},     {1252, u"ISO-8859-1"}, {65001, u"UTF-8"}, {708, u"ASMO-708"},
                          {950, u"BIG5"},    {437, u""},           {9360, u""},       {93, u""},
                          {50932, u"_AUTODETECT"}};
    for (const Case& c : cases)
        EXPECT_EQ(CharsetNameForCodePage(c.codePage), c.name) << c.codePage;
}

TEST(Charset, ByteOrderMarks)
{
    // Mark lookup ignores case, and "UTF-16" and "utf-16le" give the same mark, while "UTF8"
    // without a hyphen and non-Unicode charsets give none.
    EXPECT_EQ(Str(BomForCharset(u"utf-8")), "\xEF\xBB\xBF");
    EXPECT_EQ(Str(BomForCharset(u"UTF-16")), "\xFF\xFE");
    EXPECT_EQ(Str(BomForCharset(u"utf-16le")), "\xFF\xFE");
    EXPECT_EQ(Str(BomForCharset(u"UTF-16BE")), "\xFE\xFF");
    EXPECT_EQ(BomForCharset(u"UTF8").GetSize(), 0);
    EXPECT_EQ(BomForCharset(u"GBK").GetSize(), 0);
}

TEST(Charset, DelimitedList)
{
    // Items are trimmed of spaces and compared case-sensitively as whole items; every character of
    // the delimiter string splits, and an empty key never matches an empty item.
    EXPECT_EQ(IsInDelimitedList(u"UTF-8", u"GBK|UTF-8|UTF-16", u"|"), 1);
    EXPECT_EQ(IsInDelimitedList(u"UTF-8", u" GBK | UTF-8 ", u"|"), 1);
    EXPECT_EQ(IsInDelimitedList(u"utf-8", u"GBK|UTF-8", u"|"), 0);
    EXPECT_EQ(IsInDelimitedList(u"", u"a||b", u"|"), 0);
    EXPECT_EQ(IsInDelimitedList(u"b", u"a,b;c", u",;"), 1);
    EXPECT_EQ(IsInDelimitedList(u"UTF", u"UTF-8", u"|"), 0);
}

TEST(Charset, HtmlMetaCharset)
{
    struct Case {
        const char* name;
        std::u16string page;
        std::u16string charset;
    };
    // The search is case-insensitive, goes on past metas without a charset, finds charset= inside
    // a content attribute and takes either quote, but an unquoted value or a charset outside a
    // meta element gives an empty result.
    const Case cases[] = {
        {"upper case element", u"<HTML><META CHARSET=\"UTF-8\"></HTML>", u"UTF-8"},
        {"second element", u"<meta name=\"x\" content=\"y\"><meta charset=\"gb2312\">", u"gb2312"},
        {"http-equiv", u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">", u"GBK"},
        {"single quotes", u"<meta charset='big5'>", u"big5"},
        {"unquoted without a quote after it", u"<meta charset=utf-8>", u""},
        {"no meta", u"<html><body>charset=\"x\"</body>", u""},
        {"empty", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindHtmlCharset(c.page), c.charset);
    }
}

TEST(Charset, DetectionOrder)
{
    struct Case {
        const char* name;
        std::string bytes;
        int html;
        std::u16string defaultCharset;
        std::u16string charset;
        int32_t bomLength;
    };
    // Detection order: a byte-order mark first, reporting its length; then a zero as the second or
    // first byte for UTF-16 without a mark; then valid UTF-8; then the caller's default or the
    // system charset. With the HTML flag on, a meta name is used unless the bytes are valid UTF-8
    // (the gb2312 pair).
    const Case cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF" "abc", 0, u"", u"UTF-8", 3},
        {"utf-16le mark", "\xFF\xFE" "a\0", 0, u"", u"UTF-16", 2},
        {"utf-16be mark", "\xFE\xFF\0a", 0, u"", u"UTF-16BE", 2},
        {"second byte zero", std::string("a\0b\0", 4), 0, u"", u"UTF-16", 0},
        {"first byte zero", std::string("\0a\0b", 4), 0, u"", u"UTF-16BE", 0},
        {"utf-8 text", "\xE4\xB8\xAD\xE6\x96\x87 ok", 0, u"", u"UTF-8", 0},
        {"emoji log", "GET /\xF0\x9F\x98\x80 \xF0\x9F\x98\x80", 0, u"", u"UTF-8", 0},
        {"gbk text", "\xD6\xD0\xCE\xC4 ok", 0, u"", u"GBK", 0},
        {"gbk text with default", "\xD6\xD0\xCE\xC4", 0, u"BIG5", u"BIG5", 0},
        {"pure ascii is the system charset", "GET / HTTP/1.1", 0, u"", u"GBK", 0},
        {"html names its charset", "<meta charset=\"big5\">\xA4\xA4", 1, u"", u"big5", 0},
        {"html gb2312 that is utf-8", "<meta charset=\"gb2312\">\xE4\xB8\xAD\xE6\x96\x87", 1, u"", u"UTF-8", 0},
        {"html gb2312 that is gbk", "<meta charset=\"gb2312\">\xD6\xD0\xCE\xC4", 1, u"", u"gb2312", 0},
        {"html flag off ignores meta", "<meta charset=\"big5\">", 0, u"", u"GBK", 0},
        {"one byte", "a", 0, u"", u"GBK", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t bom = 0;
        EXPECT_EQ(DetectTextCharset(Bytes(c.bytes), c.html, &bom, c.defaultCharset), c.charset);
        EXPECT_EQ(bom, c.bomLength);
    }
    // A null pointer for the mark length is accepted.
    EXPECT_EQ(DetectTextCharset(Bytes("\xEF\xBB\xBF"), 0, nullptr, u""), u"UTF-8");
}

TEST(Charset, DetectionWithoutATableCodePage)
{
    AnsiCodePage dos(437);
    // Code page 437 has no table entry, so detection falls back to GBK; 1252 does and reports its
    // table name.
    EXPECT_EQ(DetectTextCharset(Bytes("abc"), 0, nullptr, u""), u"GBK");
    AnsiCodePage western(1252);
    EXPECT_EQ(DetectTextCharset(Bytes("abc"), 0, nullptr, u""), u"ISO-8859-1");
}

TEST(Charset, RoundTripsThroughUtf16)
{
    struct Case {
        std::u16string charset;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"GBK", u"日志分析 ok", "\xC8\xD5\xD6\xBE\xB7\xD6\xCE\xF6 ok"},
        {u"BIG5", u"日誌分析", "\xA4\xE9\xBB\x78\xA4\xC0\xAA\x52"},
        {u"UTF-16BE", u"中A", std::string("\x4E\x2D\0A", 4)},
        {u"UTF-8", u"中A", "\xE4\xB8\xAD" "A"},
        {u"utf8", u"中", "\xE4\xB8\xAD"},
        {u"GB18030", u"\U00020000", "\x95\x32\x82\x36"},
        {u"BIG5-HKSCS", u"中", "\xA4\xA4"},
        {u"windows-1251", u"Ж", "\xC6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.charset.begin(), c.charset.end()));
        CTesMem bytes = Units(c.text);
        // Each case converts UTF-16 into the charset and back through the name "UTF-16LE"; "utf8"
        // shows a loose spelling accepted, and the GB18030 case carries a character outside the
        // basic plane through a surrogate pair.
        EXPECT_EQ(ConvertBytesCharset(bytes, u"UTF-16", c.charset, 0, {}), 1);
        EXPECT_EQ(Str(bytes), c.bytes);
        EXPECT_EQ(ConvertBytesCharset(bytes, c.charset, u"UTF-16LE", 0, {}), 1);
        EXPECT_EQ(Text(bytes), c.text);
    }
}

TEST(Charset, NameRewritesAndSkipping)
{
    CTesMem bytes = Bytes("xx\x95\x32\x82\x36");
    CWString source(u"ANSI"), target(u"UTF-16");
    // The fifth argument names the charset used for an ANSI source and is written back into
    // source, after the first 2 bytes are skipped.
    EXPECT_EQ(ConvertBytesCharset(bytes, source, target, 2, u"GB18030"), 1);
    EXPECT_EQ(source, u"GB18030");
    EXPECT_EQ(Text(bytes), u"\U00020000");

    bytes = Bytes("\xD6\xD0");
    source = CWString(u"ansi");
    EXPECT_EQ(ConvertBytesCharset(bytes, source, target, 0, {}), 1);
    // With no override, "ansi" resolves to the active code page's charset, GBK here.
    EXPECT_EQ(source, u"GBK");
    EXPECT_EQ(Text(bytes), u"中");

    bytes = Units(u"a");
    source = CWString(u"UTF-16");
    target = CWString(u"Utf8");
    EXPECT_EQ(ConvertBytesCharset(bytes, source, target, 0, {}), 1);
    EXPECT_EQ(target, u"UTF-8");
    EXPECT_EQ(Str(bytes), "a");

    // Equal names only drop the skipped bytes.
    bytes = Bytes("\xEF\xBB\xBF\xFF");
    // Equal names, ignoring case, only drop the skipped bytes and do not check the rest, so the
    // lone 0xFF byte stays.
    EXPECT_EQ(ConvertBytesCharset(bytes, u"utf-8", u"UTF-8", 3, {}), 1);
    EXPECT_EQ(Str(bytes), "\xFF");
}

TEST(Charset, UnknownCharsetFails)
{
    CTesMem bytes = Bytes("abc");
    EXPECT_EQ(ConvertBytesCharset(bytes, u"no-such-charset", u"UTF-16", 0, {}), 0);
    // An unknown name on either side returns 0 and leaves the buffer empty.
    EXPECT_EQ(bytes.GetSize(), 0);
    bytes = Units(u"abc");
    EXPECT_EQ(ConvertBytesCharset(bytes, u"UTF-16", u"no-such-charset", 0, {}), 0);
    EXPECT_EQ(bytes.GetSize(), 0);
}

TEST(Charset, SystemConversionsKeepWhatFollowsAZero)
{
    CTesMem bytes = Bytes(std::string("a\0\0b\xD6\xD0", 6));
    // The system conversions drop embedded zero bytes or units but go on converting what follows
    // them.
    AnsiToUtf16Bytes(bytes);
    EXPECT_EQ(Text(bytes), u"ab中");
    Utf16ToAnsiBytes(bytes);
    EXPECT_EQ(Str(bytes), "ab\xD6\xD0");

    bytes = Bytes(std::string("x\0y\xE4\xB8\xAD", 6));
    Utf8ToUtf16Bytes(bytes);
    EXPECT_EQ(Text(bytes), u"xy中");
    Utf16ToUtf8Bytes(bytes);
    EXPECT_EQ(Str(bytes), "xy\xE4\xB8\xAD");

    bytes = Units(std::u16string(u"a\0b", 3));
    // UTF-16 to UTF-16BE swaps every byte pair, and SwapUtf16ByteOrder swaps them back.
    EXPECT_EQ(ConvertBytesCharset(bytes, u"UTF-16", u"UTF-16BE", 0, {}), 1);
    EXPECT_EQ(Str(bytes), std::string("\0a\0b", 4));
    SwapUtf16ByteOrder(bytes);
    EXPECT_EQ(Text(bytes), u"ab");

    CTesMem pure = Bytes("plain ascii line\r\n");
    AnsiToUtf16Bytes(pure);
    EXPECT_EQ(Text(pure), u"plain ascii line\r\n");
}

TEST(Charset, DecodeStraightIntoText)
{
    CWString charset(u"UTF-8");
    CWString text;
    // The skip count is applied before decoding, the zero unit in the UTF-16BE input is dropped,
    // and a failed decode leaves text empty.
    EXPECT_EQ(DecodeBytesToText(Bytes("\xEF\xBB\xBF\xE4\xB8\xAD"), 3, charset, {}, text), 1);
    EXPECT_EQ(text, u"中");
    charset = CWString(u"UTF-16BE");
    EXPECT_EQ(DecodeBytesToText(Bytes(std::string("\0a\0\0\0b", 6)), 0, charset, {}, text), 1);
    EXPECT_EQ(text, u"ab");
    charset = CWString(u"big5");
    EXPECT_EQ(DecodeBytesToText(Bytes("\xA4\xA4"), 0, charset, {}, text), 1);
    EXPECT_EQ(text, u"中");
    charset = CWString(u"nope");
    EXPECT_EQ(DecodeBytesToText(Bytes("a"), 0, charset, {}, text), 0);
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace

namespace {

TEST(Charset, RandomBytesConvertInEveryCharset)
{
    // A fixed seed makes each run draw the same bytes; every round makes 0 to 63 bytes, about a
    // quarter of them zeros, and skips 0 to 3 leading bytes.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::string raw(random() % 64, '\0');
        for (char& c : raw)
            c = static_cast<char>(random() % 4 == 0 ? 0 : random());
        for (const char16_t* charset : {u"UTF-8", u"UTF-16", u"UTF-16BE", u"GBK", u"BIG5", u"GB18030", u"hz-gb-2312"}) {
            CTesMem bytes = Bytes(raw);
            // Every charset must accept arbitrary bytes and the reverse conversion must also
            // succeed, while detection with the HTML flag on must always return some name.
            ASSERT_EQ(ConvertBytesCharset(bytes, charset, u"UTF-16", static_cast<int64_t>(random() % 4), {}), 1);
            // Equal names only skip bytes; every real conversion gives whole units without zeros.
            if (std::u16string_view(charset) != u"UTF-16") {
                EXPECT_EQ(bytes.GetSize() % 2, 0);
                EXPECT_EQ(Text(bytes).find(u'\0'), std::u16string::npos);
            }
            EXPECT_EQ(ConvertBytesCharset(bytes, u"UTF-16", charset, 0, {}), 1);
        }
        EXPECT_EQ(DetectTextCharset(Bytes(raw), 1, nullptr, u"").IsEmpty(), false);
    }
}

}  // namespace
