/*
 * Hands out the bytes of embedded resources and decodes pictures into bitmaps through the platform
 * layer, copying RCDATA bytes into a CTesMem or viewing a CTesMem's bytes in place.
 */
#include "base/app_instance.h"

#include <span>
#include <string_view>

#include "platform/gdi/objects.h"

int32_t CTesAppInstance::LoadResource(int32_t id, CTesMem& out, int32_t type)
{
    // Emptied first, so every return path leaves no stale bytes in out.
    out.Clear();
    if (id == 0)
        return 1;
    if (type != plat::RT_RCDATA || !plat::HasResource(id))
        return 0;
    std::span<const std::byte> bytes = plat::LoadResourceBytes(id);
    out.Assign(bytes.data(), static_cast<int64_t>(bytes.size()));
    return 1;
}

plat::HBITMAP CTesAppInstance::LoadResourceImage(int32_t id)
{
    return plat::LoadResourceBitmap(id);
}

plat::HBITMAP CTesAppInstance::ImageFromBytes(const CTesMem& bytes)
{
    return plat::CreateBitmapFromImageBytes(
        std::string_view(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize())));
}
