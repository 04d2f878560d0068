// The UTF-16 text CWString, and CWConstString for texts that refer to a literal.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "base/mem.h"

// A UTF-16 text with a terminating zero unit. It refers to a constant literal (CWConstString)
// until its first change, which copies the literal into its own buffer; otherwise it keeps
// its code units and the terminator in a byte set growing by at least 254 bytes. The value is
// never null: an empty text is the empty literal. Positions and lengths count UTF-16 code
// units from 0; comparison is by unsigned code unit, without locale or case folding.
class CWString : public CTesObject {
    TES_CLASS(CWString, CTesObject, "CWString")

    static constexpr int32_t kGrowStep = 254;

    CWString() = default;
    // A null or empty C text gives the empty text.
    CWString(const char16_t* text) { SetText(text); }
    CWString(const char16_t* text, int64_t count) { SetText(text, count); }
    CWString(std::u16string_view text) { SetText(text.data(), static_cast<int64_t>(text.size())); }
    CWString(const CWString& other) = default;
    CWString(CWString&& other) noexcept;
    CWString& operator=(const CWString& other) = default;
    CWString& operator=(CWString&& other) noexcept;

    // Number texts: "%d"; the decimal digits of a 64-bit value; for double "%.15G" and for
    // single "%.8G" (of the value widened to double), both "0" within 1e-6 of 0.
    explicit CWString(int value);
    explicit CWString(long value) : CWString(static_cast<long long>(value)) {}
    explicit CWString(long long value);
    explicit CWString(double value);
    explicit CWString(float value);
    // A character is not a number: spell it as a text.
    CWString(char16_t) = delete;
    CWString(char) = delete;
    CWString(bool) = delete;

    // --- reading ------------------------------------------------------------------------
    // The constant text, else the buffer, else the empty literal; never null.
    const char16_t* GetText() const
    {
        if (m_Const)
            return m_Const;
        return m_Buffer.GetSize() ? reinterpret_cast<const char16_t*>(m_Buffer.GetData()) : u"";
    }
    int64_t GetLength() const
    {
        if (m_Const)
            return m_ConstLength;
        return m_Buffer.GetSize() ? m_Buffer.GetSize() / 2 - 1 : 0;
    }
    bool IsEmpty() const { return GetLength() == 0; }
    std::u16string_view View() const
    {
        return {GetText(), static_cast<size_t>(GetLength())};
    }
    operator std::u16string_view() const { return View(); }
    // The code unit at a position; the caller keeps the position inside the text.
    char16_t operator[](int64_t index) const { return GetText()[index]; }
    // True while the text still refers to a constant literal.
    bool IsConstant() const { return m_Const != nullptr; }

    // --- replacing the value ------------------------------------------------------------
    // Replaces the value (a null text gives the empty text).
    void SetText(const char16_t* text);
    void SetText(const char16_t* text, int64_t count);
    void SetText(std::u16string_view text) { SetText(text.data(), static_cast<int64_t>(text.size())); }
    void Assign(const char16_t* text) { SetText(text); }
    void Assign(std::u16string_view text) { SetText(text); }
    // Drops the constant reference and frees the buffer.
    void Clear();
    // Sets the length to n code units (owned, terminated) and returns the writable units; units
    // beyond the old length are not cleared. For building a text in place.
    char16_t* SetLength(int64_t n);

    // --- appending ----------------------------------------------------------------------
    // Appends `count` units; a null or empty piece appends nothing. The piece may be part of
    // this text.
    void Append(const char16_t* text, int64_t count)
    {
        if (count <= 0 || !text)
            return;
        if (!m_Const) {
            int64_t size = m_Buffer.GetSize();
            int64_t bytes = count * 2;
            if (size && size + bytes < m_Buffer.GetCapacity() &&
                (reinterpret_cast<const uint8_t*>(text) >= m_Buffer.GetData() + m_Buffer.GetCapacity() ||
                 reinterpret_cast<const uint8_t*>(text + count) <= m_Buffer.GetData())) {
                uint8_t* end = m_Buffer.SetSize(size + bytes) + size - 2;
                std::memcpy(end, text, static_cast<size_t>(bytes));
                reinterpret_cast<char16_t*>(end)[count] = 0;
                return;
            }
        }
        AppendSlow(text, count);
    }
    void Append(const char16_t* text);
    void Append(std::u16string_view text) { Append(text.data(), static_cast<int64_t>(text.size())); }
    void Append(const CWString& text) { Append(text.GetText(), text.GetLength()); }
    void Append(char16_t unit) { Append(&unit, 1); }

    // --- building new texts -------------------------------------------------------------
    // This text followed by the other; an empty operand yields a copy of the other.
    CWString Concat(const CWString& other) const;
    CWString ConcatZ(const char16_t* other) const;

    // printf-style formatting, replacing the content. Understands %d %i %u %x %X %o %c %s %e
    // %E %f %F %g %G %p and %%, with flags, width, precision and '*'; the length modifiers
    // (l, ll, h, hh, I64, z, j, t) are accepted and ignored because each argument brings its
    // own type. %s takes a UTF-16 text, %c a code unit. A missing argument formats as empty.
    struct FormatArg;
    template <class... Args>
    CWString& Format(const char16_t* format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        return FormatList(format, list, sizeof...(Args));
    }
    template <class... Args>
    static CWString Formatted(const char16_t* format, const Args&... args)
    {
        CWString out;
        out.Format(format, args...);
        return out;
    }

