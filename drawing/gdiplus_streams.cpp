/*
 * Makes memory streams that hold a copy of a byte set, and finds the BMP encoder's class id among
 * the installed GDI+ encoders.
 */
#include "drawing/gdiplus_streams.h"

#include <limits>
#include <vector>

#include "platform/gdiplus/image_codecs.h"

namespace rg_pelmar_gdiplus {

plat::IStream* CreateStreamOnBytes(const CTesMem& bytes)
{
    // SHCreateMemStream takes a 32-bit size, so larger byte sets give null instead of a truncated
    // stream.
    if (bytes.GetSize() > std::numeric_limits<uint32_t>::max())
        return nullptr;
    return plat::SHCreateMemStream(bytes.GetData(), static_cast<uint32_t>(bytes.GetSize()));
}

plat::CLSID FindBmpEncoder()
{
    uint32_t count = 0;
    uint32_t size = 0;
    if (plat::GdipGetImageEncodersSize(&count, &size) != plat::Ok || count == 0)
        return {};
    // The buffer is counted in whole records so that its size covers what the call writes.
    std::vector<plat::ImageCodecInfo> encoders((size + sizeof(plat::ImageCodecInfo) - 1) /
                                               sizeof(plat::ImageCodecInfo));
    // Checking the record count keeps the loop below within the vector.
    if (encoders.size() < count || plat::GdipGetImageEncoders(count, size, encoders.data()) != plat::Ok)
        return {};
    for (uint32_t i = 0; i < count; ++i) {
        if (encoders[i].FormatID == plat::ImageFormatBMP)
            return encoders[i].Clsid;
    }
    return {};
}

}  // namespace rg_pelmar_gdiplus
