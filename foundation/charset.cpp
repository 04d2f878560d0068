/*
 * Detects the charset of byte buffers and converts them between charsets, either into other bytes
 * or straight into a text. Each conversion first runs Plan, which rewrites the "ANSI" and "UTF8"
 * names, compares the upper-cased results and picks a Codec for each side. Recode then decodes
 * into a block of UTF-16LE units through a UnitSink and encodes that block with the target codec.
 * Detection tries byte-order marks, zero bytes, HTML meta elements, a UTF-8 test and then the
 * defaults, in that order.
 */
#include "foundation/charset.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/text_cutting.h"
#include "foundation/utf_codec.h"
#include "platform/com/charset_stream.h"
#include "platform/system/codepage.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Each row starts with \r\n and the text ends with one, so every row, the first included, can be
// found by a \r\n, number, comma prefix.
constexpr char16_t kCodePageRows[] =
    u"\r\n708,ASMO-708,阿拉伯字符 (ASMO 708)"
    u"\r\n720,DOS-720,阿拉伯字符 (DOS)"
    u"\r\n28596,iso-8859-6,阿拉伯字符 (ISO)"
    u"\r\n1256,windows-1256,阿拉伯字符 (Windows)"
    u"\r\n1257,windows-1257,波罗的海字符 (Windows)"
    u"\r\n852,ibm852,中欧字符 (DOS)"
    u"\r\n28592,iso-8859-2,中欧字符 (ISO)"
    u"\r\n1250,windows-1250,中欧字符 (Windows)"
    u"\r\n936,gbk,简体中文 (GB2312)"
    u"\r\n950,big5,繁体中文 (Big5)"
    u"\r\n862,DOS-862,希伯来字符 (DOS)"
    u"\r\n866,cp866,西里尔字符 (DOS)"
    u"\r\n874,windows-874,泰语 (Windows)"
    u"\r\n932,shift_jis,日语 (Shift-JIS)"
    u"\r\n949,ks_c_5601-1987,朝鲜语"
    u"\r\n1251,windows-1251,西里尔字符 (Windows)"
    u"\r\n1252,iso-8859-1,西欧字符"
    u"\r\n1253,windows-1253,希腊字符 (Windows)"
    u"\r\n1254,iso-8859-9,土耳其字符 (Windows)"
    u"\r\n1255,windows-1255,希伯来字符 (Windows)"
    u"\r\n1258,windows-1258,越南字符 (Windows)"
    u"\r\n20866,koi8-r,西里尔字符 (KOI8-R)"
    u"\r\n21866,koi8-ru,西里尔字符 (KOI8-U)"
    u"\r\n28595,iso-8859-5,西里尔字符 (ISO)"
    u"\r\n28597,iso-8859-7,希腊字符 (ISO)"
    u"\r\n28598,iso-8859-8,希伯来字符 (ISO-Visual)"
    u"\r\n38598,iso-8859-8-i,希伯来字符 (ISO-Logical)"
    u"\r\n50932,_autodetect,日语 (自动选择)"
    u"\r\n51932,euc-jp,日语 (EUC)"
    u"\r\n52936,hz-gb-2312,简体中文 (HZ)"
    u"\r\n65001,utf-8,Unicode (UTF-8) "
    u"\r\n";

CWString Upper(std::u16string_view name)
{
    CWString upper(name);
    upper.MakeUpper();
    return upper;
}

// Control characters and the space (code units 0 to 32) count as white space when list pieces are
// trimmed.
bool IsTrimmable(char16_t c) { return c <= 32; }

