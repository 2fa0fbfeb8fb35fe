// SPDX-License-Identifier: GPL-3.0-or-later
// The board view on a screen with device pixel ratio 2: crisp pictures, same logical geometry.
#include "BoardViewFixture.h"

#include <QPixmap>
#include <QTest>

namespace pegu::test {
namespace {

TEST(BoardHiDpi, DrawsTheDoubleSheetWithUnchangedGeometry) {
    ToneRecorder tones;
    TBoard board = BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ....24o....
        ...........
        ...........
        ...........
        ........6..
        ...........
        ...........)");
    TBoardView view;
    view.SetBoard(&board);
    view.show();
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);
    EXPECT_EQ(view.size(), QSize(335, 335));
    EXPECT_EQ(view.CellSize(), 29);

    QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    EXPECT_EQ(view.Selected().Index, SquareIndexOf(5, 5));

    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(670, 670));
    const QImage sheet(":/balls@2x.png");
    const QColor back = view.BackColor();
    EXPECT_EQ(Difference(Cell(image, 5, 5, 58), ExpectedCell(sheet, back, 2, true)), "");
    EXPECT_EQ(Difference(Cell(image, 5, 7, 58), ExpectedCell(sheet, back, 1, false)), "");
    EXPECT_EQ(Difference(Cell(image, 9, 9, 58), ExpectedCell(sheet, back, 6, false)), "");
    // The frame is one logical pixel: two device pixels.
    EXPECT_EQ(image.pixelColor(1, 300), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(2, 300), back);
}

}  // namespace
}  // namespace pegu::test
