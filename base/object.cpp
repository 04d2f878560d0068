/*
 * Implements the class descriptors and the base object's operations: IsKindOf climbs the
 * descriptors through their base pointers, and Assign and Reset go through the header's TesAssign
 * and TesReset.
 */
#include "base/object.h"

#include <cstring>

#include "base/convert.h"
#include "base/stream.h"
#include "base/wstring.h"

CTesClassInfo::CTesClassInfo(Factory factory_, const char* name_, const CTesClassInfo* base_)
    : factory(factory_),
      name(name_),
      nameLength(static_cast<int32_t>(std::strlen(name_))),
      hash(HashName(name_, std::strlen(name_))),
      base(base_)
{
}

uint32_t CTesClassInfo::HashName(const char* name, size_t length)
{
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i)
        h = h * 5 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[i])));
    return (h | 1u) & 0x7FFFFFFFu;
}

bool operator==(const CTesClassInfo& a, const CTesClassInfo& b)
{
    // Identity is the quick path; two separate descriptor objects with equal names still compare
    // equal.
    if (&a == &b)
        return true;
    return a.hash == b.hash && a.nameLength == b.nameLength &&
           std::memcmp(a.name, b.name, static_cast<size_t>(a.nameLength)) == 0;
}

const CTesClassInfo& CTesObject::ClassInfo()
{
    static const CTesClassInfo info([]() -> CTesObject* { return new CTesObject(); }, "CTesObject",
                                    nullptr);
    return info;
}

bool CTesObject::Equals(const CTesObject& other) const
{
    // Demands the exact class, not a derived one; BaseWordsEqual ignores the destroying flag.
    return GetClassInfo() == other.GetClassInfo() && BaseWordsEqual(other);
}

int CTesObject::Assign(const CTesObject& source)
{
    return TesAssign(*this, source);
}

void CTesObject::Reset()
{
    TesReset(*this);
}

bool CTesObject::IsKindOf(const CTesClassInfo& info) const
{
    // The walk stops after CTesObject's descriptor, whose base is null.
    for (const CTesClassInfo* c = &GetClassInfo(); c; c = c->base) {
        if (*c == info)
            return true;
    }
    return false;
}

void CTesObject::ToText(CWString& out) const
{
    CWString name = Utf8BytesToText(std::string_view(GetClassInfo().name,
                                                     static_cast<size_t>(GetClassInfo().nameLength)));
    out.Format(u"无法解析的对象数据,其输出类名为: \"%s\", 地址为: 0x%I64X", name,
               reinterpret_cast<uintptr_t>(this));
    if (IsEmptyObject())
        out.Append(u", 为空对象");
}

bool CTesObject::Load(InStream& stream)
{
    // The base has no content of its own, so both only report the stream's state.
    return stream.IsGood();
}

bool CTesObject::Save(OutStream& stream) const
{
    return stream.IsGood();
}
