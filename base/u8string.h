// The UTF-8 text CU8String.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/mem.h"

// 8-bit units with a terminating zero, kept like CWString: a reference to a constant until the
// first change, else a byte set growing by at least 127 bytes; never null.
class CU8String : public CTesObject {
    TES_CLASS(CU8String, CTesObject, "CU8String")

    static constexpr int32_t kGrowStep = 127;

    CU8String() = default;
    CU8String(const char* text) { SetText(text); }
    CU8String(const char* text, int64_t count) { SetText(text, count); }
    CU8String(std::string_view text) { SetText(text.data(), static_cast<int64_t>(text.size())); }

    // Refers to a literal without copying it until the first change.
    template <size_t N>
    static CU8String Literal(const char (&literal)[N])
    {
        CU8String text;
        text.m_Const = literal;
        text.m_ConstLength = static_cast<int64_t>(std::char_traits<char>::length(literal));
        return text;
    }

    const char* GetText() const
    {
        if (m_Const)
            return m_Const;
        return m_Buffer.GetSize() ? reinterpret_cast<const char*>(m_Buffer.GetData()) : "";
    }
    int64_t GetLength() const
    {
        if (m_Const)
            return m_ConstLength;
        return m_Buffer.GetSize() ? m_Buffer.GetSize() - 1 : 0;
    }
    bool IsEmpty() const { return GetLength() == 0; }
    std::string_view View() const { return {GetText(), static_cast<size_t>(GetLength())}; }
    operator std::string_view() const { return View(); }

    void SetText(const char* text);
    void SetText(const char* text, int64_t count);
    void Clear();
    void Append(const char* text, int64_t count);
    void Append(std::string_view text) { Append(text.data(), static_cast<int64_t>(text.size())); }
    // Sets the length to n units (owned, terminated) and returns them for writing.
    char* SetLength(int64_t n);

    friend bool operator==(const CU8String& a, const CU8String& b) { return a.View() == b.View(); }

    bool Equals(const CTesObject& other) const override;
    void ToText(CWString& out) const override;
    // Stream form: the byte set of the units with the terminator (count 0 when empty).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    void MakeOwned();

    const char* m_Const = nullptr;
    int64_t m_ConstLength = 0;
    CTesMem m_Buffer{kGrowStep};
};
