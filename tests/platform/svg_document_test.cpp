// The SVG renderer, the image writers and temporary files, as the icon cache relies on them.
#include "platform/svg/svg_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/svg/image_writer.h"
#include "platform/system/codepage.h"
#include "platform/system/temporary_file.h"

namespace {

// Turns a UTF-16 path into the UTF-8 string that std::ofstream, std::remove and std::filesystem
// are given here.
std::string Native(const std::u16string& path)
{
    return plat::WideCharToMultiByte(plat::CP_UTF8, path);
}

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A document in a temporary file, removed at the end of the test.
class SvgFile {
public:
    // Takes a fresh temporary path and writes the text there as it is, so a test can load text
    // that is not SVG, or nothing at all.
    explicit SvgFile(std::string_view svg) : path_(plat::GetTempFileName())
    {
        std::ofstream(Native(path_), std::ios::binary) << svg;
    }
    // The file is removed when the object leaves scope, also after a failed ASSERT returns from
    // the test.
    ~SvgFile() { std::remove(Native(path_).c_str()); }
    const std::u16string& Path() const { return path_; }

private:
    std::u16string path_;
};

// A 20 by 10 document: its left half is a green rect at half opacity and its right half is empty.
constexpr std::string_view kHalfGreen =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00" fill-opacity="0.5"/></svg>)";

TEST(SvgDocument, RendersStraightAlphaOverTheBackground)
{
    SvgFile file(kHalfGreen);
    auto document = plat::SvgDocument::LoadFromFile(file.Path());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DefaultWidth(), 20);
    EXPECT_EQ(document->DefaultHeight(), 10);

    // Rendering at 40 by 20 doubles the document, so the rect covers columns 0 to 19. Pixel (5,
    // 10) is inside it and (30, 10) is not. Each pixel is four bytes at offset (row * 40 + column)
    // * 4.
    const plat::RgbaBitmap clear = document->RenderToBitmap(40, 20, 0);
    ASSERT_EQ(clear.width, 40);
    ASSERT_EQ(clear.pixels.size(), 40u * 20 * 4);
    const uint8_t* left = &clear.pixels[(10 * 40 + 5) * 4];
    EXPECT_EQ(left[1], 255);  // full green, not premultiplied by the half alpha
    EXPECT_NEAR(left[3], 128, 1);
    // With background 0 the uncovered half stays fully transparent.
    EXPECT_EQ(clear.pixels[(10 * 40 + 30) * 4 + 3], 0);

    // The same uncovered pixel takes the background colour instead: byte 0 and alpha both read
    // 255.
    const plat::RgbaBitmap onRed = document->RenderToBitmap(40, 20, 0xFF0000FFu);
    const uint8_t* right = &onRed.pixels[(10 * 40 + 30) * 4];
    EXPECT_EQ(right[0], 255);
    EXPECT_EQ(right[3], 255);
}