std::u16string_view Trimmed(std::u16string_view piece)
{
    while (!piece.empty() && IsTrimmable(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && IsTrimmable(piece.back()))
        piece.remove_suffix(1);
    return piece;
}

const uint8_t* Data(const CTesMem& bytes) { return bytes.GetData(); }
size_t Size(const CTesMem& bytes) { return static_cast<size_t>(bytes.GetSize()); }

// How the bytes of a charset are turned into UTF-16 and back.
enum class Codec { Same, Ansi, Utf8, Utf16LE, Utf16BE, Stream };

// The system charset: the table's name of the active ANSI code page, upper case, or empty.
CWString SystemCharset() { return CharsetNameForCodePage(plat::GetACP()); }

// Applies the "ANSI" and "UTF8" rewrites to an upper-case name in place.
void RewriteName(CWString& name, const CWString& upper, std::u16string_view defaultCharset, const CWString& system)
{
    // Only these two exact names are rewritten; any other name is kept as written, in its own
    // case. With an empty default and code page 936 active, "ansi" becomes "GBK".
    if (upper == u"ANSI")
        name = defaultCharset.empty() ? system : CWString(defaultCharset);
    else if (upper == u"UTF8")
        name = CWString(u"UTF-8");
}

// UTF-8, both UTF-16 forms and the system charset are converted here. Every other name goes to
// the charset stream, which would give the same results for these four.
Codec CodecFor(const CWString& upper, const CWString& system)
{
    // The system charset is tested first, so a name equal to it uses the platform code page even
    // when a case below would also match it.
    if (!system.IsEmpty() && upper == system)
        return Codec::Ansi;
    if (upper == u"UTF-8")
        return Codec::Utf8;
    if (upper == u"UTF-16" || upper == u"UTF-16LE")
        return Codec::Utf16LE;
    if (upper == u"UTF-16BE")
        return Codec::Utf16BE;
    return Codec::Stream;
}

// A block of UTF-16 units that a decoder sizes: the decoder asks for room, writes, then sets
// the final count.
class UnitSink {
public:
    virtual ~UnitSink() = default;
    // Returns the start of the resized block; callers write at most the size they asked for, then
    // resize again to the count actually produced.
    virtual char16_t* Resize(size_t units) = 0;
};

class MemUnits : public UnitSink {
public:
    explicit MemUnits(CTesMem& mem) : mem_(mem) {}
    char16_t* Resize(size_t units) override
    {
        // Two bytes per unit: 5 units make a 10-byte block.
        return reinterpret_cast<char16_t*>(mem_.SetSize(static_cast<int64_t>(units) * 2));
    }

private:
    CTesMem& mem_;
};

class TextUnits : public UnitSink {
public:
    explicit TextUnits(CWString& text) : text_(text) {}
    char16_t* Resize(size_t units) override { return text_.SetLength(static_cast<int64_t>(units)); }

private:
    CWString& text_;
};

void PutUnits(UnitSink& sink, std::u16string_view units)
{
    // An empty view returns early, so memcpy is never handed its pointer.
    if (units.empty()) {
        sink.Resize(0);
        return;
    }
    char16_t* out = sink.Resize(units.size());
    std::memcpy(out, units.data(), units.size() * 2);
    // Zero units are squeezed out and the block shrinks to what remains; "a\0b" leaves 2 units.
    sink.Resize(RemoveZeroUnits(out, units.size()));
}

bool IsPureAscii(const uint8_t* p, size_t n)
{
    size_t i = 0;
    // Eight bytes at a time: the mask tests the high bit of every byte, and memcpy reads the word
    // without alignment rules.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull)
            return false;
    }
    // The last n mod 8 bytes are checked one by one.
    for (; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
    }
    return true;
}

// Turns n bytes into UTF-16 units in the sink. False when the charset is not known.
bool Decode(const uint8_t* p, size_t n, Codec codec, const CWString& name, UnitSink& sink)
{
    switch (codec) {
    case Codec::Utf8:
    case Codec::Ansi:
        // The ANSI code pages all read ASCII as itself, so a pure ASCII buffer takes the fast road.
        if (codec == Codec::Utf8 || IsPureAscii(p, n)) {
            // UTF-8 never gives more units than bytes, so n units are enough; ASCII bytes decode
            // to themselves in either charset.
            char16_t* out = sink.Resize(n);
            sink.Resize(DecodeUtf8(p, n, out));
            return true;
        }
        {
            // Straight into the text: the code pages give at most one unit per byte.
            const std::string_view bytes(reinterpret_cast<const char*>(p), n);
            char16_t* out = sink.Resize(n);
            // The first call writes into the n units already sized. When it fails, the second form
            // returns its own result, which PutUnits copies in.
            if (auto units = plat::MultiByteToWideChar(plat::GetACP(), bytes, out, n)) {
                sink.Resize(RemoveZeroUnits(out, *units));
                return true;
            }
            PutUnits(sink, plat::MultiByteToWideChar(plat::GetACP(), bytes));
            return true;
        }
    case Codec::Utf16LE:
    case Codec::Utf16BE: {
        // An odd last byte is a unit with a zero high byte.
        const size_t units = (n + 1) / 2;
        char16_t* out = sink.Resize(units);
        if (units == 0)
            return true;
        // Zeroing the last unit before the copy leaves its high byte 0 when n is odd.
        out[units - 1] = 0;
        std::memcpy(out, p, n);
        if (codec == Codec::Utf16BE)
            SwapBytePairs(reinterpret_cast<uint8_t*>(out), n & ~size_t{1});
        sink.Resize(RemoveZeroUnits(out, units));
        return true;
    }
    case Codec::Stream: {
        // An unknown name gives no text, and Decode returns false.
        auto text = plat::CharsetStream::ReadText(name.View(), {reinterpret_cast<const char*>(p), n});
        if (!text)
            return false;
        PutUnits(sink, *text);
        return true;
    }
    case Codec::Same:
        // Same carries no conversion and falls through to false; the callers here replace it or
        // stop before decoding.
        break;
    }
    return false;
}

