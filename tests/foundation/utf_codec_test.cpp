#include "foundation/utf_codec.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/codepage.h"

namespace {

using namespace rg_Korvel_MingLingJi;

// Each input byte yields at most one UTF-16 unit (a four-byte sequence gives two units, a stray
// byte one U+FFFD), so bytes.size() bounds the output.
std::u16string Decode(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    out.resize(DecodeUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data()));
    return out;
}

// A unit encodes to at most three bytes: a surrogate pair is two units and four bytes, and a lone
// surrogate is three bytes of U+FFFD.
std::string Encode(std::u16string_view text)
{
    std::string out(text.size() * 3, '\0');
    out.resize(EncodeUtf8(text.data(), text.size(), reinterpret_cast<uint8_t*>(out.data())));
    return out;
}

// The vote is 1 only when valid multi-byte sequences outnumber stray bytes. In
// "\xC3\xA9\xC3\xA9\xFF" two beat one, and in "\xC3\xA9\xFF" the tie gives 0.
int Utf8Vote(std::string_view bytes)
{
    return CountsAsUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(UtfCodec, DecodesUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // An incomplete sequence becomes a single U+FFFD, while an overlong, surrogate or out-of-range
    // sequence gives one U+FFFD per byte. Zero bytes vanish without a trace.
    const Case cases[] = {
        {"ascii", "GET /index.html", u"GET /index.html"},
        {"two and three bytes", "\xC3\xA9\xE4\xB8\xAD", u"é中"},
        {"four bytes", "a\xF0\x9F\x98\x80" "b", u"a\U0001F600b"},
        {"zero bytes are dropped", std::string("ab\0\0\0cd", 7), u"abcd"},
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
        {"truncated before ascii", "\xE4\xB8" "a", u"\uFFFDa"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"long ascii run then multi-byte", std::string(37, 'x') + "\xE4\xB8\xAD", std::u16string(37, u'x') + u"中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.bytes), c.text);
    }
}

TEST(UtfCodec, DecodingAgreesWithTheSystemConverter)
{
    // The fixed seed makes every round reproducible. Each piece is preceded, two times in three,
    // by up to 19 'q' bytes, so stray and truncated bytes meet ASCII at many offsets.
    std::mt19937 random(7);
    const char pieces[][5] = {"a", "\n", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\x80", "\xE4", "\xF0\x9F", "\xFF"};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            const char* piece = pieces[random() % std::size(pieces)];
            bytes += random() % 3 ? std::string(random() % 20, 'q') : std::string();
            bytes += piece;
        }
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Decode(bytes), plat::MultiByteToWideChar(plat::CP_UTF8, bytes));
    }
}

TEST(UtfCodec, EncodesUtf8)
{
    EXPECT_EQ(Encode(u"a中\U0001F600"), "a\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // Lone surrogates encode as EF BF BD, and zero units are dropped on encoding as well as on
    // decoding.
    EXPECT_EQ(Encode(u"\xD800" u"x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(Encode(std::u16string(u"a\0b", 3)), "ab");
}

TEST(UtfCodec, Utf8Vote)
{
    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"pure ascii", "hello", 0},
        {"one lone lead byte", "\xC3", 0},
        {"two valid and one stray", "\xC3\xA9\xC3\xA9\xFF", 1},
        {"as many valid as stray", "\xC3\xA9\xFF", 0},
        {"four-byte sequences only", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", 1},
        {"emoji log line", std::string(100, 'a') + "\xF0\x9F\x98\x80 \xF0\x9F\x91\x8D", 1},
        {"gbk text", "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", 0},
        {"overlong counts as valid", "\xC0\xAF", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Vote(c.bytes), c.expected);
    }
}

TEST(UtfCodec, ZeroUnitsSwapsAndSearch)
{
    std::u16string text(u"a\0\0b\0c", 6);
    text.resize(RemoveZeroUnits(text.data(), text.size()));
    EXPECT_EQ(text, u"abc");

    std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 11);
    // Each pair is swapped, and the odd last byte 0x0B stays in place.
    SwapBytePairs(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(bytes, std::string("\x02\x01\x04\x03\x06\x05\x08\x07\x0A\x09\x0B", 11));

    const std::u16string hay = std::u16string(21, u'x') + u"\r\n";
    EXPECT_EQ(FindUnit(hay.data(), hay.data() + hay.size(), u'\r') - hay.data(), 21);
    EXPECT_EQ(FindUnit(hay.data(), hay.data() + hay.size(), u'z'), hay.data() + hay.size());

    // Either break, at every place inside and behind a vector step.
    for (size_t at = 0; at < 19; ++at) {
        for (char16_t brk : {u'\r', u'\n'}) {
            std::u16string line(20, u'x');
            line[at] = brk;
            // The other kind of break always sits at index 19, so the search must stop at the
            // first break, whichever kind it is.
            line[19] = brk == u'\r' ? u'\n' : u'\r';
            EXPECT_EQ(FindLineBreak(line.data(), line.data() + line.size()) - line.data(), static_cast<long>(at));
        }
    }
    // Units such as 0x0D0A hold the bytes of CR and LF without being breaks, which checks that the
    // search compares whole units.
    const std::u16string none = u"\x0d0a\u0a0d\u0d0d\u0a0a no break at all";
    EXPECT_EQ(FindLineBreak(none.data(), none.data() + none.size()), none.data() + none.size());
}

}  // namespace

namespace {

TEST(UtfCodec, BigBuffersDecodeAsInOnePass)
{
    // Over 32 MiB the decoder works in pieces cut at line feeds; the result must be the one of
    // decoding each half on its own.
    const std::string line("GET /\xE4\xB8\xAD\0x\xF0\x9F\x98\x80\xFF y\xE4\xB8\n", 20);
    std::string bytes;
    while (bytes.size() < (size_t{40} << 20))
        bytes += line + std::string(bytes.size() % 97, 'a');
    // The buffer is cut just after the first line feed past the middle, where the decoder may also
    // cut it.
    const size_t half = bytes.find('\n', bytes.size() / 2) + 1;
    const std::u16string whole = Decode(bytes);
    const std::u16string halves = Decode(std::string_view(bytes).substr(0, half)) +
                                  Decode(std::string_view(bytes).substr(half));
    EXPECT_EQ(whole.size(), halves.size());
    // EXPECT_TRUE keeps a failure from printing two 40 MiB strings, and the size check above gives
    // the readable message.
    EXPECT_TRUE(whole == halves);
}

}  // namespace

namespace {

TEST(UtfCodec, BigBuffersVoteAsInOnePass)
{
    std::string bytes;
    while (bytes.size() < (size_t{40} << 20))
        bytes += "GET /\xC3\xA9\xFF x\n";  // one valid sequence and one stray byte a line
    // Each line ties one valid sequence with one stray byte, so the vote comes out as if it were
    // taken over the whole buffer, and one extra sequence tips it to 1.
    EXPECT_EQ(Utf8Vote(bytes), 0);
    EXPECT_EQ(Utf8Vote(bytes + "\xE4\xB8\xAD"), 1);
}

}  // namespace