TEST(SvgDocument, SizesTable)
{
    SvgFile file(kHalfGreen);
    auto document = plat::SvgDocument::LoadFromFile(file.Path());
    ASSERT_NE(document, nullptr);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // A zero dimension follows from the other through the 2:1 aspect ratio: 40x0 gives 40x20 and
    // 0x5 gives 10x5. Zero in both gives the default 20x10, and two positive values are used as
    // given. Negative or very large sizes give a 0x0 bitmap.
    const Case cases[] = {
        {0, 0, 20, 10}, {40, 0, 40, 20}, {0, 5, 10, 5}, {7, 3, 7, 3},
        {-1, 10, 0, 0}, {10, -1, 0, 0}, {100000, 10, 0, 0}, {30000, 30000, 0, 0},
    };
    for (const Case& c : cases) {
        const plat::RgbaBitmap bitmap = document->RenderToBitmap(c.width, c.height, 0);
        EXPECT_EQ(bitmap.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(bitmap.height, c.expectedHeight) << c.width << "x" << c.height;
        // IsNull is expected exactly when the width comes back 0.
        EXPECT_EQ(bitmap.IsNull(), c.expectedWidth == 0);
    }
}

TEST(SvgDocument, RefusesWhatIsNoSvg)
{
    // Each of these gives nullptr: an empty path, a missing file, plain text and an empty file.
    EXPECT_EQ(plat::SvgDocument::LoadFromFile(u""), nullptr);
    EXPECT_EQ(plat::SvgDocument::LoadFromFile(u"/no/such/file.svg"), nullptr);
    SvgFile text("plain text");
    EXPECT_EQ(plat::SvgDocument::LoadFromFile(text.Path()), nullptr);
    SvgFile empty("");
    EXPECT_EQ(plat::SvgDocument::LoadFromFile(empty.Path()), nullptr);
}

TEST(ImageWriter, FileTypesAndTheirHeaders)
{
    plat::RgbaBitmap bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    // A 3 by 2 bitmap at four bytes a pixel, every byte 0x80.
    bitmap.pixels.assign(3 * 2 * 4, 0x80);
    const std::u16string path = plat::GetTempFileName();
    struct Case {
        int type;
        std::string_view magic;
        size_t magicAt;
    };
    // Each case gives a file type and the bytes expected at an offset in the written file. Types 0
    // and 7 both produce the PNG signature.
    for (const Case& c : {Case{plat::IMAGE_FILE_BMP, "BM", 0}, Case{plat::IMAGE_FILE_TGA, "\x02", 2},
                          Case{0, "\x89PNG", 0}, Case{7, "\x89PNG", 0}}) {
        ASSERT_TRUE(plat::WriteImageFile(path, c.type, bitmap)) << c.type;
        // The same temporary path is overwritten by each case in turn.
        const std::string bytes = ReadAll(Native(path));
        ASSERT_GT(bytes.size(), c.magicAt + c.magic.size());
        EXPECT_EQ(bytes.substr(c.magicAt, c.magic.size()), c.magic) << c.type;
        // Byte 14 starts the info header's size and byte 28 its bits per pixel. Both values fit in
        // one byte, so they are packed into a single comparison.
        if (c.type == plat::IMAGE_FILE_BMP)
            EXPECT_EQ(bytes[14] | bytes[28] << 8, 108 | 32 << 8);  // version 4 header, 32 bits a pixel
        // 18 header bytes plus 3 * 2 * 4 = 24 pixel bytes make 42, with nothing after them.
        if (c.type == plat::IMAGE_FILE_TGA)
            EXPECT_EQ(bytes.size(), 18u + 3 * 2 * 4);  // uncompressed, four channels
    }
    // EncodePng produces the same format in memory; png[1] is the second byte of its signature.
    const std::vector<uint8_t> png = plat::EncodePng(bitmap);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::remove(Native(path).c_str());

    // WriteImageFile fails for a folder that does not exist, for an empty bitmap, and for pixels
    // shorter than width * height * 4 (5 bytes instead of 24). EncodePng returns an empty vector
    // for the last two.
    EXPECT_FALSE(plat::WriteImageFile(u"/no/such/folder/x.png", 0, bitmap));
    EXPECT_FALSE(plat::WriteImageFile(path, 0, plat::RgbaBitmap{}));
    EXPECT_TRUE(plat::EncodePng(plat::RgbaBitmap{}).empty());
    plat::RgbaBitmap shortPixels = bitmap;
    shortPixels.pixels.resize(5);
    EXPECT_TRUE(plat::EncodePng(shortPixels).empty());
    EXPECT_FALSE(plat::WriteImageFile(path, 1, shortPixels));
}

TEST(TemporaryFile, EachCallMakesANewEmptyFile)
{
    const std::u16string first = plat::GetTempFileName();
    const std::u16string second = plat::GetTempFileName();
    // Two calls give distinct paths, and each is already created as an empty regular file. The
    // loop removes both.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const std::u16string& path : {first, second}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Native(path)));
        EXPECT_EQ(std::filesystem::file_size(Native(path)), 0u);
        std::remove(Native(path).c_str());
    }
}

}  // namespace