// Turns UTF-16 units into bytes of the target. False when the charset is not known.
bool Encode(std::u16string_view units, Codec codec, const CWString& name, CTesMem& out)
{
    switch (codec) {
    case Codec::Utf16LE:
    case Codec::Utf16BE:
        // The units are already UTF-16LE; for big-endian each pair of the copy is swapped.
        out.Assign(units.data(), static_cast<int64_t>(units.size() * 2));
        if (codec == Codec::Utf16BE)
            SwapBytePairs(out.GetData(), Size(out));
        return true;
    case Codec::Utf8: {
        // Three bytes per unit is the most UTF-8 needs: a single unit takes up to 3 bytes and a
        // surrogate pair takes 4 for 2 units. 2 units reserve 6 bytes, then the block shrinks to
        // what EncodeUtf8 wrote.
        uint8_t* p = out.SetSize(static_cast<int64_t>(units.size() * 3));
        out.SetSize(static_cast<int64_t>(EncodeUtf8(units.data(), units.size(), p)));
        return true;
    }
    case Codec::Ansi: {
        const std::string bytes = plat::WideCharToMultiByte(plat::GetACP(), units);
        out.Assign(bytes.data(), static_cast<int64_t>(bytes.size()));
        return true;
    }
    case Codec::Stream: {
        auto bytes = plat::CharsetStream::WriteText(name.View(), units);
        if (!bytes)
            return false;
        out.Assign(bytes->data(), static_cast<int64_t>(bytes->size()));
        return true;
    }
    case Codec::Same:
        break;
    }
    return false;
}

// The names after the "ANSI" and "UTF8" rewrites, and how to convert between them.
struct ConversionPlan {
    Codec from = Codec::Same;
    Codec to = Codec::Same;
};

ConversionPlan Plan(CWString& source, CWString& target, std::u16string_view defaultCharset)
{
    const CWString system = SystemCharset();
    // Both names are rewritten in place, which is how the CWString overload hands the final names
    // back.
    RewriteName(source, Upper(source), defaultCharset, system);
    RewriteName(target, Upper(target), defaultCharset, system);
    const CWString from = Upper(source);
    const CWString to = Upper(target);
    // Names equal after the rewrite need no conversion: "utf8" against "UTF-8" makes both sides
    // "UTF-8" and returns Same for both.
    if (from == to)
        return {};
    return {CodecFor(from, system), CodecFor(to, system)};
}

// Decodes bytes[start..] with one codec and encodes the units with another into `out`.
bool Recode(const CTesMem& bytes, int64_t skip, Codec from, const CWString& source, Codec to,
            const CWString& target, CTesMem& out)
{
    // A skip below 0 reads from the start; a skip past the end leaves nothing to decode.
    const int64_t start = std::clamp<int64_t>(skip, 0, bytes.GetSize());
    CTesMem units;
    MemUnits sink(units);
    if (!Decode(Data(bytes) + start, Size(bytes) - static_cast<size_t>(start), from, source, sink))
        return false;
    // UTF-16LE is already the decoded form, so the unit block becomes the result without encoding.
    if (to == Codec::Utf16LE) {
        out = std::move(units);
        return true;
    }
    const std::u16string_view view(reinterpret_cast<const char16_t*>(units.GetData()), Size(units) / 2);
    return Encode(view, to, target, out);
}

