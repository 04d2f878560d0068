// The SVG picture class rg_SVGTuPianLei: holds a rendered bitmap and encodes it as PNG bytes or
// writes it as a BMP, TGA or PNG file.
#pragma once

#include <cstdint>
#include <memory>

#include "base/mem.h"
#include "base/object.h"
#include "base/wstring.h"
#include "platform/svg/rgba_bitmap.h"

namespace rg_tessur_Dorsett_SVGHuiZhiKu {

// Image types of SaveBitmapFile and EncodeBitmapPng; any other value means PNG.
inline constexpr int32_t kImageBmp = 1;
inline constexpr int32_t kImageTga = 2;

// Copies share the same pixels; equality compares the base words only; reset drops the bitmap;
// the stream form is empty.
class rg_SVGTuPianLei : public CTesObject {
    TES_CLASS(rg_SVGTuPianLei, CTesObject, "rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGTuPianLei")

    rg_SVGTuPianLei() = default;

    void SetBitmap(plat::RgbaBitmap bitmap);
    // Null when there is no bitmap.
    const plat::RgbaBitmap* GetBitmap() const { return m_Bitmap.get(); }

    // Format 0: the bitmap as PNG bytes made in memory. Any other format: the bytes of the file
    // SaveBitmapFile writes (a temporary file, deleted afterwards). Empty when there is no bitmap
    // or the encoder fails.
    CTesMem EncodeBitmapPng(int32_t format) const;
    // Writes the bitmap to the file: 1 BMP (32-bit), 2 TGA (uncompressed), other PNG. False
    // without a bitmap or when the file cannot be written.
    bool SaveBitmapFile(const CWString& path, int32_t type) const;

private:
    std::shared_ptr<const plat::RgbaBitmap> m_Bitmap;
};

}  // namespace rg_tessur_Dorsett_SVGHuiZhiKu
