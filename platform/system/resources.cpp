/*
 * Looks up resources compiled into the program by numeric id. The binary search assumes the
 * embedded table is sorted by ascending id. The presence check, the byte view and the bitmap
 * loader all go through that one search, while the id list copies the table in its stored order.
 */
#include "platform/system/resources.h"

#include <algorithm>

#include "platform/gdi/objects.h"
#include "platform/system/embedded_resources.h"

namespace plat {

namespace {

const embedded::Resource* FindResource(int id)
{
    const embedded::Resource* begin = embedded::kResources;
    const embedded::Resource* end = begin + embedded::kResourceCount;
    // lower_bound returns the first entry whose id is not below `id`, so a gap between ids or an
    // id past the last entry finds nothing equal and yields null.
    const embedded::Resource* found =
        std::lower_bound(begin, end, id, [](const embedded::Resource& r, int key) { return r.id < key; });
    return found != end && found->id == id ? found : nullptr;
}

}  // namespace

bool HasResource(int id)
{
    return FindResource(id) != nullptr;
}

std::span<const std::byte> LoadResourceBytes(int id)
{
    const embedded::Resource* resource = FindResource(id);
    if (!resource)
        return {};
    return std::as_bytes(std::span(resource->data, *resource->size));
}

std::vector<int> EmbeddedResourceIds()
{
    std::vector<int> ids;
    ids.reserve(embedded::kResourceCount);
    for (size_t i = 0; i < embedded::kResourceCount; ++i)
        ids.push_back(embedded::kResources[i].id);
    return ids;
}

HBITMAP LoadResourceBitmap(int id)
{
    std::span<const std::byte> bytes = LoadResourceBytes(id);
    return CreateBitmapFromImageBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace plat
