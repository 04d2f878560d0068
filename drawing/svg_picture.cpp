/*
 * Holds a rendered bitmap, shared and never changed, and turns it into PNG bytes in memory or into
 * an image file. Format 0 encodes directly; any other format writes a temporary file through
 * SaveBitmapFile, reads it back and deletes it.
 */
#include "drawing/svg_picture.h"

#include <filesystem>

#include "base/convert.h"
#include "platform/svg/image_writer.h"
#include "platform/system/temporary_file.h"

namespace rg_tessur_Dorsett_SVGHuiZhiKu {

void rg_SVGTuPianLei::SetBitmap(plat::RgbaBitmap bitmap)
{
    // A null bitmap is stored as no bitmap at all, so GetBitmap returns null rather than an empty
    // image.
    m_Bitmap = bitmap.IsNull() ? nullptr : std::make_shared<const plat::RgbaBitmap>(std::move(bitmap));
}

CTesMem rg_SVGTuPianLei::EncodeBitmapPng(int32_t format) const
{
    CTesMem bytes;
    if (!m_Bitmap)
        return bytes;
    if (format == 0) {
        const std::vector<uint8_t> png = plat::EncodePng(*m_Bitmap);
        bytes.Assign(png.data(), static_cast<int64_t>(png.size()));
        return bytes;
    }
    const CWString path(plat::GetTempFileName());
    if (path.IsEmpty())
        return bytes;
    // If saving fails the bytes stay empty; if the file was written but cannot be read, any
    // partial read is cleared.
    if (SaveBitmapFile(path, format) && bytes.LoadFile(path) < 0)
        bytes.Clear();
    // Once a path was obtained, the temporary file is removed in every case and errors are
    // ignored.
    std::error_code error;
    std::filesystem::remove(TextToNativePath(path), error);
    return bytes;
}

bool rg_SVGTuPianLei::SaveBitmapFile(const CWString& path, int32_t type) const
{
    return m_Bitmap && plat::WriteImageFile(path.View(), type, *m_Bitmap);
}

}  // namespace rg_tessur_Dorsett_SVGHuiZhiKu
