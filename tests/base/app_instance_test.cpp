/*
 * Checks that CTesAppInstance copies embedded resources into a CTesMem buffer and decodes pictures
 * both from a resource id and from raw bytes. Loaded bytes are compared with what the platform
 * itself returns for the same id. Each decoded bitmap is measured and then freed through
 * SizeAndDelete.
 */
#include "base/app_instance.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/objects.h"

namespace {

// Reads a bitmap's size and then frees it, so no decode in these tests leaks its handle. A null
// handle gives a zero size.
plat::SIZE SizeAndDelete(plat::HBITMAP bitmap)
{
    plat::SIZE size{};
    if (bitmap) {
        plat::GetBitmapSize(bitmap, &size);
        plat::DeleteObject(bitmap);
    }
    return size;
}

TEST(AppInstance, LoadResourceCopiesTheBytesOrReportsAMissingOne)
{
    struct Case {
        int32_t id;
        int32_t type;
        int32_t result;
        bool bytes;
    };
    const Case cases[] = {
        {526, plat::RT_RCDATA, 1, true},
        {536, plat::RT_RCDATA, 1, true},
        {0, plat::RT_RCDATA, 1, false},    // no resource asked for
        {556, plat::RT_RCDATA, 0, false},  // not in the program
        {-5, plat::RT_RCDATA, 0, false},
        {526, 2, 0, false},                // the program holds no bitmap-type resources
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The buffer starts with nine bytes in it. This shows that every failing or empty load
        // clears the buffer rather than leaving the old contents behind.
        CTesMem out(u8"left over", 9);
        EXPECT_EQ(CTesAppInstance::LoadResource(c.id, out, c.type), c.result);
        if (!c.bytes) {
            EXPECT_TRUE(out.IsEmpty());
            continue;
        }
        // The platform's own bytes for the id are the reference. The sizes are compared first, so
        // memcmp never reads past either buffer.
        std::span<const std::byte> expected = plat::LoadResourceBytes(c.id);
        ASSERT_EQ(out.GetSize(), static_cast<int64_t>(expected.size()));
        EXPECT_EQ(std::memcmp(out.GetData(), expected.data(), expected.size()), 0);
    }
}

// A 2 x 1 bottom-up 24-bit BMP: a red pixel and a blue one.
CTesMem TwoPixelBmp()
{
    const uint8_t bytes[62] = {
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header: size, pixel offset
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,      // info header: 2 x 1, 24 bits
        0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 255, 0, 0, 0, 0,                            // BGR red, BGR blue, row padding
    };
    return CTesMem(bytes, sizeof bytes);
}

TEST(AppInstance, PicturesDecodeFromResourcesAndFromBytes)
{
    plat::SIZE logo = SizeAndDelete(CTesAppInstance::LoadResourceImage(536));
    EXPECT_EQ(logo.cx, 209);
    EXPECT_EQ(logo.cy, 70);
    EXPECT_EQ(CTesAppInstance::LoadResourceImage(556), nullptr);

    CTesMem bytes;
    ASSERT_EQ(CTesAppInstance::LoadResource(541, bytes), 1);
    plat::SIZE question = SizeAndDelete(CTesAppInstance::ImageFromBytes(bytes));
    EXPECT_EQ(question.cx, 52);
    EXPECT_EQ(question.cy, 52);

    plat::SIZE bmp = SizeAndDelete(CTesAppInstance::ImageFromBytes(TwoPixelBmp()));
    EXPECT_EQ(bmp.cx, 2);
    EXPECT_EQ(bmp.cy, 1);

    EXPECT_EQ(CTesAppInstance::ImageFromBytes(CTesMem()), nullptr);
    EXPECT_EQ(CTesAppInstance::ImageFromBytes(CTesMem("not a picture", 13)), nullptr);
    // Keeping only the first third of a resource that decoded fine above must give no bitmap at
    // all, not a partial one.
    bytes.SetSize(bytes.GetSize() / 3);  // a PNG cut short
    EXPECT_EQ(CTesAppInstance::ImageFromBytes(bytes), nullptr);
}

}  // namespace