// The system's own conversions, in place.
void RecodeInPlace(CTesMem& bytes, Codec from, Codec to)
{
    CTesMem out;
    // Empty names suffice here, because only the Stream codec reads a name.
    Recode(bytes, 0, from, CWString(), to, CWString(), out);
    bytes = std::move(out);
}

void DropFirst(CTesMem& bytes, int64_t skip)
{
    // A skip of zero or less keeps every byte; a skip past the end empties the buffer.
    if (skip >= 1)
        bytes.Remove(0, std::min(skip, bytes.GetSize()));
}

}  // namespace

const CWString& CodePageTable()
{
    // Built on first use and shared by every later call.
    static const CWString table = CWConstString(kCodePageRows);
    return table;
}

int LooksLikeUtf8(const CTesMem& bytes) { return CountsAsUtf8(Data(bytes), Size(bytes)); }

CTesMem BomForCharset(std::u16string_view charset)
{
    const CWString upper = Upper(charset);
    if (upper == u"UTF-8")
        return CTesMem("\xEF\xBB\xBF", 3);
    if (upper == u"UTF-16" || upper == u"UTF-16LE")
        return CTesMem("\xFF\xFE", 2);
    if (upper == u"UTF-16BE")
        return CTesMem("\xFE\xFF", 2);
    return CTesMem();
}

CWString CharsetNameForCodePage(int codePage)
{
    // Building "\r\n936," anchors the match to a row start, so 936 cannot match the tail of 52936.
    // The name is the text up to the next comma, so "gbk" is returned as "GBK".
    CWString start(u"\r\n");
    start.Append(CWString(codePage));
    start.Append(u',');
    CWString name = GetTextBetween(CodePageTable().View(), start.View(), u",", true);
    name.MakeUpper();
    return name;
}

int IsInDelimitedList(std::u16string_view text, std::u16string_view list, std::u16string_view delimiters)
{
    size_t begin = 0;
    // The <= lets the piece after the last delimiter be read; begin only passes the size after
    // that last piece.
    while (begin <= list.size()) {
        // With no delimiters the whole list is one piece.
        size_t end = delimiters.empty() ? std::u16string_view::npos : list.find_first_of(delimiters, begin);
        if (end == std::u16string_view::npos)
            end = list.size();
        const std::u16string_view piece = Trimmed(list.substr(begin, end - begin));
        // Text "b", list "a, b;c" and delimiters ",;" give the pieces a, b and c and return 1. The
        // comparison is exact, with no case folding.
        if (!piece.empty() && piece == text)
            return 1;
        begin = end + 1;
    }
    return 0;
}

CWString FindHtmlCharset(std::u16string_view page)
{
    int64_t position = 0;
    while (position >= 0) {
        // The loop only ends once GetTextBetween leaves position negative, or when a charset is
        // found.
        const CWString tag = GetTextBetween(page, u"<meta", u">", position, true);
        if (tag.IsEmpty())
            continue;
        // The quoted forms are tried first, so charset="utf-8" yields utf-8 without its quotes.
        // The last form catches an unquoted charset=utf-8 that ends at the closing quote of
        // content="...".
        const std::u16string_view forms[][2] = {
            {u"charset=\"", u"\""},
            {u"charset='", u"'"},
            {u"charset=", u"\""},
        };
        for (const auto& form : forms) {
            CWString name = GetTextBetween(tag.View(), form[0], form[1], true);
            if (!name.IsEmpty())
                return name;
        }
    }
    return CWString();
}

