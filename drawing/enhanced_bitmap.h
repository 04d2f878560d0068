// The enhanced bitmap rg_ZengJiangWeiTuLei: one uncompressed 24- or 32-bit BMP file image held
// in memory, whose pixels can be brightened or darkened in place.
#pragma once

#include <cstdint>
#include <vector>

#include "base/mem.h"
#include "base/object.h"

namespace rg_tessur_windows_zjwtchl {

// The pixel holder: a whole BMP file image and where its parts lie. Empty when it holds none.
class CFBitMap {
public:
    // The file image, its length, and the parts within it (null when empty).
    const uint8_t* GetData() const { return m_Data.empty() ? nullptr : m_Data.data(); }
    int32_t GetSize() const { return static_cast<int32_t>(m_Data.size()); }
    const uint8_t* GetFileHeader() const { return GetData(); }
    const uint8_t* GetInfoHeader() const { return m_Data.empty() ? nullptr : m_Data.data() + 14; }
    const uint8_t* GetPixelBits() const { return m_Data.empty() ? nullptr : m_Data.data() + m_BitsOffset; }
    // Bytes per row of pixels, padded to 4 bytes; 0 when empty.
    int32_t GetStride() const { return m_Stride; }
    bool IsEmpty() const { return m_Data.empty(); }

protected:
    std::vector<uint8_t> m_Data;
    int64_t m_BitsOffset = 0;
    int32_t m_Stride = 0;
};

class rg_ZengJiangWeiTuLei : public CTesObject, public CFBitMap {
    TES_CLASS(rg_ZengJiangWeiTuLei, CTesObject, "rg_tessur_windows_zjwtchl::rg_ZengJiangWeiTuLei")

    rg_ZengJiangWeiTuLei() = default;
    // Copies load the other's file image; a copy of an empty bitmap is empty.
    rg_ZengJiangWeiTuLei(const rg_ZengJiangWeiTuLei& other);
    rg_ZengJiangWeiTuLei& operator=(const rg_ZengJiangWeiTuLei& other);

    // Takes a copy of BMP bytes: "BM", a file size equal to the length, a 40-byte info header,
    // 24 or 32 bits per pixel, a positive width, a height other than 0, and pixel rows that lie
    // wholly after the headers and inside the bytes. An image-size field of 0 is filled in in
    // the copy. 1 when taken; 0, with the bitmap unchanged, for anything else.
    int LoadBmpFromMemory(const void* bytes, int32_t length);
    // BMP bytes as above, or any picture the platform decodes, converted to a bottom-up 24-bit
    // BMP (alpha is lost). 1 when the bitmap now holds it; 0, unchanged, otherwise.
    int LoadImage(const void* bytes, int32_t length);
    // Adds delta (limited to -255..255) to the blue, green and red byte of every pixel, each
    // held within 0..255; the fourth byte of 32-bit pixels stays. Nothing happens when empty.
    void AdjustBrightness(int32_t delta);
    // The held file image (empty when the bitmap is).
    void CopyBytesOut(CTesMem& out) const;

private:
    void Clear();
};

}  // namespace rg_tessur_windows_zjwtchl
