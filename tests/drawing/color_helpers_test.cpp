#include "drawing/color_helpers.h"

#include <gtest/gtest.h>

using namespace rg_Korvel_MingLingJi;

namespace {

TEST(ColorHelpers, ColorToHslTable)
{
    struct Case {
        uint32_t color;
        int32_t hue, saturation, lightness;
    };
    const Case cases[] = {
        {0x000000FF, 0, 240, 120},    // red
        {0x0000FF00, 80, 240, 120},   // green
        {0x00FF0000, 160, 240, 120},  // blue
        {0x0000FFFF, 40, 240, 120},   // yellow
        {0x00FF00FF, 200, 240, 120},  // magenta
        {0x00808080, 0, 0, 120},      // grey
        {0x00000000, 0, 0, 0},
        {0x00FFFFFF, 0, 0, 240},
        {0x00C08040, 140, 120, 120},  // 40 80 C0: hue 210° = 140, s 0.5, l 0.5
        {0xFF0000FF, 0, 240, 120},    // the top byte is not a channel
    };
    for (const Case& c : cases) {
        const auto hsl = ColorToHsl(c.color);
        ASSERT_EQ(hsl.GetCount(), 3);
        EXPECT_EQ(hsl.Get(0), c.hue) << std::hex << c.color;
        EXPECT_EQ(hsl.Get(1), c.saturation) << std::hex << c.color;
        EXPECT_EQ(hsl.Get(2), c.lightness) << std::hex << c.color;
    }
}

TEST(ColorHelpers, HslToColorTable)
{
    struct Case {
        double hue, saturation, lightness;
        uint32_t color;
    };
    const Case cases[] = {
        {0, 240, 120, 0x000000FF},
        {80, 240, 120, 0x0000FF00},
        {160, 240, 120, 0x00FF0000},
        {240, 240, 120, 0x007F7F7F},  // no sextant: the grey of the lightness
        {0, 0, 0, 0x00000000},
        {100, 240, 0, 0x00000000},
        {0, 0, 240, 0x00FFFFFF},
        {40, 240, 60, 0x00007F7F},
        {200, 120, 180, 0x00DF9FDF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HslToColor(c.hue, c.saturation, c.lightness), c.color) << c.hue << "," << c.saturation << "," << c.lightness;
}

TEST(ColorHelpers, MidLightness)
{
    EXPECT_EQ(ColorWithMidLightness(0x00123456, 0), 0x00123456u);
    EXPECT_EQ(ColorWithMidLightness(0x00000040, 1), 0x000E0EFFu);  // dark red becomes a bright red
    EXPECT_EQ(ColorWithMidLightness(0x00FFFFFF, 1), 0x00868686u);  // white becomes mid grey
    const auto hsl = ColorToHsl(ColorWithMidLightness(0x00FF8000, 1));
    EXPECT_NEAR(hsl.Get(2), 127, 1);
}

TEST(ColorHelpers, HexTextTable)
{
    struct Case {
        int32_t color;
        std::u16string_view text;
    };
    const Case toText[] = {
        {0x00FF8000, u"#0080FF"},
        {0x00000000, u"#000000"},
        {0x12345678, u"#785634"},
        {-1, u""},
        {0x00FFFFFF, u"#FFFFFF"},
    };
    for (const Case& c : toText)
        EXPECT_EQ(ColorToHexText(c.color).View(), c.text) << std::hex << c.color;

    const Case fromText[] = {
        {0x00FF8000, u"#0080FF"},
        {0x00FF8000, u"0080FF"},
        {0x00FF8000, u"#0080ff"},
        {0x00FF8000, u"color 0080FF"},  // without "#": the last six units
        {0x000000FF, u"#FFF"},          // one pair, the last digit alone is ignored
        {0x000000FF, u"#GG0000"},       // no digit in the second place: 0xFF
        {0x000000F1, u"#G10000"},       // no digit in the first place: high nibble 15
        {0x44332211, u"#1122334455"},   // a fourth pair is the top byte, a fifth is ignored
        {0x00000000, u"#"},
        {0x00000000, u""},
        {0x00000012, u"12"},
        {0x00FF8000, u"x#0080FF"},
    };
    for (const Case& c : fromText)
        EXPECT_EQ(HexTextToColor(c.text), c.color) << std::u16string(c.text).size();

    for (int32_t color : {0x00000000, 0x00ABCDEF, 0x00102030})
        EXPECT_EQ(HexTextToColor(ColorToHexText(color)), color);
}

}  // namespace
