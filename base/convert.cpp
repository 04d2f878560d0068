/*
 * Converts between the program's UTF-16 texts and byte forms by passing each conversion to the
 * platform's code-page functions, with UTF-8 or the active ANSI code page. The results are wrapped
 * in CWString, CU8String or CTesMem, while UTF-16 bytes are read directly. It also turns paths
 * into UTF-8 for the file system and finds the program's folder.
 */
#include "base/convert.h"

#include <algorithm>
#include <cstring>

#include "platform/system/codepage.h"
#include "platform/system/program_path.h"

namespace {

CWString ToText(const std::u16string& units)
{
    return CWString(units.data(), static_cast<int64_t>(units.size()));
}

std::string_view BytesView(const CTesMem& bytes)
{
    return {reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize())};
}

}  // namespace

CU8String TextToUtf8(std::u16string_view text)
{
    std::string bytes = plat::WideCharToMultiByte(plat::CP_UTF8, text);
    return CU8String(bytes.data(), static_cast<int64_t>(bytes.size()));
}

CTesMem TextToUtf8Bytes(std::u16string_view text)
{
    std::string bytes = plat::WideCharToMultiByte(plat::CP_UTF8, text);
    return CTesMem(bytes.data(), static_cast<int64_t>(bytes.size()));
}

CWString Utf8BytesToText(std::string_view bytes)
{
    return ToText(plat::MultiByteToWideChar(plat::CP_UTF8, bytes));
}

CWString Utf8BytesToText(const CTesMem& bytes)
{
    return Utf8BytesToText(BytesView(bytes));
}

CTesMem TextToAnsiBytes(std::u16string_view text, bool keepTerminator)
{
    std::string bytes = plat::WideCharToMultiByte(plat::GetACP(), text);
    CTesMem result(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (keepTerminator)
        result.AppendValue<uint8_t>(0);
    return result;
}

CWString AnsiBytesToText(std::string_view bytes)
{
    return ToText(plat::MultiByteToWideChar(plat::GetACP(), bytes));
}

CWString AnsiBytesToText(const CTesMem& bytes)
{
    return AnsiBytesToText(BytesView(bytes));
}

CWString Utf16BytesToText(const void* bytes, int64_t size)
{
    CWString out;
    if (!bytes || size <= 0)
        return out;
    auto* p = static_cast<const uint8_t*>(bytes);
    // Rounds up so an odd last byte still gets a unit: 5 bytes give 3 units, and the third is read
    // from byte 4 alone.
    int64_t units = (size + 1) / 2;
    int64_t length = 0;
    for (; length < units; ++length) {
        char16_t low = p[2 * length];
        char16_t high = 2 * length + 1 < size ? p[2 * length + 1] : 0;
        // A unit is zero only when both of its bytes are, so the scan stops there; a lone last
        // byte of 0 also ends the text.
        if ((low | high) == 0)
            break;
    }
    char16_t* target = out.SetLength(length);
    // Copies the whole units plus, for an odd size, the single last byte; the next step then sets
    // that last unit in full (5 bytes and 3 units copy 5 bytes).
    std::memcpy(target, p, static_cast<size_t>(std::min(length * 2, size)));
    if (length * 2 > size)
        target[length - 1] = p[size - 1];  // the odd last byte, high byte zero
    return out;
}

CWString Utf16BytesToText(const CTesMem& bytes)
{
    return Utf16BytesToText(bytes.GetData(), bytes.GetSize());
}

std::string TextToNativePath(std::u16string_view path)
{
    if (path.empty())
        return {};
    return plat::WideCharToMultiByte(plat::CP_UTF8, path);
}

int ProgramDirectory(CWString& out)
{
    std::u16string path = plat::GetProgramPath();
    size_t slash = path.rfind(u'/');
    if (path.empty() || slash == std::u16string::npos) {
        out.Clear();
        return 0;
    }
    // Keeps everything up to and including the last slash: "/opt/app/run" gives "/opt/app/".
    out.SetText(path.data(), static_cast<int64_t>(slash + 1));
    return 1;
}
