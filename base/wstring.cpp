/*
 * Implements CWString, UTF-16 text that either borrows a constant array (m_Const with
 * m_ConstLength) or owns its units in m_Buffer, where they are followed by a zero unit. Changes go
 * through MakeOwned or SetLength, which copy borrowed text into the buffer first; SetText and
 * AppendSlow detect a source inside their own buffer before resizing it. Numbers become text
 * through C-style formatting into ASCII that is then widened unit by unit, and FormatList applies
 * printf-like directives to typed FormatArg values. Case-insensitive work folds ASCII letters
 * only, and Load and Save use a 32-bit byte count followed by the units and terminator.
 */
#include "base/wstring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/c_numbers.h"
#include "base/stream.h"

namespace {

char16_t FoldAscii(char16_t c)
{
    // Only A to Z are folded, by adding 32 ('A' 0x41 to 'a' 0x61); accented and all other units
    // stay as they are.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool EqualUnits(const char16_t* a, const char16_t* b, size_t n, bool ignoreCase)
{
    if (!ignoreCase)
        return std::char_traits<char16_t>::compare(a, b, n) == 0;
    for (size_t i = 0; i < n; ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// Appends an ASCII text made by the C library's formatting.
void AppendAscii(CWString& out, const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        out.Append(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
}

CWString FromAscii(const char* text)
{
    CWString out;
    AppendAscii(out, text, static_cast<int>(std::char_traits<char>::length(text)));
    return out;
}

// "%.15G" / "%.8G", or "0" when the value lies within 1e-6 of 0.
CWString NumberText(double value, int digits)
{
    // Tiny values such as 5e-7 give "0" rather than "5E-07"; exactly 1e-6 in size also counts.
    if (std::fabs(value) <= 1e-6)
        return FromAscii("0");
    char buffer[64];
    // G-style output drops trailing zeros: 0.5 gives "0.5", 1e20 gives "1E+20".
    CLocaleFormat(buffer, sizeof buffer, "%.*G", digits, value);
    return FromAscii(buffer);
}

}  // namespace

CWString::CWString(CWString&& other) noexcept
    : CTesObject(other),
      m_Const(other.m_Const),
      m_ConstLength(other.m_ConstLength),
      m_Buffer(std::move(other.m_Buffer))
{
    // The source keeps no borrowed pointer after the move.
    other.m_Const = nullptr;
    other.m_ConstLength = 0;
}

CWString& CWString::operator=(CWString&& other) noexcept
{
    if (this != &other) {
        CTesObject::operator=(other);
        m_Const = other.m_Const;
        m_ConstLength = other.m_ConstLength;
        m_Buffer = std::move(other.m_Buffer);
        other.m_Const = nullptr;
        other.m_ConstLength = 0;
    }
    return *this;
}

CWString::CWString(int value)
{
    char buffer[16];
    // 16 bytes hold the longest 32-bit int text, "-2147483648", with its terminator.
    std::snprintf(buffer, sizeof buffer, "%d", value);
    *this = FromAscii(buffer);
}

CWString::CWString(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    *this = FromAscii(buffer);
}

CWString::CWString(double value) { *this = NumberText(value, 15); }

CWString::CWString(float value) { *this = NumberText(static_cast<double>(value), 8); }

void CWString::SetText(const char16_t* text)
{
    SetText(text, text ? static_cast<int64_t>(std::char_traits<char16_t>::length(text)) : 0);
}

void CWString::SetText(const char16_t* text, int64_t count)
{
    // A null text or a count of 0 or less leaves the string empty and not borrowing.
    if (!text || count <= 0) {
        Clear();
        return;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    // Checked only while owning: text inside our own buffer could be overwritten or moved by
    // SetSize, so it is copied into a temporary first.
    if (!m_Const && m_Buffer.GetData() && bytes >= m_Buffer.GetData() &&
        bytes < m_Buffer.GetData() + m_Buffer.GetCapacity()) {
        CWString copy(text, count);  // a piece of ourselves
        *this = std::move(copy);
        return;
    }
    m_Const = nullptr;
    m_ConstLength = 0;
    // Sizes are in bytes: 3 units take (3 + 1) * 2 = 8 bytes, the last two for the terminator.
    auto* target = reinterpret_cast<char16_t*>(m_Buffer.SetSize((count + 1) * 2));
    std::memcpy(target, text, static_cast<size_t>(count) * 2);
    target[count] = 0;
}

void CWString::Clear()
{
    m_Const = nullptr;
    m_ConstLength = 0;
    m_Buffer.Clear();
}

void CWString::MakeOwned()
{
    if (!m_Const)
        return;
    const char16_t* text = m_Const;
    int64_t length = m_ConstLength;
    m_Const = nullptr;
    m_ConstLength = 0;
    // A borrowed empty text leaves an empty buffer rather than one holding only a terminator.
    if (length > 0) {
        auto* target = reinterpret_cast<char16_t*>(m_Buffer.SetSize((length + 1) * 2));
        std::memcpy(target, text, static_cast<size_t>(length) * 2);
        target[length] = 0;
    } else {
        m_Buffer.Clear();
    }
}

char16_t* CWString::SetLength(int64_t n)
{
    MakeOwned();
    // A negative length is treated as 0; unit n is always set to 0.
    n = std::max<int64_t>(n, 0);
    auto* units = reinterpret_cast<char16_t*>(m_Buffer.SetSize((n + 1) * 2));
    units[n] = 0;
    return units;
}

void CWString::AppendSlow(const char16_t* text, int64_t count)
{
    MakeOwned();
    int64_t length = GetLength();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    const uint8_t* data = m_Buffer.GetData();
    // A source inside our own buffer is kept as a unit offset because SetLength may move the
    // buffer; memmove then reads those units where they are after the resize. Appending a 3-unit
    // string to itself: offset 0, SetLength(6), units 0 to 2 copied to 3 to 5.
    int64_t offset = -1;
    if (data && bytes >= data && bytes < data + m_Buffer.GetCapacity())
        offset = (bytes - data) / 2;
    char16_t* units = SetLength(length + count);
    std::memmove(units + length, offset >= 0 ? units + offset : text, static_cast<size_t>(count) * 2);
}

void CWString::Append(const char16_t* text)
{
    if (text)
        Append(text, static_cast<int64_t>(std::char_traits<char16_t>::length(text)));
}

CWString CWString::Concat(const CWString& other) const
{
    // With either side empty the other side is returned as it is, without building a new buffer.
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    CWString out;
    // One allocation holds both parts.
    char16_t* units = out.SetLength(GetLength() + other.GetLength());
    std::memcpy(units, GetText(), static_cast<size_t>(GetLength()) * 2);
    std::memcpy(units + GetLength(), other.GetText(), static_cast<size_t>(other.GetLength()) * 2);
    return out;
}

CWString CWString::ConcatZ(const char16_t* other) const
{
    CWString copy = *this;
    copy.Append(other);
    return copy;
}

void CWString::MakeUpper()
{
    int64_t n = GetLength();
    if (n == 0)
        return;
    // SetLength with the same length makes borrowed text owned and gives writable units.
    char16_t* units = SetLength(n);
    for (int64_t i = 0; i < n; ++i) {
        if (units[i] >= u'a' && units[i] <= u'z')
            units[i] = static_cast<char16_t>(units[i] - 32);
    }
}

void CWString::MakeLower()
{
    int64_t n = GetLength();
    if (n == 0)
        return;
    char16_t* units = SetLength(n);
    for (int64_t i = 0; i < n; ++i)
        units[i] = FoldAscii(units[i]);
}

void CWString::Trim()
{
    std::u16string_view view = View();
    size_t begin = 0;
    while (begin < view.size() && IsTrimUnit(view[begin]))
        ++begin;
    size_t end = view.size();
    while (end > begin && IsTrimUnit(view[end - 1]))
        --end;
    // Nothing to strip returns early, so borrowed text stays borrowed.
    if (begin == 0 && end == view.size())
        return;
    SetText(view.substr(begin, end - begin));
}

void CWString::TrimRight()
{
    std::u16string_view view = View();
    size_t end = view.size();
    while (end > 0 && IsTrimUnit(view[end - 1]))
        --end;
    if (end == view.size())
        return;
    SetText(view.substr(0, end));
}

CWString CWString::Left(int64_t n) const
{
    // n at or past the length returns the whole text; n of 0 or less an empty one.
    if (n >= GetLength())
        return *this;
    if (n <= 0)
        return CWString();
    return CWString(GetText(), n);
}

CWString CWString::Right(int64_t n) const
{
    int64_t length = GetLength();
    if (n >= length)
        return *this;
    if (n <= 0)
        return CWString();
    // The last n units: "abcdef" with n = 2 starts at 6 - 2 = 4, giving "ef".
    return CWString(GetText() + length - n, n);
}

CWString CWString::Mid(int64_t start, int64_t count) const
{
    int64_t length = GetLength();
    if (count <= 0)
        return CWString();
    // A negative start still uses up count: length 5, start -2, count 4 gives to = 2 and from = 0,
    // so the first 2 units.
    int64_t from = std::clamp<int64_t>(start, 0, length);
    // start + count, clamped; computed without overflow for huge counts.
    int64_t to = count >= length - start ? length : std::clamp<int64_t>(start + count, 0, length);
    if (to <= from)
        return CWString();
    // The whole range returns a copy of this string.
    if (from == 0 && to == length)
        return *this;
    return CWString(GetText() + from, to - from);
}

int64_t CWString::Find(std::u16string_view what, int64_t start, bool ignoreCase, bool backward) const
{
    const char16_t* text = GetText();
    int64_t length = GetLength();
    auto n = static_cast<int64_t>(what.size());
    if (!backward) {
        // A negative start searches from 0; a start past the end finds nothing; an empty pattern
        // is found at start.
        if (start < 0)
            start = 0;
        if (start > length)
            return -1;
        if (n == 0)
            return start;
        if (!ignoreCase) {
            size_t at = View().find(what, static_cast<size_t>(start));
            return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
        }
        // Case-insensitive search tries each position with ASCII folding.
        for (int64_t i = start; i + n <= length; ++i) {
            if (EqualUnits(text + i, what.data(), static_cast<size_t>(n), true))
                return i;
        }
        return -1;
    }
    // Backward, start is where a match must end: an out-of-range start means the end, and the scan
    // begins at start - n. Finding "bc" in "abcabc" from 6 tries 4 first and returns 4.
    if (start < 0 || start > length)
        start = length;
    if (n == 0)
        return start;
    for (int64_t i = start - n; i >= 0; --i) {
        if (EqualUnits(text + i, what.data(), static_cast<size_t>(n), ignoreCase))
            return i;
    }
    return -1;
}

int64_t CWString::Replace(std::u16string_view what, std::u16string_view with, int64_t start,
                          int64_t count, bool ignoreCase)
{
    // A count below 0 replaces every match; an empty pattern or count 0 changes nothing and
    // returns 0.
    if (what.empty() || count == 0)
        return 0;
    // `what` and `with` may be views of this text: keep copies while the text changes.
    std::u16string find(what);
    std::u16string replacement(with);
    // A negative start searches from the beginning.
    int64_t at = Find(find, std::max<int64_t>(start, 0), ignoreCase);
    if (at < 0)
        return 0;
    CWString out;
    std::u16string_view view = View();
    int64_t done = 0;
    int64_t copied = 0;
    // Searching resumes after each match, so inserted text is never searched: "a" to "aa" in "aaa"
    // gives "aaaaaa" and returns 3.
    while (at >= 0 && (count < 0 || done < count)) {
        out.Append(view.data() + copied, at - copied);
        out.Append(replacement);
        copied = at + static_cast<int64_t>(find.size());
        ++done;
        at = Find(find, copied, ignoreCase);
    }
    out.Append(view.data() + copied, static_cast<int64_t>(view.size()) - copied);
    // The move assignment copies out's CTesObject part over ours, so flags and tag are carried
    // over first.
    out.SetFlags(GetFlags());
    out.SetTag(GetTag());
    *this = std::move(out);
    return done;
}

bool CWString::Equals(const CTesObject& other) const
{
    // The units are compared only when CTesObject::Equals agrees.
    return CTesObject::Equals(other) && View() == static_cast<const CWString&>(other).View();
}

void CWString::ToText(CWString& out) const
{
    // Writing a string into itself does nothing.
    if (&out != this)
        out.SetText(View());
}

bool CWString::Load(InStream& stream)
{
    CTesMem bytes;
    bool ok = bytes.Load(stream);
    // Whatever was read counts up to the first zero unit; a missing terminator is supplied.
    SetText(Utf16View(bytes));
    // The stream's result is returned, but the text is set either way.
    return ok;
}

bool CWString::Save(OutStream& stream) const
{
    int64_t length = GetLength();
    // The layout is an int32 byte count including the terminator, then the units and terminator:
    // "ab" writes 6, then 6 bytes. An empty text writes only the count 0.
    if (length == 0)
        return stream.WriteValue<int32_t>(0);
    // Counts that do not fit the int32 field are refused with kStreamWriteRefused and nothing is
    // written.
    if ((length + 1) * 2 > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>((length + 1) * 2)) &&
           stream.Write(GetText(), (length + 1) * 2);
}

std::u16string_view CWString::Utf16View(const CTesMem& bytes)
{
    auto* units = reinterpret_cast<const char16_t*>(bytes.GetData());
    // An odd trailing byte is dropped: 7 bytes give 3 units.
    int64_t count = bytes.GetSize() / 2;
    int64_t length = 0;
    while (length < count && units[length] != 0)
        ++length;
    // No data gives an empty view, not a null pointer.
    return {units ? units : u"", static_cast<size_t>(length)};
}

// ---- formatting ----------------------------------------------------------------------------

CWString& CWString::FormatList(const char16_t* format, const FormatArg* args, size_t count)
{
    // Built in a fresh string and moved in at the end, so a format that is this string's own text
    // is read while it is unchanged.
    CWString out;
    size_t next = 0;
    // Arguments are used in order; once they run out, each conversion gets a default-constructed
    // FormatArg.
    auto take = [&]() -> const FormatArg& {
        static const FormatArg none;
        return next < count ? args[next++] : none;
    };
    const char16_t* p = format ? format : u"";
    while (*p) {
        if (*p != u'%') {
            const char16_t* run = p;
            while (*p && *p != u'%')
                ++p;
            out.Append(run, p - run);
            continue;
        }
        ++p;
        // "%%" writes one '%' and uses no argument.
        if (*p == u'%') {
            out.Append(u'%');
            ++p;
            continue;
        }
        // Flags, width and precision, kept as an ASCII printf directive.
        std::string directive = "%";
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
            directive += static_cast<char>(*p++);
        // A '*' width comes from the next argument's signed value and is written into the
        // directive as digits.
        if (*p == u'*') {
            directive += std::to_string(take().i);
            ++p;
        }
        while (*p >= u'0' && *p <= u'9')
            directive += static_cast<char>(*p++);
        int precision = -1;
        if (*p == u'.') {
            directive += '.';
            ++p;
            precision = 0;
            if (*p == u'*') {
                precision = static_cast<int>(take().i);
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9')
                    precision = precision * 10 + (*p++ - u'0');
            }
            // A negative '*' precision drops the '.', as though none was given.
            if (precision < 0) {
                precision = -1;
                directive.pop_back();
            } else {
                directive += std::to_string(precision);
            }
        }
        // Length modifiers: each argument already knows its type.
        for (;;) {
            if (*p == u'l' || *p == u'h' || *p == u'z' || *p == u'j' || *p == u't' || *p == u'L') {
                ++p;
            } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
                p += 3;
            } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
                p += 3;
            } else {
                break;
            }
        }
        char16_t conversion = *p;
        // A format that ends right after the directive stops here and writes nothing for it.
        if (!conversion)
            break;
        ++p;
        const FormatArg& arg = take();
        char buffer[512];
        int n = 0;
        switch (conversion) {
        case u'd':
        case u'i': {
            // The argument is converted to what the conversion needs: a double 3.9 under %d
            // becomes 3.
            long long v = arg.kind == FormatArg::kUnsigned ? static_cast<long long>(arg.u)
                          : arg.kind == FormatArg::kDouble ? static_cast<long long>(arg.d)
                                                           : arg.i;
            // "lld" is appended to the flags, width and precision gathered above: "%05d" becomes
            // "%05lld".
            n = CLocaleFormat(buffer, sizeof buffer, (directive + "lld").c_str(), v);
            break;
        }
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            unsigned long long v = arg.kind == FormatArg::kSigned ? static_cast<unsigned long long>(arg.i)
                                   : arg.kind == FormatArg::kDouble
                                       ? static_cast<unsigned long long>(arg.d)
                                       : arg.u;
            n = CLocaleFormat(buffer, sizeof buffer, (directive + "ll" + static_cast<char>(conversion)).c_str(), v);
            break;
        }
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            double v = arg.kind == FormatArg::kDouble     ? arg.d
                       : arg.kind == FormatArg::kUnsigned ? static_cast<double>(arg.u)
                                                          : static_cast<double>(arg.i);
            n = CLocaleFormat(buffer, sizeof buffer, (directive + static_cast<char>(conversion)).c_str(), v);
            break;
        }
        case u'p':
            // %p ignores flags and width and always writes 0x and uppercase hex.
            n = CLocaleFormat(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(arg.u));
            break;
        case u'c':
        case u's':
        case u'S': {
            std::u16string_view text;
            char16_t unit = 0;
            if (conversion == u'c') {
                unit = static_cast<char16_t>(arg.kind == FormatArg::kSigned ? arg.i : arg.u);
                text = std::u16string_view(&unit, 1);
            } else {
                text = arg.text;
                // A precision cuts the text to that many units: "%.3s" with "abcdef" gives "abc".
                if (precision >= 0 && static_cast<size_t>(precision) < text.size())
                    text = text.substr(0, static_cast<size_t>(precision));
            }
            // Width and '-' flag by hand: the piece is UTF-16.
            bool left = directive.find('-') != std::string::npos;
            // The width is read from the first non-zero digit before the '.', so a '0' flag is not
            // taken as width: "%-8s" with "ab" gives "ab" and six spaces.
            size_t digits = directive.find_first_of("123456789");
            size_t dot = directive.find('.');
            int64_t width = 0;
            if (digits != std::string::npos && (dot == std::string::npos || digits < dot))
                width = std::stoll(directive.substr(digits, dot == std::string::npos ? std::string::npos : dot - digits));
            int64_t pad = std::max<int64_t>(0, width - static_cast<int64_t>(text.size()));
            if (!left)
                for (int64_t i = 0; i < pad; ++i)
                    out.Append(u' ');
            out.Append(text);
            if (left)
                for (int64_t i = 0; i < pad; ++i)
                    out.Append(u' ');
            continue;
        }
        default:
            // An unknown conversion is written as it stands.
            out.Append(u'%');
            out.Append(conversion);
            continue;
        }
        // At most 511 bytes are appended, what the 512-byte buffer holds, even when n reports a
        // longer text.
        if (n > 0)
            AppendAscii(out, buffer, std::min<int>(n, sizeof buffer - 1));
    }
    out.SetFlags(GetFlags());
    out.SetTag(GetTag());
    *this = std::move(out);
    return *this;
}
