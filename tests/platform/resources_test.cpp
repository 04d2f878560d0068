#include "platform/system/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

namespace {

std::string_view AsText(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Every resource the program loads: SVG icons have no size of their own, pictures do.
struct Expected {
    int id;
    bool svg;
    int width = 0;
    int height = 0;
};

std::vector<Expected> ProgramResources()
{
    std::vector<Expected> all;
    for (int id = 500; id <= 535; ++id) {
        if (id != 532)
            all.push_back({id, true});
    }
    all.push_back({532, false, 100, 100});
    // The brand strip's four pictures in five scale tiers each.
    const int sizes[4][5][2] = {
        {{209, 70}, {262, 87}, {318, 105}, {368, 122}, {422, 140}},  // logo
        {{52, 52}, {64, 64}, {80, 80}, {96, 96}, {112, 112}},       // question mark
        {{69, 52}, {85, 64}, {106, 80}, {128, 96}, {148, 112}},     // globe
        {{43, 51}, {54, 64}, {68, 80}, {82, 96}, {96, 112}},        // chat
    };
    for (int picture = 0; picture < 4; ++picture) {
        for (int tier = 0; tier < 5; ++tier)
            all.push_back({536 + picture * 5 + tier, false, sizes[picture][tier][0], sizes[picture][tier][1]});
    }
    return all;
}

// A decoded bitmap with its size and the number of distinct colours among its pixels.
struct Decoded {
    int width = 0;
    int height = 0;
    size_t colours = 0;
};

Decoded Decode(plat::HBITMAP bitmap)
{
    Decoded result;
    plat::SIZE size{};
    if (!bitmap || !plat::GetBitmapSize(bitmap, &size))
        return result;
    result.width = size.cx;
    result.height = size.cy;
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP previous = plat::SelectObject(dc, bitmap);
    std::set<plat::COLORREF> colours;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            colours.insert(plat::GetPixel(dc, x, y));
    }
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    plat::DeleteObject(bitmap);
    result.colours = colours.size();
    return result;
}

// The icon with its drawing size set to `pixels` (the icons are drawn on a 24 x 24 view box), so
// the picture decoder renders the vectors at that size.
std::string AtSize(std::string_view svg, int pixels)
{
    std::string text(svg);
    const std::string from = "width=\"24\" height=\"24\"";
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), "width=\"" + std::to_string(pixels) + "\" height=\"" + std::to_string(pixels) + "\"");
    return text;
}

TEST(Resources, EveryResourceTheProgramLoadsIsEmbeddedAndNoOther)
{
    std::vector<int> expected;
    for (const Expected& resource : ProgramResources()) {
        SCOPED_TRACE(resource.id);
        EXPECT_TRUE(plat::HasResource(resource.id));
        std::string_view bytes = AsText(plat::LoadResourceBytes(resource.id));
        if (resource.svg)
            EXPECT_TRUE(bytes.starts_with("<svg ")) << bytes.substr(0, 20);
        else
            EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n\x1a\n"));
        expected.push_back(resource.id);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(plat::EmbeddedResourceIds(), expected);
}

TEST(Resources, BytesAreTheFileAsCommitted)
{
    std::string_view icon = AsText(plat::LoadResourceBytes(526));
    EXPECT_TRUE(icon.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(icon.ends_with("</svg>\n"));
    // The same view of the same bytes each time: callers may keep it.
    EXPECT_EQ(plat::LoadResourceBytes(526).data(), plat::LoadResourceBytes(526).data());
}

TEST(Resources, IdsWithoutAResourceGiveNothing)
{
    for (int id : {0, -1, 1, 499, 556, 1000, 0x7FFFFFFF}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(plat::HasResource(id));
        EXPECT_TRUE(plat::LoadResourceBytes(id).empty());
        EXPECT_EQ(plat::LoadResourceBitmap(id), nullptr);
    }
}

TEST(Resources, EachPictureDecodesAtItsStatedSize)
{
    for (const Expected& resource : ProgramResources()) {
        if (resource.svg)
            continue;
        SCOPED_TRACE(resource.id);
        Decoded picture = Decode(plat::LoadResourceBitmap(resource.id));
        EXPECT_EQ(picture.width, resource.width);
        EXPECT_EQ(picture.height, resource.height);
        EXPECT_GT(picture.colours, 2u);
    }
}

TEST(Resources, EachIconIsDrawnOnTheCommonGridAndRendersWithInkAt16Pixels)
{
    for (const Expected& resource : ProgramResources()) {
        if (!resource.svg)
            continue;
        SCOPED_TRACE(resource.id);
        std::string_view svg = AsText(plat::LoadResourceBytes(resource.id));
        EXPECT_NE(svg.find("viewBox=\"0 0 24 24\""), std::string_view::npos);
        std::string small = AtSize(svg, 16);
        Decoded icon = Decode(plat::CreateBitmapFromImageBytes(small));
        EXPECT_EQ(icon.width, 16);
        EXPECT_EQ(icon.height, 16);
        // More than the empty background: the glyph's colours and their anti-aliased edges.
        EXPECT_GT(icon.colours, 3u);
    }
}

}  // namespace
