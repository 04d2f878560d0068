/*
 * Checks a picture group that keeps a bitmap, an option and a source buffer side by side for each
 * index. SetPicture renders SVG bytes, given directly or loaded from a resource, at the UI scale.
 * It stores the source, grows every list to reach the index and updates the largest width and
 * height. ResizeAll re-renders from the stored sources, and RemeasureLargest recomputes the
 * largest size. CopyFrom gives the copy its own sources but the same bitmap handles, and Load
 * refuses a stream form whose lists differ in length. The fixture fixes the scale at 1.5, so a
 * scaled size comes out at 1.5 times the one asked for.
 */
#include "drawing/picture_group.h"

#include <gtest/gtest.h>


#include <climits>
#include <string>

#include "base/app_instance.h"
#include "base/stream.h"
#include "base/application.h"
#include "drawing/dpi_scale.h"
#include "temporary_icon_cache.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelTuPianZu;
using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

constexpr int32_t kIcon = 517;  // an embedded SVG

// Loads a resource into a fresh buffer, giving the bytes that SetPicture is expected to have
// stored or handed back for that id.
CTesMem ResourceBytes(int32_t id)
{
    CTesMem bytes;
    CTesAppInstance::LoadResource(id, bytes);
    return bytes;
}

// Icons render at scale 1.5 into a cache of the test's own.
class PictureGroup : public testing::Test {
protected:
    void SetUp() override
    {
        // The factor is set before ResetDpiScaleForTesting so that the reset picks up 1.5;
        // TearDown sets 0 and resets again, so later tests get the screen's factor back.
        SetTesUiScaleFactorForTesting(1.5);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }
    void TearDown() override
    {
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    // Declared before group_, so the cache is destroyed after the group and outlives every picture
    // the group holds.
    testicons::TemporaryIconCache cache_;
    rg_KorvelTuPianZu group_;
};

TEST_F(PictureGroup, RefusedCallsAddNothing)
{
    CTesMem none;
    // Width and height 0 are refused, and so is a negative index.
    EXPECT_EQ(group_.SetPicture(0, kIcon, none, 0, 0, 0, 0), -1);
    EXPECT_EQ(group_.SetPicture(-1, kIcon, none, 16, 16, 0, 0), -1);
    // The count is a 32-bit value: INT32_MAX can never be an index (growing to it overflowed).
    EXPECT_EQ(group_.SetPicture(INT32_MAX, kIcon, none, 16, 16, 0, 0), -1);
    // The index limit holds even for width -1, which elsewhere stores the source without
    // rendering.
    EXPECT_EQ(group_.SetPicture(INT32_MAX, kIcon, none, -1, 0, 0, 0), -1);
    EXPECT_EQ(group_.GetCount(), 0);
    // No bytes, no resource and no stored source: the index comes back and nothing renders.
    EXPECT_EQ(group_.SetPicture(2, 0, none, 16, 16, 0, 0), 2);
    EXPECT_EQ(group_.GetCount(), 3);
    EXPECT_TRUE(group_.GetPicture(2).IsEmpty());
    // Reads past the end or at a negative index give an empty picture instead of failing.
    EXPECT_TRUE(group_.GetPicture(7).IsEmpty());
    EXPECT_TRUE(group_.GetPicture(-1).IsEmpty());
}

TEST_F(PictureGroup, AnIndexBeyondTheEndGrowsEveryList)
{
    CTesMem none;
    // Resource 517 is loaded into the empty buffer and rendered at 24 × 1.5 = 36; indexes 0 to 4
    // get empty bitmaps and empty sources.
    EXPECT_EQ(group_.SetPicture(5, kIcon, none, 24, 0, 0, 0), 5);
    EXPECT_EQ(group_.GetCount(), 6);
    EXPECT_EQ(group_.Bitmaps.GetCount(), 6);
    EXPECT_EQ(group_.Options.GetCount(), 6);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(group_.GetPicture(i).IsEmpty());
        EXPECT_TRUE(group_.Sources.GetAs<CTesMem>(i)->IsEmpty());
    }
    // Width 24 and height 0: a 24 x 24 picture, scaled by 1.5.
    const rg_WeiTuDuiXiangLei picture = group_.GetPicture(5);
    EXPECT_EQ(picture.GetWidth(), 36);
    EXPECT_EQ(picture.GetHeight(), 36);
    EXPECT_EQ(picture.GetHandle(), group_.Bitmaps.GetAs<rg_WeiTuDuiXiangLei>(5)->GetHandle());  // shared
    // The bytes came back filled with the resource, which is also the stored source.
    EXPECT_TRUE(none.Equals(ResourceBytes(kIcon)));
    EXPECT_TRUE(group_.Sources.GetAs<CTesMem>(5)->Equals(ResourceBytes(kIcon)));
    EXPECT_EQ(group_.LargestWidth, 36);
}

