// The text array rg_WenBenShuZuLei and the owned-text list CMStringArray under it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/extension_object.h"
#include "base/mem.h"
#include "base/wstring.h"

// An ordered list of owned UTF-16 texts. Each element is a separately allocated zero-terminated
// copy that also knows its length; an empty text is kept as a null element and reads back as
// the empty text. The element pointers live in a byte set growing by at least 256 bytes.
// Indexes are 0-based; an index out of range is the caller's error.
class CMStringArray {
public:
    CMStringArray() = default;
    CMStringArray(const CMStringArray& other);
    CMStringArray(CMStringArray&& other) noexcept;
    CMStringArray& operator=(const CMStringArray& other);
    CMStringArray& operator=(CMStringArray&& other) noexcept;
    ~CMStringArray() { Clear(); }

    int64_t GetCount() const { return m_Pointers.GetSize() / static_cast<int64_t>(sizeof(Element*)); }

    // The element's units (never null), its length and both as a view.
    const char16_t* GetText(int64_t index) const
    {
        const Element* e = At(index);
        return e ? e->Units() : u"";
    }
    int64_t GetLength(int64_t index) const
    {
        const Element* e = At(index);
        return e ? e->length : 0;
    }
    std::u16string_view GetView(int64_t index) const
    {
        const Element* e = At(index);
        return e ? std::u16string_view(e->Units(), static_cast<size_t>(e->length)) : std::u16string_view();
    }
    // A copy of the element as a text.
    CWString GetAt(int64_t index) const { return CWString(GetView(index)); }

    // Appends a copy and returns its index.
    int64_t Append(std::u16string_view text);
    int64_t Append(const char16_t* text, int64_t count) { return Append(std::u16string_view(text ? text : u"", text && count > 0 ? static_cast<size_t>(count) : 0)); }
    void AppendTexts(std::initializer_list<std::u16string_view> texts);
    void AppendAll(const CMStringArray& other);
    // Replaces the element at index by a copy (an empty text is stored as null).
    void SetAt(int64_t index, std::u16string_view text);
    // Removes `count` elements from `start` (the range is cut to the array).
    void RemoveRange(int64_t start, int64_t count);
    // Removes every element and frees the pointer buffer.
    void Clear();

    // Element-wise equality of the texts.
    bool SameTexts(const CMStringArray& other) const;

private:
    // An element block: its length, then `length` units and a zero unit.
    struct Element {
        int64_t length;
        char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }
        const char16_t* Units() const { return reinterpret_cast<const char16_t*>(this + 1); }
    };
    static Element* MakeElement(std::u16string_view text);
    static void FreeElement(Element* element);
    Element** Pointers() const { return reinterpret_cast<Element**>(const_cast<uint8_t*>(m_Pointers.GetData())); }
    const Element* At(int64_t index) const { return Pointers()[index]; }

    CTesMem m_Pointers{256};
};

namespace rg_tessur_base {

// The text array of the program: a CMStringArray that is also an object (clone, assign,
// equality by texts, a listing as text form, a stream form).
class rg_WenBenShuZuLei : public rg_KuoZhanDuiXiangLei, public CMStringArray {
    TES_CLASS(rg_WenBenShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_WenBenShuZuLei")

    rg_WenBenShuZuLei() = default;
    rg_WenBenShuZuLei(std::initializer_list<std::u16string_view> texts) { AppendTexts(texts); }

    using CMStringArray::Append;
    using CMStringArray::Clear;

    bool Equals(const CTesObject& other) const override;
    // "<数组> 总共 n 个成员:" and the members, at most 64 (or `limit`).
    void ToText(CWString& out) const override { ToText(out, 64); }
    void ToText(CWString& out, int64_t limit) const;
    // Stream form: a 32-bit element count, then each element in the text stream form.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
};

}  // namespace rg_tessur_base
