/*
 * Tests that copies and clones of the bitmap object share one bitmap handle. The handle is deleted
 * only once its last holder is destroyed or has adopted another bitmap. Whether the handle still
 * exists is checked through the platform's size query, which fails once the bitmap is gone.
 */
#include "base/bitmap_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/objects.h"

namespace {

using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

plat::HBITMAP MakeBitmap(int width, int height)
{
    // Six zero pixels are enough for the 3×2 bitmap, the largest one made here.
    const uint32_t pixels[6] = {};
    return plat::CreateBitmapFromPixels(width, height, pixels, width);
}

TEST(BitmapObject, CopiesShareTheBitmapUntilTheLastOneGoes)
{
    rg_WeiTuDuiXiangLei empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);

    plat::HBITMAP handle = MakeBitmap(3, 2);
    auto first = std::make_unique<rg_WeiTuDuiXiangLei>(handle);
    EXPECT_EQ(first->GetWidth(), 3);
    EXPECT_EQ(first->GetHeight(), 2);
    rg_WeiTuDuiXiangLei copy(*first);
    TesPtr<CTesObject> clone(first->Clone());
    EXPECT_EQ(copy.GetHandle(), handle);
    EXPECT_TRUE(copy.Equals(*first));
    EXPECT_TRUE(clone->Equals(*first));
    first.reset();
    plat::SIZE size;
    EXPECT_TRUE(plat::GetBitmapSize(handle, &size));  // still held by the copies

    // Adopting another bitmap leaves the other holders with the old one.
    copy.Adopt(MakeBitmap(1, 1));
    EXPECT_EQ(copy.GetWidth(), 1);
    EXPECT_EQ(static_cast<rg_WeiTuDuiXiangLei&>(*clone).GetHandle(), handle);
    clone.reset();
    // clone was the last holder of the first handle, because copy had already moved to another
    // bitmap.
    EXPECT_FALSE(plat::GetBitmapSize(handle, &size));  // the last holder deleted it
    copy.Adopt(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
}

}  // namespace
