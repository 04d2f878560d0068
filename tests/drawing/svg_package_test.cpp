/*
 * Renders the sample SVG documents through RenderSvgToPng, whose last argument picks the output: 0
 * for PNG, 1 for BMP and 2 for TGA. The tests check pixels and headers, and check that input which
 * cannot be rendered gives empty bytes. The drawing object writes each load to a temporary file,
 * which the next load or the object's end deletes. Copies, clones, assignment and the stream form
 * carry that path but never the parsed document. The picture object shares its bitmap between
 * copies, and Reset drops it from one object only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/convert.h"
#include "base/stream.h"
#include "decoded_image.h"
#include "drawing/icon_cache.h"
#include "drawing/svg_drawing.h"
#include "drawing/svg_picture.h"
#include "svg_samples.h"

using rg_Korvel_MingLingJi::RenderSvgToPng;
using rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei;
using rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGTuPianLei;

namespace {

// An empty path counts as absent; the error_code form of exists returns false on failure instead
// of throwing.
bool FileExists(const CWString& path)
{
    std::error_code error;
    return !path.IsEmpty() && std::filesystem::exists(TextToNativePath(path), error);
}

TEST(SvgRendering, PngKeepsStraightAlphaAndBlendsTheEdge)
{
    // At returns 0xRRGGBBAA here: 0xFF0000FF is opaque red, and >> 24 below takes the red byte.
    const drawtest::DecodedImage image = drawtest::Decode(RenderSvgToPng(drawtest::Bytes(drawtest::kRedDisc), 32, 32, 0, 0));
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.At(16, 16), 0xFF0000FFu);  // inside: opaque red
    EXPECT_EQ(image.Alpha(0, 0), 0);           // outside the disc: transparent
    // Along the middle row the edge pixels are partly covered, and their colour is still full red
    // (the alpha is not premultiplied into it).
    int blended = 0;
    // At 32 pixels the 16-unit view box is doubled, so the disc has radius 12 around (16, 16). Its
    // left edge crosses the middle row near x = 4, inside this left half.
    for (int x = 0; x < 16; ++x) {
        const uint8_t alpha = image.Alpha(x, 16);
        if (alpha > 0 && alpha < 255) {
            ++blended;
            EXPECT_GE(image.At(x, 16) >> 24, 0xF0u) << "x " << x;
        }
    }
    EXPECT_GE(blended, 1);
}

TEST(SvgRendering, BackgroundFillsUncoveredPixels)
{
    const drawtest::DecodedImage image =
        drawtest::Decode(RenderSvgToPng(drawtest::Bytes(drawtest::kBlueHalf), 16, 16, 0x00FF00FFu, 0));
    ASSERT_EQ(image.width, 16);
    EXPECT_EQ(image.At(2, 8), 0x0000FFFFu);
    EXPECT_EQ(image.At(13, 8), 0x00FF00FFu);
}

TEST(SvgRendering, BmpWithoutBackgroundIsWhiteAndTgaIsUncompressedWithAlpha)
{
    // Format 1 gives a BMP; more than 54 bytes means data beyond the 14-byte file header and the
    // 40-byte info header.
    const CTesMem bmp = RenderSvgToPng(drawtest::Bytes(drawtest::kRedDisc), 20, 10, 0, 1);
    ASSERT_GT(bmp.GetSize(), 54);
    EXPECT_EQ(bmp.GetData()[0], 'B');
    EXPECT_EQ(bmp.GetData()[1], 'M');
    const drawtest::DecodedImage fromBmp = drawtest::Decode(bmp);
    ASSERT_EQ(fromBmp.width, 20);
    ASSERT_EQ(fromBmp.height, 10);
    // With background 0, an uncovered corner of the BMP comes out opaque white.
    EXPECT_EQ(fromBmp.At(0, 0), 0xFFFFFFFFu);

    const CTesMem tga = RenderSvgToPng(drawtest::Bytes(drawtest::kRedDisc), 16, 16, 0, 2);
    ASSERT_GT(tga.GetSize(), 18);
    EXPECT_EQ(tga.GetData()[2], 2);  // uncompressed true-colour, no run-length encoding
    // 18 header bytes plus 4 bytes for each of the 256 pixels make 1042, so nothing follows the
    // pixel data.
    EXPECT_EQ(tga.GetSize(), 18 + 16 * 16 * 4);
    const drawtest::DecodedImage fromTga = drawtest::Decode(tga);
    ASSERT_EQ(fromTga.width, 16);
    EXPECT_EQ(fromTga.Alpha(0, 0), 0);
    EXPECT_EQ(fromTga.At(8, 8), 0xFF0000FFu);
}

TEST(SvgRendering, WhatCannotBeRenderedGivesNoBytes)
{
    struct Case {
        const char* what;
        std::string_view svg;
        int32_t width, height;
    };
    // Each case must fail in all three formats: empty, non-SVG and truncated input does not parse,
    // and a negative or two-billion-square size is refused.
    const Case cases[] = {
        {"no bytes", "", 16, 16},
        {"not SVG", "this is no picture", 16, 16},
        {"broken XML", "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle", 16, 16},
        {"negative size", drawtest::kRedDisc, -16, 16},
        {"absurd size", drawtest::kRedDisc, 2000000000, 2000000000},
    };
    for (const Case& c : cases) {
        for (int32_t format : {0, 1, 2})
            EXPECT_TRUE(RenderSvgToPng(drawtest::Bytes(c.svg), c.width, c.height, 0, format).IsEmpty())
                << c.what << " format " << format;
    }
}

TEST(SvgRendering, ZeroSideFollowsTheDocumentsProportions)
{
    // A height of 0 follows the document's 16:16 proportion, so a width of 24 gives 24 × 16 / 16 =
    // 24.
    const drawtest::DecodedImage image = drawtest::Decode(RenderSvgToPng(drawtest::Bytes(drawtest::kRedDisc), 24, 0, 0, 0));
    EXPECT_EQ(image.width, 24);
    EXPECT_EQ(image.height, 24);
}

TEST(SvgDrawing, TemporaryFilesLiveUntilTheNextLoadOrTheEnd)
{
    CWString first;
    CWString second;
    {
        rg_SVGHuiZhiLei drawing;
        // Each load, failed or not, moves to a new temporary path and deletes the previous file;
        // the last file goes with the object at the end of this block.
        EXPECT_EQ(drawing.LoadSvgBytes(drawtest::Bytes(drawtest::kRedDisc)), 1);
        first = drawing.GetTemporaryPath();
        EXPECT_TRUE(FileExists(first));
        EXPECT_EQ(drawing.LoadSvgBytes(drawtest::Bytes("garbage")), 0);
        EXPECT_FALSE(drawing.HasDocument());
        second = drawing.GetTemporaryPath();
        EXPECT_NE(first.View(), second.View());
        EXPECT_FALSE(FileExists(first));
        EXPECT_TRUE(FileExists(second));
        // The first file was deleted, so loading it fails.
        EXPECT_EQ(drawing.LoadSvgFile(first), 0);
    }
    EXPECT_FALSE(FileExists(second));
}

TEST(SvgDrawing, CopiesTakeThePathButNeverTheDocument)
{
    rg_SVGHuiZhiLei drawing;
    ASSERT_EQ(drawing.LoadSvgBytes(drawtest::Bytes(drawtest::kRedDisc)), 1);

    // The clone shares the temporary path but gets no parsed document, and it still compares
    // equal.
    TesPtr<CTesObject> clone(drawing.Clone());
    auto& copy = static_cast<rg_SVGHuiZhiLei&>(*clone);
    EXPECT_FALSE(copy.HasDocument());
    EXPECT_EQ(copy.GetTemporaryPath().View(), drawing.GetTemporaryPath().View());
    EXPECT_TRUE(copy.Equals(drawing));

    rg_SVGHuiZhiLei other;
    ASSERT_EQ(other.LoadSvgBytes(drawtest::Bytes(drawtest::kBlueHalf)), 1);
    const CWString otherFile = other.GetTemporaryPath();
    rg_SVGHuiZhiLei plain;
    // Assigning from an object without a document returns 1, clears the path and keeps this
    // object's own document; assigning a string returns 0.
    EXPECT_EQ(other.Assign(plain), 1);
    EXPECT_TRUE(other.HasDocument());  // keeps its own
    EXPECT_TRUE(other.GetTemporaryPath().IsEmpty());
    EXPECT_FALSE(other.Equals(drawing));
    EXPECT_EQ(plain.Assign(CWString(u"x")), 0);

    // Reset clears only the path. The document stays, and the file stays on disk for the copy that
    // still names it.
    drawing.Reset();
    EXPECT_TRUE(drawing.HasDocument());
    EXPECT_TRUE(drawing.GetTemporaryPath().IsEmpty());
    EXPECT_TRUE(FileExists(copy.GetTemporaryPath()));  // the file stays where the path was
    std::error_code error;
    // The Assign above cleared other's path, so the test deletes that file itself.
    std::filesystem::remove(TextToNativePath(otherFile), error);
}

TEST(SvgDrawing, StreamFormIsThePath)
{
    rg_SVGHuiZhiLei drawing;
    ASSERT_EQ(drawing.LoadSvgBytes(drawtest::Bytes(drawtest::kRedDisc)), 1);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(drawing.Save(out));
    }
    CTesMem expected;
    {
        MemorySink sink(expected);
        OutStream out(sink);
        drawing.GetTemporaryPath().Save(out);
    }
    // Save writes exactly the serialized path and nothing of the document.
    EXPECT_TRUE(bytes.Equals(expected));

    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_SVGHuiZhiLei loaded;
    // Loading restores the path but no document.
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.GetTemporaryPath().View(), drawing.GetTemporaryPath().View());
    EXPECT_FALSE(loaded.HasDocument());
    loaded.Reset();  // two objects naming one file: only one may delete it
}

TEST(SvgPicture, CopiesShareTheBitmapAndResetDropsIt)
{
    rg_SVGHuiZhiLei drawing;
    ASSERT_EQ(drawing.LoadSvgBytes(drawtest::Bytes(drawtest::kRedDisc)), 1);
    rg_SVGTuPianLei picture;
    // A picture without a bitmap encodes to no bytes.
    EXPECT_TRUE(picture.EncodeBitmapPng(0).IsEmpty());
    picture.SetBitmap(drawing.Render(8, 8, 0));
    ASSERT_NE(picture.GetBitmap(), nullptr);

    rg_SVGTuPianLei copy(picture);
    // The copy holds the same bitmap pointer, so after picture.Reset the copy can still encode,
    // while the emptied picture cannot save a file.
    EXPECT_EQ(copy.GetBitmap(), picture.GetBitmap());
    EXPECT_TRUE(copy.Equals(picture));
    picture.Reset();
    EXPECT_EQ(picture.GetBitmap(), nullptr);
    EXPECT_TRUE(copy.Equals(picture));  // the bitmap is not compared
    EXPECT_FALSE(copy.EncodeBitmapPng(0).IsEmpty());
    EXPECT_FALSE(picture.SaveBitmapFile(CWString(u"/tmp/never-written.png"), 0));
}

}  // namespace
