// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the board: background, frame, tiles, balls, ring, animation and the colour cycle.
#include "BoardViewFixture.h"

#include <QTest>

namespace pegu::test {
namespace {

// A row of play: the blue ball at (5,5) can jump right over red (5,6) into the hole (5,7);
// more pieces around, and a hole and a ball in opposite corners.
constexpr const char* SampleLevel = R"(
    o..........
    ...........
    ...........
    ...........
    ...o24o3...
    ....5......
    ....6......
    ...........
    ...........
    ...........
    ..........2)";

class BoardPaint : public ::testing::Test {
protected:
    TBoard board = BoardFromPicture(SampleLevel);
    TBoardView view;
    QImage sheet{":/balls.png"};
    ToneRecorder tones;
};

TEST_F(BoardPaint, HasTheFixedGeometry) {
    EXPECT_EQ(view.size(), QSize(335, 335));
    EXPECT_EQ(view.CellSize(), 29);
    EXPECT_EQ(view.Origin(), QPoint(8, 8));
    EXPECT_EQ(view.Selected().Index, 0);
}

TEST_F(BoardPaint, DrawsNothingBeforeABoardIsSet) {
    const QRgb underneath = qRgb(7, 8, 9);
    view.Paint();
    view.Redraw();
    view.DrawSquare(SquareIndexOf(5, 5));
    const QImage image = Render(view, underneath);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), underneath) << x << "," << y;
}

TEST_F(BoardPaint, PaintsBackgroundFrameAndEverySquare) {
    view.SetBoard(&board);
    view.Redraw();
    const QImage image = Render(view);
    const QColor back = view.BackColor();
    EXPECT_EQ(back, QColor(96, 128, 64));

    // One-pixel green frame on all four sides, background just inside it and in the margin.
    for (int i : {0, 100, 334}) {
        EXPECT_EQ(image.pixelColor(0, i), QColor(0, 128, 0));
        EXPECT_EQ(image.pixelColor(334, i), QColor(0, 128, 0));
        EXPECT_EQ(image.pixelColor(i, 0), QColor(0, 128, 0));
        EXPECT_EQ(image.pixelColor(i, 334), QColor(0, 128, 0));
    }
    EXPECT_EQ(image.pixelColor(1, 1), back);
    EXPECT_EQ(image.pixelColor(330, 330), back);

    // Every square as the picture has it: off the level the background only, a hole the tile,
    // a ball the tile and its ball, each exactly as in the sheet.
    QImage outside(29, 29, QImage::Format_RGB32);
    outside.fill(back);
    const std::string level = Pic(SampleLevel);
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c) {
            const char square = level[static_cast<std::size_t>((r - 1) * 12 + (c - 1))];  // 11 and a newline
            const auto state = static_cast<TSquareState>(square == 'o' ? StateHole : square - '0');
            const QImage expected = square == '.' ? outside : ExpectedCell(sheet, back, state, false);
            EXPECT_EQ(Difference(Cell(image, r, c), expected), "") << r << "," << c << " " << square;
        }
}

TEST_F(BoardPaint, RingFollowsTheSelectionAndRedrawRemovesIt) {
    view.SetBoard(&board);
    view.Redraw();
    const QImage plain = Render(view);
    QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    ASSERT_EQ(view.Selected().Index, SquareIndexOf(5, 5));

    const QImage selected = Render(view);
    EXPECT_EQ(Difference(Cell(selected, 5, 5), ExpectedCell(sheet, view.BackColor(), 2, true)), "");

    // Reselecting moves the ring; the old cell is exactly as before.
    QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(5, 6));
    ASSERT_EQ(view.Selected().Index, SquareIndexOf(5, 6));
    const QImage moved = Render(view);
    EXPECT_EQ(Difference(Cell(moved, 5, 5), Cell(plain, 5, 5)), "");
    EXPECT_EQ(Difference(Cell(moved, 5, 6), ExpectedCell(sheet, view.BackColor(), 4, true)), "");

    view.Redraw();
    EXPECT_EQ(view.Selected().Index, 0);
    EXPECT_EQ(Difference(Render(view), plain), "");
}

TEST_F(BoardPaint, DeselectRedrawsTheSquareAsAFullPaintWould) {
    view.SetBoard(&board);
    view.Redraw();
    const QImage plain = Render(view);
    QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    view.Deselect();
    EXPECT_EQ(view.Selected().Index, 0);
    EXPECT_EQ(Difference(Render(view), plain), "");
}