CWString DetectTextCharset(const CTesMem& bytes, int html, int32_t* bomLength, std::u16string_view defaultCharset)
{
    const uint8_t* p = Data(bytes);
    const size_t n = Size(bytes);
    auto startsWith = [&](std::string_view mark) {
        return n >= mark.size() && std::memcmp(p, mark.data(), mark.size()) == 0;
    };
    auto bom = [&](int32_t length, const char16_t* name) {
        if (bomLength)
            *bomLength = length;
        return CWString(name);
    };
    if (startsWith("\xEF\xBB\xBF"))
        return bom(3, u"UTF-8");
    if (startsWith("\xFF\xFE"))
        return bom(2, u"UTF-16");
    if (startsWith("\xFE\xFF"))
        return bom(2, u"UTF-16BE");
    // Without a mark, a zero byte in either of the first two places points to UTF-16 text of ASCII
    // characters; "A" in UTF-16LE is 41 00.
    if (n >= 2) {
        if (p[1] == 0)
            return CWString(u"UTF-16");
        if (p[0] == 0)
            return CWString(u"UTF-16BE");
    }
    if (html) {
        // The page is read in the ANSI code page only to find the meta elements, whose ASCII reads
        // the same in every code page.
        const std::u16string page = plat::MultiByteToWideChar(plat::GetACP(), {reinterpret_cast<const char*>(p), n});
        CWString named = FindHtmlCharset(page);
        if (!named.IsEmpty()) {
            const CWString upper = Upper(named);
            // A page that declares GBK or GB2312 but whose bytes look like UTF-8 is taken as
            // UTF-8.
            if ((upper == u"GBK" || upper == u"GB2312") && LooksLikeUtf8(bytes))
                return CWString(u"UTF-8");
            return named;
        }
    }
    if (LooksLikeUtf8(bytes))
        return CWString(u"UTF-8");
    if (!defaultCharset.empty())
        return CWString(defaultCharset);
    CWString system = SystemCharset();
    // The system charset is empty when the table lacks the active code page, and then "GBK" is the
    // last choice.
    if (!system.IsEmpty())
        return system;
    return CWString(u"GBK");
}

int ConvertBytesCharset(CTesMem& bytes, CWString& source, CWString& target, int64_t skip,
                        std::u16string_view defaultCharset)
{
    const ConversionPlan plan = Plan(source, target, defaultCharset);
    // Equal charsets only drop the skipped bytes; nothing is decoded.
    if (plan.from == Codec::Same) {
        DropFirst(bytes, skip);
        return 1;
    }
    CTesMem out;
    const bool ok = Recode(bytes, skip, plan.from, source, plan.to, target, out);
    // On failure the output is cleared before it replaces the bytes, so the caller gets an empty
    // buffer and 0.
    if (!ok)
        out.Clear();
    bytes = std::move(out);
    return ok ? 1 : 0;
}

int ConvertBytesCharset(CTesMem& bytes, std::u16string_view source, std::u16string_view target, int64_t skip,
                        std::u16string_view defaultCharset)
{
    // Local copies take the rewritten names, which this overload does not hand back.
    CWString from(source);
    CWString to(target);
    return ConvertBytesCharset(bytes, from, to, skip, defaultCharset);
}

int DecodeBytesToText(const CTesMem& bytes, int64_t skip, CWString& charset, std::u16string_view defaultCharset,
                      CWString& text)
{
    // The skip is clamped as in Recode before the pointer form does the work.
    const int64_t start = std::clamp<int64_t>(skip, 0, bytes.GetSize());
    return DecodeBytesToText(Data(bytes) + start, Size(bytes) - static_cast<size_t>(start), charset, defaultCharset,
                             text);
}

int DecodeBytesToText(const uint8_t* data, size_t size, CWString& charset, std::u16string_view defaultCharset,
                      CWString& text)
{
    CWString target(u"UTF-16");
    const ConversionPlan plan = Plan(charset, target, defaultCharset);
    // Same comes only from a charset of "UTF-16", which is read as UTF-16LE.
    const Codec from = plan.from == Codec::Same ? Codec::Utf16LE : plan.from;
    // The units go straight into the text, with no intermediate byte block.
    TextUnits sink(text);
    if (!Decode(data, size, from, charset, sink)) {
        text.Clear();
        return 0;
    }
    return 1;
}

void SwapUtf16ByteOrder(CTesMem& bytes) { SwapBytePairs(bytes.GetData(), Size(bytes)); }

void AnsiToUtf16Bytes(CTesMem& bytes) { RecodeInPlace(bytes, Codec::Ansi, Codec::Utf16LE); }

void Utf16ToAnsiBytes(CTesMem& bytes) { RecodeInPlace(bytes, Codec::Utf16LE, Codec::Ansi); }

void Utf16ToUtf8Bytes(CTesMem& bytes) { RecodeInPlace(bytes, Codec::Utf16LE, Codec::Utf8); }

void Utf8ToUtf16Bytes(CTesMem& bytes) { RecodeInPlace(bytes, Codec::Utf8, Codec::Utf16LE); }

}  // namespace rg_Korvel_MingLingJi