    // --- comparison ---------------------------------------------------------------------
    // <0, 0 or >0 by unsigned code units; a prefix sorts first.
    int Compare(std::u16string_view other) const { return View().compare(other); }
    bool Less(std::u16string_view other) const { return Compare(other) < 0; }
    bool NotEquals(std::u16string_view other) const { return View() != other; }
    friend bool operator==(const CWString& a, const CWString& b) { return a.View() == b.View(); }
    friend bool operator==(const CWString& a, const char16_t* b)
    {
        return a.View() == std::u16string_view(b ? b : u"");
    }
    friend bool operator==(const CWString& a, std::u16string_view b) { return a.View() == b; }
    friend bool operator<(const CWString& a, const CWString& b) { return a.View() < b.View(); }

    // --- in-place changes ---------------------------------------------------------------
    // Change only the ASCII letters.
    void MakeUpper();
    void MakeLower();
    // Remove code units up to U+0020 at both ends / at the end (U+3000 stays).
    void Trim();
    void TrimRight();

    // --- pieces -------------------------------------------------------------------------
    // The first n units (whole text for n >= length, empty for n <= 0).
    CWString Left(int64_t n) const;
    // The last min(n, length) units (empty for n <= 0).
    CWString Right(int64_t n) const;
    // The units between start and start + count, each clamped to [0, length].
    CWString Mid(int64_t start, int64_t count) const;

    // --- search and replace ---------------------------------------------------------------
    // Forward: the first occurrence at or after start (negative = 0); -1 when there is none or
    // start exceeds the length. Backward: the last occurrence lying wholly before start
    // (negative = the end). An empty search text returns start (forward with a negative start
    // 0, backward with a negative start the length). Ignoring case folds ASCII letters only.
    int64_t Find(std::u16string_view what, int64_t start = 0, bool ignoreCase = false,
                 bool backward = false) const;
    // Replaces occurrences of `what` at or after start (negative = 0): at most `count` of them,
    // all for a negative count, none for 0. The search goes on behind each inserted text.
    // Returns the number of replacements; an empty `what` replaces nothing.
    int64_t Replace(std::u16string_view what, std::u16string_view with, int64_t start = 0,
                    int64_t count = -1, bool ignoreCase = false);

    // --- object base --------------------------------------------------------------------
    bool Equals(const CTesObject& other) const override;
    // The text itself.
    void ToText(CWString& out) const override;
    // Stream form: the byte set of the code units with the terminator (a count of 0 for the
    // empty text).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // One argument of Format, carrying its own type.
    struct FormatArg {
        enum Kind { kNone, kSigned, kUnsigned, kDouble, kText, kPointer };
        FormatArg() = default;
        template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> &&
                                                 !std::is_same_v<T, char16_t>, int> = 0>
        FormatArg(T v) : kind(kSigned), i(v) {}
        template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
        FormatArg(T v) : kind(kUnsigned), u(v) {}
        FormatArg(double v) : kind(kDouble), d(v) {}
        FormatArg(float v) : kind(kDouble), d(v) {}
        FormatArg(const char16_t* v) : kind(kText), text(v ? v : u"") {}
        FormatArg(std::u16string_view v) : kind(kText), text(v) {}
        FormatArg(const CWString& v) : kind(kText), text(v.View()) {}
        FormatArg(const void* v) : kind(kPointer), u(reinterpret_cast<uintptr_t>(v)) {}

        Kind kind = kNone;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        std::u16string_view text;
    };

private:
    friend class CWConstString;
    void MakeOwned();
    void AppendSlow(const char16_t* text, int64_t count);
    // The code units of a byte set up to its first zero unit.
    static std::u16string_view Utf16View(const CTesMem& bytes);
    CWString& FormatList(const char16_t* format, const FormatArg* args, size_t count);

    const char16_t* m_Const = nullptr;
    int64_t m_ConstLength = 0;
    CTesMem m_Buffer{kGrowStep};
};

// A text that refers to a literal without copying it; the first change copies it. A copy of
// such a text refers to the same literal.
class CWConstString : public CWString {
public:
    template <size_t N>
    CWConstString(const char16_t (&literal)[N])
    {
        m_Const = literal;
        m_ConstLength = static_cast<int64_t>(std::char_traits<char16_t>::length(literal));
    }
    // Refers to `length` units of a text that outlives this object and ends in a zero unit.
    CWConstString(const char16_t* text, int64_t length)
    {
        m_Const = text;
        m_ConstLength = length;
    }
};

// Code units up to U+0020 are the blanks that Trim removes.
inline bool IsTrimUnit(char16_t unit) { return unit <= 32; }

// The view without the blanks that Trim removes at both ends; copies nothing.
inline std::u16string_view TrimmedView(std::u16string_view text)
{
    while (!text.empty() && IsTrimUnit(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimUnit(text.back()))
        text.remove_suffix(1);
    return text;
}
