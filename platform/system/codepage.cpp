#include "platform/system/codepage.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace plat {
namespace {

std::atomic<int> g_ansiCodePage{CP_GBK};

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

// ICU's names for the code pages the program meets.
std::string CodePageName(int codePage)
{
    switch (codePage) {
    case 936: return "windows-936";
    case 950: return "windows-950";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "US-ASCII";
    case 20936: return "GB2312";
    case 51936: return "EUC-CN";
    case 932: return "windows-932";
    case 949: return "windows-949";
    default:
        if (codePage >= 28591 && codePage <= 28606)
            return "ISO-8859-" + std::to_string(codePage - 28590);
        return "windows-" + std::to_string(codePage);
    }
}

// ICU refuses buffers of 2^30 units or more in one call, so big texts go through in chunks.
constexpr size_t kChunk = size_t{1} << 26;

// Where decoded units go: a string that grows, or a caller's buffer of fixed size.
class UnitBuffer {
public:
    explicit UnitBuffer(std::u16string& grow) : grow_(&grow) {}
    UnitBuffer(char16_t* fixed, size_t capacity) : fixed_(fixed), capacity_(capacity) {}

    char16_t* Data() { return grow_ ? grow_->data() : fixed_; }
    size_t Size() const { return grow_ ? grow_->size() : capacity_; }
    // Room for at least n units; false when a fixed buffer is too small.
    bool Reserve(size_t n)
    {
        if (n <= Size())
            return true;
        if (!grow_)
            return false;
        grow_->resize(n + n / 2 + 64);
        return true;
    }

private:
    std::u16string* grow_ = nullptr;
    char16_t* fixed_ = nullptr;
    size_t capacity_ = 0;
};

// Decodes one stretch of bytes into out from position written and flushes the converter at
// its end. False when the converter fails or a fixed buffer is too small.
bool DecodeStretch(UConverter* c, std::string_view bytes, UnitBuffer& out, size_t& written)
{
    const char* source = bytes.data();
    const char* const sourceEnd = bytes.data() + bytes.size();
    for (;;) {
        const char* chunkEnd = source + std::min<size_t>(kChunk, static_cast<size_t>(sourceEnd - source));
        const bool last = chunkEnd == sourceEnd;
        if (written == out.Size() && !out.Reserve(written + 64))
            return false;
        UChar* target = out.Data() + written;
        UChar* targetEnd = out.Data() + std::min(out.Size(), written + 2 * kChunk);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(c, &target, targetEnd, &source, chunkEnd, nullptr, last, &status);
        written = static_cast<size_t>(target - out.Data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            if (written + 2 * kChunk > out.Size() && !out.Reserve(out.Size() + out.Size() / 2 + 64))
                return false;
            continue;
        }
        if (U_FAILURE(status))
            return false;
        if (last && source == sourceEnd)
            return true;
    }
}

// True when the converter reads bytes 0 to 0x7F as themselves and keeps no state between
// characters (the Windows code pages, GBK, GB18030, Big5, EUC, ...). In such charsets a line
// feed byte is never part of a multi-byte character, so runs of ASCII can be copied directly.
bool ReadsAsciiAsItself(UConverter* c)
{
    switch (ucnv_getType(c)) {
    case UCNV_SBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
        break;
    default:
        return false;
    }
    char ascii[128];
    for (int i = 0; i < 128; ++i)
        ascii[i] = static_cast<char>(i);
    UChar units[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(c, units, 256, ascii, 128, &status);
    ucnv_reset(c);
    if (U_FAILURE(status) || n != 128)
        return false;
    for (int i = 0; i < 128; ++i) {
        if (units[i] != i)
            return false;
    }
    return true;
}

// Widens the run of bytes below 0x80 at the start of [p, end) into out and returns its length.
// out has room for the whole run.
size_t WidenAsciiRun(const unsigned char* p, const unsigned char* end, char16_t* out)
{
    const unsigned char* q = p;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    while (end - q >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        if (_mm_movemask_epi8(v))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
        q += 16;
        out += 16;
    }
#endif
    while (q < end && *q < 0x80)
        *out++ = *q++;
    return static_cast<size_t>(q - p);
}

// Decodes the bytes into out; the number of units, or nothing when the charset is not known,
// the converter fails or a fixed buffer is too small.
std::optional<size_t> DecodeInto(const std::string& name, std::string_view bytes, UnitBuffer& out)
{
    Converter c = OpenConverter(name);
    if (!c)
        return std::nullopt;
    size_t written = 0;
    if (!ReadsAsciiAsItself(c.get())) {
        if (!DecodeStretch(c.get(), bytes, out, written))
            return std::nullopt;
        return written;
    }
    // ASCII runs are widened here; the converter sees the rest, one stretch up to the next line
    // feed at a time, so that a log with a few non-ASCII characters converts at copying speed.
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* const end = p + bytes.size();
    while (p < end) {
        if (!out.Reserve(written + static_cast<size_t>(end - p)))
            return std::nullopt;
        const size_t run = WidenAsciiRun(p, end, out.Data() + written);
        written += run;
        p += run;
        if (p == end)
            break;
        auto* lineEnd = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lineEnd)
            lineEnd = end;
        std::string_view stretch(reinterpret_cast<const char*>(p), static_cast<size_t>(lineEnd - p));
        if (!DecodeStretch(c.get(), stretch, out, written))
            return std::nullopt;
        p = lineEnd;
    }
    return written;
}

std::optional<std::u16string> Decode(const std::string& name, std::string_view bytes)
{
    // Most charsets give at most one code unit per byte; the buffer grows for the others.
    std::u16string out(bytes.size() + 16, u'\0');
    UnitBuffer buffer(out);
    const std::optional<size_t> written = DecodeInto(name, bytes, buffer);
    if (!written)
        return std::nullopt;
    out.resize(*written);
    return out;
}

std::optional<std::string> Encode(const std::string& name, std::u16string_view text)
{
    Converter c = OpenConverter(name);
    if (!c)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    std::string out(text.size() + 16, '\0');
    const UChar* source = text.data();
    const UChar* const sourceEnd = text.data() + text.size();
    size_t written = 0;
    for (;;) {
        const UChar* chunkEnd = source + std::min<size_t>(kChunk, static_cast<size_t>(sourceEnd - source));
        const bool last = chunkEnd == sourceEnd;
        char* target = out.data() + written;
        char* targetEnd = out.data() + std::min(out.size(), written + 4 * kChunk);
        status = U_ZERO_ERROR;
        ucnv_fromUnicode(c.get(), &target, targetEnd, &source, chunkEnd, nullptr, last, &status);
        written = static_cast<size_t>(target - out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            if (written + 4 * kChunk > out.size())
                out.resize(out.size() + out.size() / 2 + 64);
            continue;
        }
        if (U_FAILURE(status))
            return std::nullopt;
        if (last && source == sourceEnd)
            break;
    }
    out.resize(written);
    return out;
}

}  // namespace

