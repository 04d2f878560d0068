#include "engine/file_lead.h"

#include <algorithm>

namespace rg_tessur_app {
namespace {

bool StartsWith(std::span<const uint8_t> lead, std::span<const uint8_t> magic)
{
    return lead.size() >= magic.size() && std::equal(magic.begin(), magic.end(), lead.begin());
}

bool IsCompressed(std::span<const uint8_t> lead)
{
    static constexpr uint8_t kGzip[] = {0x1F, 0x8B};
    static constexpr uint8_t kXz[] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
    static constexpr uint8_t kZstd[] = {0x28, 0xB5, 0x2F, 0xFD};
    static constexpr uint8_t kZipEntry[] = {'P', 'K', 0x03, 0x04};
    static constexpr uint8_t kZipEmpty[] = {'P', 'K', 0x05, 0x06};
    static constexpr uint8_t kZipSpanned[] = {'P', 'K', 0x07, 0x08};
    for (std::span<const uint8_t> magic : {std::span<const uint8_t>(kGzip), std::span<const uint8_t>(kXz),
                                           std::span<const uint8_t>(kZstd), std::span<const uint8_t>(kZipEntry),
                                           std::span<const uint8_t>(kZipEmpty),
                                           std::span<const uint8_t>(kZipSpanned)}) {
        if (StartsWith(lead, magic))
            return true;
    }
    // bzip2: "BZh", the block size digit, then the magic of a block or of the end of the stream;
    // "BZh" alone could start a line of text.
    static constexpr uint8_t kBlock[] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x59};
    static constexpr uint8_t kEnd[] = {0x17, 0x72, 0x45, 0x38, 0x50, 0x90};
    if (lead.size() >= 10 && lead[0] == 'B' && lead[1] == 'Z' && lead[2] == 'h' && lead[3] >= '1' &&
        lead[3] <= '9') {
        const std::span<const uint8_t> rest = lead.subspan(4);
        return StartsWith(rest, kBlock) || StartsWith(rest, kEnd);
    }
    return false;
}

// Control bytes that text files do not hold. Tab, line and page breaks are text; so are the
// end-of-file mark of old editors (0x1A) and the escape of coloured console output (0x1B).
bool IsBinaryByte(uint8_t byte)
{
    return byte <= 0x08 || (byte >= 0x0E && byte <= 0x1F && byte != 0x1A && byte != 0x1B);
}

}  // namespace

FileLead ClassifyFileLead(std::span<const uint8_t> lead, bool utf16)
{
    if (IsCompressed(lead))
        return FileLead::Compressed;
    lead = lead.first(std::min(lead.size(), FileLeadSize));
    if (!utf16 && std::any_of(lead.begin(), lead.end(), IsBinaryByte))
        return FileLead::Binary;
    return FileLead::Text;
}

}  // namespace rg_tessur_app
