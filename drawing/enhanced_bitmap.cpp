/*
 * Holds a BMP file image and edits its pixels. Every load goes through LoadBmpFromMemory, whose
 * CheckBmp test fixes the pixel offset and stride that AdjustBrightness and the accessors rely on.
 * Other formats are decoded by the platform, rewritten as a 24-bit BMP by ConvertToBmp, and then
 * checked the same way.
 */
#include "drawing/enhanced_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/objects.h"

namespace rg_tessur_windows_zjwtchl {
namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kInfoHeaderSize = 40;
// Fields are read at fixed file offsets: width at 18, height at 22, bit count at 28 and image size
// at 34.
constexpr int64_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

uint32_t ReadU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

int32_t ReadI32(const uint8_t* at)
{
    return static_cast<int32_t>(ReadU32(at));
}

uint16_t ReadU16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

void WriteU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the parts of an acceptable BMP file image lie.
struct BmpLayout {
    int64_t bitsOffset = 0;
    int32_t stride = 0;
    int64_t rows = 0;
};

// Checks every field the pixels are read by against the bytes before anything is read beyond
// the headers: false for what cannot be read safely.
bool CheckBmp(const uint8_t* bytes, int32_t length, BmpLayout& layout)
{
    if (!bytes || length < kHeadersSize)
        return false;
    if (bytes[0] != 'B' || bytes[1] != 'M' || ReadU32(bytes + 2) != static_cast<uint32_t>(length) ||
        ReadU32(bytes + 14) != kInfoHeaderSize)
        return false;
    const uint16_t bits = ReadU16(bytes + 28);
    if (bits != 24 && bits != 32)
        return false;
    const int64_t width = ReadI32(bytes + 18);
    const int64_t height = ReadI32(bytes + 22);
    const int64_t offset = ReadU32(bytes + 10);
    // A negative height marks a top-down image, so only a height of 0 is refused.
    if (width <= 0 || height == 0 || offset < kHeadersSize || offset > length)
        return false;
    // Rows are padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 × 4 = 12 bytes.
    const int64_t stride = (bits * width + 31) / 32 * 4;
    const int64_t rows = std::llabs(height);
    // Dividing instead of multiplying cannot overflow and still ensures rows × stride ≤ length −
    // offset. So every row lies inside the bytes, and the stride fits in an int32.
    if (stride > (length - offset) / rows)
        return false;
    layout = {offset, static_cast<int32_t>(stride), rows};
    return true;
}

// The DIB of a decoded picture as a bottom-up 24-bit BMP file image; empty on failure.
std::vector<uint8_t> ConvertToBmp(plat::HBITMAP bitmap)
{
    plat::SIZE size;
    if (!plat::GetBitmapSize(bitmap, &size) || size.cx <= 0 || size.cy <= 0)
        return {};
    // Device contexts here have no palettes (RASTERCAPS never has RC_PALETTE), so the screen's
    // context serves as it is.
    plat::HDC screen = plat::GetDC(nullptr);
    plat::BITMAPINFOHEADER info;
    info.biWidth = size.cx;
    info.biHeight = size.cy;
    info.biBitCount = 24;
    info.biCompression = plat::BI_RGB;
    std::vector<uint8_t> file;
    // This first call has no bits buffer and only fills in the header. If it leaves the image size
    // at zero, the size is worked out from the padded rows, 12 bytes each for a width of 3.
    if (plat::GetDIBits(screen, bitmap, 0, static_cast<plat::UINT>(size.cy), nullptr, &info, plat::DIB_RGB_COLORS)) {
        const int64_t imageSize = info.biSizeImage
                                      ? info.biSizeImage
                                      : (static_cast<int64_t>(size.cx) * 24 + 31) / 32 * 32 / 8 * size.cy;
        const int64_t fileSize = kHeadersSize + imageSize;
        if (fileSize <= std::numeric_limits<int32_t>::max()) {
            file.assign(static_cast<size_t>(fileSize), 0);
            file[0] = 'B';
            file[1] = 'M';
            WriteU32(file.data() + 2, static_cast<uint32_t>(fileSize));
            WriteU32(file.data() + 10, static_cast<uint32_t>(kHeadersSize));
            std::memcpy(file.data() + kFileHeaderSize, &info, sizeof info);
            const int copied = plat::GetDIBits(screen, bitmap, 0, static_cast<plat::UINT>(size.cy),
                                               file.data() + kHeadersSize, &info, plat::DIB_RGB_COLORS);
            // The call may rewrite info, so the header is copied in again after a successful read.
            // A failed read empties the result.
            if (copied <= 0)
                file.clear();
            else
                std::memcpy(file.data() + kFileHeaderSize, &info, sizeof info);
        }
    }
    plat::ReleaseDC(nullptr, screen);
    return file;
}

}  // namespace

