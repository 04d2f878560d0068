/*
 * Implements the element storage of CMStringArray and the object behaviour of rg_WenBenShuZuLei.
 * Each text is one pool block: an Element header holding the length, followed by the units and a
 * zero unit. An empty text is a null pointer, which the getters read as the empty text. The block
 * pointers are stored as raw bytes in m_Pointers, so counts and ranges are turned into byte
 * offsets with sizeof(Element*). rg_WenBenShuZuLei adds equality by texts, a listing with a header
 * from ArrayTextHeader, and a stream form made of a 32-bit count followed by each text in the
 * CWString stream form.
 */
#include "base/text_array.h"

#include <algorithm>
#include <cstring>

#include "base/pool_mem.h"
#include "base/stream.h"

// Each element gets a new block, so the two arrays never share text blocks.
CMStringArray::CMStringArray(const CMStringArray& other)
{
    AppendAll(other);
}

CMStringArray::CMStringArray(CMStringArray&& other) noexcept : m_Pointers(std::move(other.m_Pointers)) {}

// The copy is complete before the current elements are freed by the move.
CMStringArray& CMStringArray::operator=(const CMStringArray& other)
{
    if (this != &other) {
        CMStringArray copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// This array's own blocks are freed before it takes the other's pointer set. The blocks then
// change owner without being copied.
CMStringArray& CMStringArray::operator=(CMStringArray&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_Pointers = std::move(other.m_Pointers);
    }
    return *this;
}

CMStringArray::Element* CMStringArray::MakeElement(std::u16string_view text)
{
    // Empty texts are not allocated; the null pointer stands for them.
    if (text.empty())
        return nullptr;
    // Example: "ab" takes sizeof(Element) plus 3 units of 2 bytes, the third unit being the zero.
    size_t bytes = sizeof(Element) + (text.size() + 1) * sizeof(char16_t);
    auto* element = static_cast<Element*>(CPoolMem::Allocate(bytes));
    element->length = static_cast<int64_t>(text.size());
    std::memcpy(element->Units(), text.data(), text.size() * sizeof(char16_t));
    element->Units()[text.size()] = 0;
    return element;
}

void CMStringArray::FreeElement(Element* element)
{
    CPoolMem::Free(element);
}

// The new element's index is the count before the append.
int64_t CMStringArray::Append(std::u16string_view text)
{
    int64_t index = GetCount();
    m_Pointers.AppendValue(MakeElement(text));
    return index;
}

void CMStringArray::AppendTexts(std::initializer_list<std::u16string_view> texts)
{
    for (std::u16string_view text : texts)
        Append(text);
}

void CMStringArray::AppendAll(const CMStringArray& other)
{
    // Appending the array to itself goes through a temporary copy, so ["a","b"] becomes
    // ["a","b","a","b"].
    if (&other == this) {
        CMStringArray copy(other);
        AppendAll(copy);
        return;
    }
    for (int64_t i = 0, n = other.GetCount(); i < n; ++i)
        Append(other.GetView(i));
}

void CMStringArray::SetAt(int64_t index, std::u16string_view text)
{
    Element* fresh = MakeElement(text);  // before freeing: the text may be this element
    FreeElement(Pointers()[index]);
    Pointers()[index] = fresh;
}

// Example: with 5 elements, start 3 and count 10 is cut to count 2, which removes indexes 3 and 4.
// A negative start becomes 0, and a start at or past the end removes nothing.
void CMStringArray::RemoveRange(int64_t start, int64_t count)
{
    int64_t total = GetCount();
    start = std::max<int64_t>(start, 0);
    count = std::min(count, total - start);
    if (count <= 0)
        return;
    for (int64_t i = start; i < start + count; ++i)
        FreeElement(Pointers()[i]);
    // The blocks are freed before their pointers are cut out of the byte set at byte offset start
    // times the pointer size.
    m_Pointers.Remove(start * static_cast<int64_t>(sizeof(Element*)), count * static_cast<int64_t>(sizeof(Element*)));
}

void CMStringArray::Clear()
{
    for (int64_t i = 0, n = GetCount(); i < n; ++i)
        FreeElement(Pointers()[i]);
    m_Pointers.Clear();
}

// Texts are compared by content; a null element and any other empty element are equal.
bool CMStringArray::SameTexts(const CMStringArray& other) const
{
    int64_t n = GetCount();
    if (n != other.GetCount())
        return false;
    for (int64_t i = 0; i < n; ++i) {
        if (GetView(i) != other.GetView(i))
            return false;
    }
    return true;
}

namespace rg_tessur_base {

bool rg_WenBenShuZuLei::Equals(const CTesObject& other) const
{
    // Because of the && order, the static_cast runs only after CTesObject::Equals has returned
    // true.
    return CTesObject::Equals(other) && SameTexts(static_cast<const rg_WenBenShuZuLei&>(other));
}

void rg_WenBenShuZuLei::ToText(CWString& out, int64_t limit) const
{
    int64_t count = GetCount();
    // Example: 100 elements with limit 64 list indexes 0 to 63, and the header reports 36 left
    // out. A negative limit lists none.
    int64_t shown = std::clamp<int64_t>(limit, 0, count);
    out = ArrayTextHeader(count, shown);
    for (int64_t i = 0; i < shown; ++i) {
        out.Append(CWString::Formatted(u"\r\n[%d]: ", i));
        out.Append(GetView(i));
    }
}

bool rg_WenBenShuZuLei::Load(InStream& stream)
{
    CMStringArray::Clear();
    int32_t count = 0;
    // Every text takes at least its own 4-byte length.
    if (!stream.ReadCount(count, 4))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        CWString text;
        bool ok = text.Load(stream);
        if (!ok)
            return false;  // keep what was read so far
        Append(text.View());
    }
    return true;
}

bool rg_WenBenShuZuLei::Save(OutStream& stream) const
{
    int64_t count = GetCount();
    // A count too large for the 32-bit prefix fails with -4 before anything is written.
    if (count > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    if (!stream.WriteValue(static_cast<int32_t>(count)))
        return false;
    for (int64_t i = 0; i < count; ++i) {
        if (!CWConstString(GetText(i), GetLength(i)).Save(stream))
            return false;
    }
    return true;
}

CWString ArrayTextHeader(int64_t count, int64_t shown)
{
    if (shown >= count)
        return CWString::Formatted(u"<数组> 总共 %d 个成员:", count);
    return CWString::Formatted(u"<数组> 总共 %d 个成员,输出了 %d 个,还有 %d 个未被输出.", count, shown,
                               count - shown);
}

}  // namespace rg_tessur_base
