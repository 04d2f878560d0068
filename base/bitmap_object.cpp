/*
 * Backs the bitmap object with a reference-counted wrapper that owns the GDI handle, so copies
 * share one bitmap and the wrapper's destructor deletes it.
 */
#include "base/bitmap_object.h"

#include "platform/gdi/objects.h"

namespace rg_tessur_MFCJieMian_base {
namespace {

// The shared bitmap, deleted with the last reference.
class SharedBitmap : public CRefObject {
public:
    explicit SharedBitmap(plat::HBITMAP bitmap) : handle(bitmap) {}
    ~SharedBitmap() override { plat::DeleteObject(handle); }
    const plat::HBITMAP handle;
};

}  // namespace

void rg_WeiTuDuiXiangLei::Adopt(plat::HBITMAP bitmap)
{
    // A null bitmap adopts no wrapper, leaving the object empty.
    AdoptData(bitmap ? new SharedBitmap(bitmap) : nullptr);
}

plat::HBITMAP rg_WeiTuDuiXiangLei::GetHandle() const
{
    const auto* shared = static_cast<const SharedBitmap*>(GetData());
    return shared ? shared->handle : nullptr;
}

int32_t rg_WeiTuDuiXiangLei::GetWidth() const
{
    plat::SIZE size;
    // Width is 0 both without a bitmap and when its size cannot be read.
    return GetHandle() && plat::GetBitmapSize(GetHandle(), &size) ? size.cx : 0;
}

int32_t rg_WeiTuDuiXiangLei::GetHeight() const
{
    plat::SIZE size;
    return GetHandle() && plat::GetBitmapSize(GetHandle(), &size) ? size.cy : 0;
}

}  // namespace rg_tessur_MFCJieMian_base
