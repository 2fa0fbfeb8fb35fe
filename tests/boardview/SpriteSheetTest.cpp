// SPDX-License-Identifier: GPL-3.0-or-later
// The committed sprite sheets that the view loads: layout, key colour and pictures.
#include "BoardViewFixture.h"

#include <QImage>

namespace pegu::test {
namespace {

const QRgb Key = qRgb(255, 0, 255);

// Leftmost and rightmost picture pixel of one row of a cell, or (-1, -1).
std::pair<int, int> Extent(const QImage& sheet, int cell, int y) {
    const int n = sheet.height();
    int first = -1, last = -1;
    for (int x = 0; x < n; ++x)
        if (sheet.pixel(cell * n + x, y) != Key) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

class SpriteSheet : public ::testing::TestWithParam<int> {};

TEST_P(SpriteSheet, HasSevenKeyedCellsOfTheRightSizes) {
    const int scale = GetParam();
    const QImage sheet(scale == 1 ? ":/balls.png" : ":/balls@2x.png");
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.size(), QSize(203 * scale, 29 * scale));
    EXPECT_FALSE(sheet.hasAlphaChannel());  // transparency comes from the key colour alone
    EXPECT_EQ(sheet.pixel(0, 0), Key);

    const int n = 29 * scale, mid = 14 * scale + scale / 2;
    for (int cell = 0; cell < 7; ++cell) {
        SCOPED_TRACE(cell);
        // Corners belong to no picture.
        EXPECT_EQ(sheet.pixel(cell * n, 0), Key);
        EXPECT_EQ(sheet.pixel(cell * n + n - 1, n - 1), Key);
        EXPECT_EQ(sheet.pixel(cell * n + n - 1, 0), Key);
        EXPECT_EQ(sheet.pixel(cell * n, n - 1), Key);
    }

    // Ring: 21 across, hollow, yellow.
    EXPECT_EQ(Extent(sheet, 0, mid), std::make_pair(4 * scale, 25 * scale - 1));
    EXPECT_EQ(sheet.pixel(mid, mid), Key);
    const QColor ring(sheet.pixel(mid, mid - 9 * scale));
    EXPECT_EQ(ring, QColor(255, 255, 0)) << ring.name().toStdString();

    // Tile: 27 across, black outline, orange rim, corners cut.
    EXPECT_EQ(Extent(sheet, 1, mid), std::make_pair(1 * scale, 28 * scale - 1));
    EXPECT_EQ(sheet.pixel(n + 1 * scale, mid), qRgb(0, 0, 0));
    const QColor rim(sheet.pixel(n + 2 * scale, mid));
    EXPECT_TRUE(rim.red() > 230 && rim.green() > 100 && rim.green() < 190 && rim.blue() < 80)
        << rim.name().toStdString();
    EXPECT_EQ(sheet.pixel(n + 2 * scale, 2 * scale), Key);

    // Balls: 19 across (their shadow falls right and below), each clearly its colour.
    struct Hue { const char* name; bool r, g, b; };
    const Hue hues[] = {{"blue", 0, 0, 1}, {"green", 0, 1, 0}, {"red", 1, 0, 0},
                        {"cyan", 0, 1, 1}, {"magenta", 1, 0, 1}};
    for (int state = 2; state <= 6; ++state) {
        const Hue& hue = hues[state - 2];
        SCOPED_TRACE(hue.name);
        EXPECT_EQ(Extent(sheet, state, mid).first, 5 * scale);
        int top = 0;
        while (sheet.pixel(state * n + mid, top) == Key)
            ++top;
        EXPECT_EQ(top, 5 * scale);
        // Just below and right of the centre, away from the highlight.
        const QColor c(sheet.pixel(state * n + mid + 2 * scale, mid + 2 * scale));
        auto strong = [](int v) { return v > 120; };
        auto weak = [](int v) { return v < 90; };
        EXPECT_TRUE(hue.r ? strong(c.red()) : weak(c.red())) << c.name().toStdString();
        EXPECT_TRUE(hue.g ? strong(c.green()) : weak(c.green())) << c.name().toStdString();
        EXPECT_TRUE(hue.b ? strong(c.blue()) : weak(c.blue())) << c.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteSheet, ::testing::Values(1, 2));

}  // namespace
}  // namespace pegu::test
