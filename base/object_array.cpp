/*
 * Keeps the owned element pointers packed in a byte buffer, so each index becomes a byte offset
 * (index times pointer size) for the buffer's Replace and Remove. Copying clones every element and
 * moving hands the buffer over. RemoveRange, Clear and destruction delete what they drop, while
 * Detach gives the element to the caller.
 */
#include "base/object_array.h"

#include <algorithm>

#include "base/extension_object.h"
#include "base/wstring.h"

CTesObjectArray::CTesObjectArray(const CTesObjectArray& other)
    : CTesObject(other), m_Pointers(other.m_Pointers.GetGrowStep())
{
    // The copy keeps the source's grow step and owns fresh clones, never shared pointers.
    for (int64_t i = 0, n = other.GetCount(); i < n; ++i)
        AppendClone(*other.Get(i));
}

CTesObjectArray::CTesObjectArray(CTesObjectArray&& other) noexcept
    : CTesObject(other), m_Pointers(std::move(other.m_Pointers))
{
}

CTesObjectArray& CTesObjectArray::operator=(const CTesObjectArray& other)
{
    if (this != &other) {
        CTesObjectArray copy(other);  // clone first: the source may be inside this array
        *this = std::move(copy);
    }
    return *this;
}

CTesObjectArray& CTesObjectArray::operator=(CTesObjectArray&& other) noexcept
{
    if (this != &other) {
        // This array's own elements are deleted first; then the base words are copied and the
        // source's pointer buffer taken over.
        Clear();
        CTesObject::operator=(other);
        m_Pointers = std::move(other.m_Pointers);
    }
    return *this;
}

int64_t CTesObjectArray::AppendClone(const CTesObject& object)
{
    return Append(TesPtr<CTesObject>(object.Clone()));
}

int64_t CTesObjectArray::Append(TesPtr<CTesObject> object)
{
    if (!object)
        return -1;
    int64_t index = GetCount();
    m_Pointers.AppendValue(object.release());
    return index;
}

CTesObject* CTesObjectArray::InsertNew(int64_t index, const CTesClassInfo& info)
{
    CTesObject* object = info.CreateObject();
    // Example: with 3 elements, index 7 becomes 3 (an append) and -2 becomes 0; the pointer goes
    // in at byte offset index times pointer size, replacing 0 bytes, so later pointers move up.
    index = std::clamp<int64_t>(index, 0, GetCount());
    m_Pointers.Replace(index * static_cast<int64_t>(sizeof(CTesObject*)), 0, &object, sizeof(CTesObject*));
    return object;
}

void CTesObjectArray::RemoveRange(int64_t start, int64_t count)
{
    int64_t total = GetCount();
    start = std::max<int64_t>(start, 0);
    // Example: 5 elements, start 3, count 10 gives count 2, deleting elements 3 and 4; a start at
    // or past the end leaves count at most 0 and nothing happens.
    count = std::min(count, total - start);
    if (count <= 0)
        return;
    for (int64_t i = start; i < start + count; ++i)
        CTesObject::Delete(Pointers()[i]);
    m_Pointers.Remove(start * static_cast<int64_t>(sizeof(CTesObject*)),
                      count * static_cast<int64_t>(sizeof(CTesObject*)));
}

TesPtr<CTesObject> CTesObjectArray::Detach(int64_t index)
{
    // The owning pointer is made before the slot is removed, so the element leaves the array
    // undeleted.
    TesPtr<CTesObject> object(Pointers()[index]);
    m_Pointers.Remove(index * static_cast<int64_t>(sizeof(CTesObject*)), sizeof(CTesObject*));
    return object;
}

void CTesObjectArray::Clear()
{
    // Detach the list first, so that an element's destructor never sees a half-cleared array.
    CTesMem pointers = std::move(m_Pointers);
    auto** items = reinterpret_cast<CTesObject**>(pointers.GetData());
    for (int64_t i = 0, n = pointers.GetSize() / static_cast<int64_t>(sizeof(CTesObject*)); i < n; ++i)
        CTesObject::Delete(items[i]);
}

bool CTesObjectArray::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    // The cast holds because CTesObject::Equals already required the same class.
    auto& o = static_cast<const CTesObjectArray&>(other);
    int64_t n = GetCount();
    if (n != o.GetCount())
        return false;
    for (int64_t i = 0; i < n; ++i) {
        if (!Get(i)->Equals(*o.Get(i)))
            return false;
    }
    return true;
}

void CTesObjectArray::ToText(CWString& out) const
{
    int64_t count = GetCount();
    // Only the first 64 elements are written; the header still gets the full count.
    int64_t shown = std::min<int64_t>(count, 64);
    out = rg_tessur_base::ArrayTextHeader(count, shown);
    CWString element;
    for (int64_t i = 0; i < shown; ++i) {
        out.Append(CWString::Formatted(u"\r\n[%d]: ", i));
        Get(i)->ToText(element);
        out.Append(element);
    }
}

int64_t SplitBytes(const CTesMem& bytes, const CTesMem& delimiter, CTesObjectArray& pieces)
{
    pieces.Clear();
    int64_t start = 0;
    if (!delimiter.IsEmpty()) {
        // Each search resumes right after the previous match, so matches never overlap. Example:
        // "a,,b" split at "," gives "a", an empty piece and "b".
        for (int64_t at = bytes.Find(delimiter, 0); at >= 0; at = bytes.Find(delimiter, start)) {
            pieces.Append(TesPtr<CTesObject>(new CTesMem(bytes.GetData() + start, at - start)));
            start = at + delimiter.GetSize();
        }
    }
    // Appended unconditionally, so the count is at least 1: empty bytes give one empty piece.
    pieces.Append(TesPtr<CTesObject>(new CTesMem(bytes.GetData() + start, bytes.GetSize() - start)));
    return pieces.GetCount();
}