TEST_F(BoardPaint, DrawMoveAfterTheModelChangedMatchesAFreshPaint) {
    view.SetBoard(&board);
    view.Redraw();
    const TMove move{board.GetSquare(SquareIndexOf(5, 5)), board.GetSquare(SquareIndexOf(5, 6)),
                     board.GetSquare(SquareIndexOf(5, 7))};
    board.MakeMove(move);
    ASSERT_EQ(Picture(board), Pic(R"(
        o..........
        ...........
        ...........
        ...........
        ...ooo23...
        ....5......
        ....6......
        ...........
        ...........
        ...........
        ..........2)"));
    view.DrawMove(move);

    TBoardView fresh;
    fresh.SetBoard(&board);
    fresh.Redraw();
    EXPECT_EQ(Difference(Render(view), Render(fresh)), "");
    EXPECT_EQ(Difference(Cell(Render(view), 5, 7), ExpectedCell(sheet, view.BackColor(), 2, false)), "");
}

TEST_F(BoardPaint, TheRingGoesFromTheBallToTheHoleAndLeavesTheModelAlone) {
    view.SetBoard(&board);
    view.Redraw();
    const TMove move{board.GetSquare(SquareIndexOf(5, 5)), board.GetSquare(SquareIndexOf(5, 6)),
                     board.GetSquare(SquareIndexOf(5, 7))};
    const QColor back = view.BackColor();

    // As a hint shows a move: the ball first, then its target.
    view.RingSquare(move.From);
    const QImage first = Render(view);
    view.RingSquare(move.To);
    const QImage second = Render(view);
    EXPECT_EQ(Difference(Cell(first, 5, 5), ExpectedCell(sheet, back, 2, true)), "");
    EXPECT_EQ(Difference(Cell(first, 5, 7), ExpectedCell(sheet, back, 1, false)), "");
    EXPECT_EQ(Difference(Cell(second, 5, 5), ExpectedCell(sheet, back, 2, false)), "");
    EXPECT_EQ(Difference(Cell(second, 5, 7), ExpectedCell(sheet, back, 1, true)), "");

    view.ReleaseRing();
    EXPECT_EQ(view.Selected().Index, 0);
    EXPECT_EQ(Picture(board), Pic(SampleLevel));
    // The target keeps its ring until the caller draws the applied move.
    EXPECT_EQ(Difference(Cell(Render(view), 5, 7), ExpectedCell(sheet, back, 1, true)), "");
}

TEST_F(BoardPaint, BackgroundCyclesThroughEightColoursBackToTheStart) {
    const std::array<QColor, 8> table = {QColor(96, 128, 64), QColor(128, 96, 64), QColor(60, 51, 210),
                                         QColor(0, 0, 128),   QColor(56, 104, 214), QColor(0, 128, 0),
                                         QColor(0, 128, 128), QColor(255, 255, 255)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BackColorOf(i), table[static_cast<std::size_t>(i)]);

    view.SetBoard(&board);
    view.Redraw();
    const int start = BackColorIndex();
    QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    for (int step = 1; step <= 8; ++step) {
        view.ChangeBackColor();
        const QColor expected = table[static_cast<std::size_t>((start + step) % 8)];
        SCOPED_TRACE(step);
        EXPECT_EQ(view.BackColor(), expected);
        EXPECT_EQ(view.Selected().Index, 0);
        const QImage image = Render(view);
        EXPECT_EQ(image.pixelColor(CellCentre(3, 3)), expected);  // off the level
        EXPECT_EQ(image.pixelColor(CellCentre(5, 5) - QPoint(14, 14)), expected);  // tile corner
        EXPECT_EQ(Difference(Cell(image, 5, 5), ExpectedCell(sheet, expected, 2, false)), "");
    }
    EXPECT_EQ(BackColorIndex(), start);
}

TEST(BoardColourCycle, EveryRunStartsWithTheFirstColour) {
    // ctest runs each test in a process of its own; every other test ends where it started.
    EXPECT_EQ(BackColorIndex(), 0);
    TBoardView view;
    EXPECT_EQ(view.BackColor(), QColor(96, 128, 64));
}

TEST(BoardSoundCues, PlayTheirTones) {
    ToneRecorder recorder;
    ClickSound();
    MoveSound();
    LevelSound();
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(recorder.tones,
              (std::vector<T>{{1200, 5, 5}, {900, 20, 20}, {900, 20, 20}, {1200, 5, 5}, {1600, 5, 15}}));
}

}  // namespace
}  // namespace pegu::test