// The other's bytes already passed CheckBmp, so loading them again succeeds.
rg_ZengJiangWeiTuLei::rg_ZengJiangWeiTuLei(const rg_ZengJiangWeiTuLei& other) : CTesObject(other), CFBitMap()
{
    if (!other.IsEmpty())
        LoadBmpFromMemory(other.GetData(), other.GetSize());
}

rg_ZengJiangWeiTuLei& rg_ZengJiangWeiTuLei::operator=(const rg_ZengJiangWeiTuLei& other)
{
    if (this == &other)
        return *this;
    // Flags and tag are the base words.
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    if (other.IsEmpty())
        Clear();
    else
        LoadBmpFromMemory(other.GetData(), other.GetSize());
    return *this;
}

void rg_ZengJiangWeiTuLei::Clear()
{
    m_Data.clear();
    m_Data.shrink_to_fit();
    m_BitsOffset = 0;
    m_Stride = 0;
}

int rg_ZengJiangWeiTuLei::LoadBmpFromMemory(const void* bytes, int32_t length)
{
    const auto* data = static_cast<const uint8_t*>(bytes);
    BmpLayout layout;
    if (!CheckBmp(data, length, layout))
        return 0;
    // The copy is taken only after the check, so a refused image leaves the old one in place.
    m_Data.assign(data, data + length);
    m_BitsOffset = layout.bitsOffset;
    m_Stride = layout.stride;
    // Offset 34 is the image-size field. A zero there becomes rows × stride; for example, 2 rows
    // of 12 bytes give 24.
    uint8_t* imageSize = m_Data.data() + 34;
    if (ReadU32(imageSize) == 0)
        WriteU32(imageSize, static_cast<uint32_t>(layout.rows * layout.stride));
    return 1;
}

int rg_ZengJiangWeiTuLei::LoadImage(const void* bytes, int32_t length)
{
    // BMP bytes are kept as they are; only other data is decoded.
    if (LoadBmpFromMemory(bytes, length))
        return 1;
    if (!bytes || length <= 0)
        return 0;
    plat::HBITMAP decoded =
        plat::CreateBitmapFromImageBytes(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(length)));
    if (!decoded)
        return 0;
    const std::vector<uint8_t> file = ConvertToBmp(decoded);
    // The decoded bitmap is deleted whether or not the conversion worked.
    plat::DeleteObject(decoded);
    if (file.empty())
        return 0;
    return LoadBmpFromMemory(file.data(), static_cast<int32_t>(file.size()));
}

void rg_ZengJiangWeiTuLei::AdjustBrightness(int32_t delta)
{
    if (IsEmpty())
        return;
    // A byte of 250 brightened by 10 stops at 255. Darkened by 300, which is limited to -255, it
    // stops at 0.
    const int d = std::clamp(delta, -255, 255);
    const int32_t width = ReadI32(m_Data.data() + 18);
    const int32_t height = ReadI32(m_Data.data() + 22);
    // This is 3 or 4, since only 24- or 32-bit images load; only the first three bytes of each
    // pixel change.
    const int bytesPerPixel = ReadU16(m_Data.data() + 28) / 8;
    const int64_t rows = std::llabs(static_cast<int64_t>(height));
    uint8_t* bits = m_Data.data() + m_BitsOffset;
    for (int64_t i = 0; i < rows; ++i) {
        // Bottom-up images store the top row last; rows are visited top first either way.
        uint8_t* row = bits + (height < 0 ? i : rows - i - 1) * m_Stride;
        for (int32_t j = 0; j < width; ++j) {
            uint8_t* pixel = row + static_cast<int64_t>(j) * bytesPerPixel;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uint8_t>(std::clamp(pixel[c] + d, 0, 255));
        }
    }
}

void rg_ZengJiangWeiTuLei::CopyBytesOut(CTesMem& out) const
{
    // The output is cleared first, so an empty bitmap leaves it empty.
    out.Clear();
    if (!IsEmpty())
        out.Assign(m_Data.data(), static_cast<int64_t>(m_Data.size()));
}

}  // namespace rg_tessur_windows_zjwtchl
