/*
 * CU8String holds either a borrowed constant (m_Const with m_ConstLength) or an owned,
 * zero-terminated buffer of length + 1 bytes in m_Buffer. Every change first calls MakeOwned,
 * which copies a borrowed constant into the buffer. GetLength is the buffer size less the
 * terminator. The stream form is the CTesMem byte set including the terminator.
 */
#include "base/u8string.h"

#include <algorithm>

#include "base/convert.h"
#include "base/stream.h"
#include "base/wstring.h"

void CU8String::SetText(const char* text)
{
    SetText(text, text ? static_cast<int64_t>(std::char_traits<char>::length(text)) : 0);
}

void CU8String::SetText(const char* text, int64_t count)
{
    // A null text or a count of 0 or less empties the string.
    if (!text || count <= 0) {
        Clear();
        return;
    }
    CU8String copy;  // the text may be a piece of ourselves
    char* units = copy.SetLength(count);
    std::memcpy(units, text, static_cast<size_t>(count));
    m_Const = nullptr;
    m_ConstLength = 0;
    m_Buffer = std::move(copy.m_Buffer);
}

void CU8String::Clear()
{
    m_Const = nullptr;
    m_ConstLength = 0;
    m_Buffer.Clear();
}

void CU8String::MakeOwned()
{
    if (!m_Const)
        return;
    const char* text = m_Const;
    int64_t length = m_ConstLength;
    m_Const = nullptr;
    m_ConstLength = 0;
    // A zero-length constant just drops the reference.
    if (length > 0) {
        char* units = reinterpret_cast<char*>(m_Buffer.SetSize(length + 1));
        std::memcpy(units, text, static_cast<size_t>(length));
        units[length] = 0;
    }
}

char* CU8String::SetLength(int64_t n)
{
    MakeOwned();
    // A negative n counts as 0; the terminator is written at index n.
    n = std::max<int64_t>(n, 0);
    char* units = reinterpret_cast<char*>(m_Buffer.SetSize(n + 1));
    units[n] = 0;
    return units;
}

void CU8String::Append(const char* text, int64_t count)
{
    if (!text || count <= 0)
        return;
    MakeOwned();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    const uint8_t* data = m_Buffer.GetData();
    int64_t offset = -1;
    // The offset is recorded before SetLength because resizing may move the buffer. Example:
    // appending 3 units of "abc" to itself gives offset 0 and copies from the resized buffer,
    // giving "abcabc".
    if (data && bytes >= data && bytes < data + m_Buffer.GetCapacity())
        offset = bytes - data;
    int64_t length = GetLength();
    char* units = SetLength(length + count);
    std::memmove(units + length, offset >= 0 ? units + offset : text, static_cast<size_t>(count));
}

bool CU8String::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && View() == static_cast<const CU8String&>(other).View();
}

void CU8String::ToText(CWString& out) const
{
    out = Utf8BytesToText(View());
}

bool CU8String::Load(InStream& stream)
{
    CTesMem bytes;
    bool ok = bytes.Load(stream);
    auto* units = reinterpret_cast<const char*>(bytes.GetData());
    int64_t length = 0;
    // The length stops at the first zero, so the stored terminator and anything after it are
    // dropped. What was loaded is kept even when the load fails.
    while (length < bytes.GetSize() && units[length] != 0)
        ++length;
    SetText(units, length);
    return ok;
}

bool CU8String::Save(OutStream& stream) const
{
    // Example: "hi" is saved as count 3 followed by h, i and 0. The empty text is saved as count 0
    // with no bytes.
    int64_t length = GetLength();
    if (length == 0)
        return stream.WriteValue<int32_t>(0);
    if (length + 1 > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>(length + 1)) && stream.Write(GetText(), length + 1);
}