TEST_F(PictureGroup, StoredSourcesRenderWhenResized)
{
    CTesMem none;
    // Width -1 stores the resource as the source without rendering, so the picture stays empty and
    // the largest width stays 0.
    EXPECT_EQ(group_.SetPicture(0, kIcon, none, -1, 0, 0, 0), 0);
    EXPECT_TRUE(group_.GetPicture(0).IsEmpty());
    EXPECT_TRUE(group_.Sources.GetAs<CTesMem>(0)->Equals(ResourceBytes(kIcon)));
    EXPECT_EQ(group_.LargestWidth, 0);
    // ResizeAll renders the stored source: 16 × 1.5 = 24.
    group_.ResizeAll(16, 16, 0);
    EXPECT_EQ(group_.GetPicture(0).GetWidth(), 24);
    EXPECT_EQ(group_.LargestHeight, 24);
    // With the last argument 1 the result is 20, not 20 × 1.5 = 30, so the size is used unscaled.
    group_.ResizeAll(20, 20, 1);
    EXPECT_EQ(group_.GetPicture(0).GetWidth(), 20);
}

TEST_F(PictureGroup, LargestSizeFollowsTheBitmapsOrTheFixedSize)
{
    CTesMem first = ResourceBytes(kIcon);
    CTesMem second = ResourceBytes(518);
    // The sixth argument 1 keeps sizes unscaled, so the largest size is the second picture's 24 ×
    // 20 rather than 36 × 30.
    group_.SetPicture(0, 0, first, 16, 16, 1, 0);
    group_.SetPicture(1, 0, second, 24, 20, 1, 0);
    EXPECT_EQ(group_.LargestWidth, 24);
    EXPECT_EQ(group_.LargestHeight, 20);
    // A FixedHeight overrides the measured height in RemeasureLargest, while the width stays
    // measured from the bitmaps.
    group_.FixedHeight = 30;
    group_.RemeasureLargest();
    EXPECT_EQ(group_.LargestHeight, 30);
    EXPECT_EQ(group_.LargestWidth, 24);
    group_.Options.Set(1, 7);
    CTesMem none;
    group_.SetPicture(1, 0, none, 16, 16, 1, 1);  // from its source, not measured
    // Setting the picture again clears the option that was written by hand.
    EXPECT_EQ(group_.Options.Get(1), 0);
    EXPECT_EQ(group_.LargestWidth, 24);
    // A fixed width alone does not give a group without pictures a largest width.
    rg_KorvelTuPianZu empty;
    empty.FixedWidth = 10;
    empty.RemeasureLargest();
    EXPECT_EQ(empty.LargestWidth, 0);
}

TEST_F(PictureGroup, BrokenSvgGivesAnEmptyPictureAndCopiesAreDeep)
{
    const char broken[] = "<svg this is not";
    CTesMem bytes(broken, sizeof broken - 1);
    CTesMem good = ResourceBytes(kIcon);
    // Bytes that fail to render still take the index and return it; the largest width comes from
    // the good picture only, 16 unscaled.
    EXPECT_EQ(group_.SetPicture(0, 0, bytes, 16, 16, 1, 0), 0);
    EXPECT_EQ(group_.SetPicture(1, 0, good, 16, 16, 1, 0), 1);
    EXPECT_TRUE(group_.GetPicture(0).IsEmpty());
    EXPECT_EQ(group_.LargestWidth, 16);
    rg_KorvelTuPianZu copy;
    // Clearing the copy's source leaves the original's intact, while both groups still report the
    // same bitmap handle.
    copy.CopyFrom(group_);
    copy.Sources.GetAs<CTesMem>(1)->Clear();
    EXPECT_FALSE(group_.Sources.GetAs<CTesMem>(1)->IsEmpty());
    EXPECT_EQ(copy.GetPicture(1).GetHandle(), group_.GetPicture(1).GetHandle());
    // Once the copy's source is cleared the groups compare unequal, so Equals looks at the
    // sources.
    EXPECT_FALSE(copy.Equals(group_));
    EXPECT_TRUE(group_.Equals(group_));
}

}  // namespace

// The three lists are read side by side: a form whose lists differ in length is refused.
TEST(PictureGroupStream, ListsOfDifferentLengthsAreRefused)
{
    // Lays an int32 out as its four bytes in the machine's byte order, the form that InStream
    // reads.
    auto word = [](int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // Sizes, two bitmaps, one option, fixed sizes, two empty sources.
    const std::string form = word(1) + word(2) + word(2) + word(4) + word(0) + word(0) + word(0) + word(2) +
                             word(0) + word(0);
    MemorySource source(form.data(), static_cast<int64_t>(form.size()));
    InStream in(source);
    rg_KorvelTuPianZu group;
    // The load fails with the stream in the short-read state, and no list is left partly filled:
    // all three counts stay 0.
    EXPECT_FALSE(group.Load(in));
    EXPECT_EQ(in.GetStatus(), kStreamShortRead);
    EXPECT_EQ(group.Bitmaps.GetCount(), 0);
    EXPECT_EQ(group.Options.GetCount(), 0);
    EXPECT_EQ(group.GetCount(), 0);
}