int GetACP() { return g_ansiCodePage.load(std::memory_order_relaxed); }

void SetACP(int codePage) { g_ansiCodePage.store(codePage, std::memory_order_relaxed); }

std::u16string MultiByteToWideChar(int codePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    if (auto text = Decode(CodePageName(codePage), bytes))
        return std::move(*text);
    std::u16string latin1(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        latin1[i] = static_cast<unsigned char>(bytes[i]);
    return latin1;
}

std::optional<size_t> MultiByteToWideChar(int codePage, std::string_view bytes, char16_t* out, size_t capacity)
{
    if (bytes.empty())
        return 0;
    UnitBuffer buffer(out, capacity);
    if (OpenConverter(CodePageName(codePage)))
        return DecodeInto(CodePageName(codePage), bytes, buffer);
    if (capacity < bytes.size())
        return std::nullopt;
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return bytes.size();
}

std::string WideCharToMultiByte(int codePage, std::u16string_view text)
{
    if (text.empty())
        return {};
    if (auto bytes = Encode(CodePageName(codePage), text))
        return std::move(*bytes);
    return *Encode("UTF-8", text);
}

std::optional<std::u16string> DecodeCharset(std::string_view charset, std::string_view bytes)
{
    if (!IsKnownCharset(charset))
        return std::nullopt;
    if (bytes.empty())
        return std::u16string();
    return Decode(std::string(charset), bytes);
}

std::optional<std::string> EncodeCharset(std::string_view charset, std::u16string_view text)
{
    if (!IsKnownCharset(charset))
        return std::nullopt;
    if (text.empty())
        return std::string();
    return Encode(std::string(charset), text);
}

bool IsKnownCharset(std::string_view charset)
{
    if (charset.empty())
        return false;
    return OpenConverter(std::string(charset)) != nullptr;
}

}  // namespace plat
