#include "platform/system/codepage.h"

#include <algorithm>
#include <atomic>
#include <memory>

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

std::optional<std::u16string> Decode(const std::string& name, std::string_view bytes)
{
    Converter c = OpenConverter(name);
    if (!c)
        return std::nullopt;
    // Most charsets give at most one code unit per byte; the buffer grows for the others.
    std::u16string out(bytes.size() + 16, u'\0');
    const char* source = bytes.data();
    const char* const sourceEnd = bytes.data() + bytes.size();
    size_t written = 0;
    for (;;) {
        const char* chunkEnd = source + std::min<size_t>(kChunk, static_cast<size_t>(sourceEnd - source));
        const bool last = chunkEnd == sourceEnd;
        UChar* target = out.data() + written;
        UChar* targetEnd = out.data() + std::min(out.size(), written + 2 * kChunk);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(c.get(), &target, targetEnd, &source, chunkEnd, nullptr, last, &status);
        written = static_cast<size_t>(target - out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            if (written + 2 * kChunk > out.size())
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
        return *text;
    std::u16string latin1(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        latin1[i] = static_cast<unsigned char>(bytes[i]);
    return latin1;
}

std::string WideCharToMultiByte(int codePage, std::u16string_view text)
{
    if (text.empty())
        return {};
    if (auto bytes = Encode(CodePageName(codePage), text))
        return *bytes;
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
