// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse play on the board view: clicks, the selection rules, the reported move, the pointer.
#include "BoardViewFixture.h"

#include <QGuiApplication>
#include <QTest>

namespace pegu::test {
namespace {

// A (5,5) blue can jump right over N (5,6) into H (5,7); N can jump left into (5,4).
// L (9,9) has no jump. (5,8) is three squares from A, (7,7) diagonal to it, (7,5) two below
// it with an empty hole between.
// Corners: (1,1) jumps right into (1,3); (11,11) jumps left into (11,9).
constexpr const char* MouseLevel = R"(
    56o........
    ...........
    ...........
    ...........
    ...o24oo...
    ....o......
    ....o.o....
    ...........
    ........3..
    ...........
    ........o65)";

class BoardMouse : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetBoard(&board);
        view.show();
        view.Redraw();
        QObject::connect(&view, &TBoardView::OnMove, [this](TBoardView* sender, const TMove& m) {
            EXPECT_EQ(sender, &view);
            moves.push_back(m);
        });
    }
    void TearDown() override {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(&view, button, {}, at); }
    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton) { Click(CellCentre(row, col), button); }
    TSquareIndex Selected() const { return view.Selected().Index; }
    TSquare At(int row, int col) const { return board.GetSquare(SquareIndexOf(row, col)); }

    TBoard board = BoardFromPicture(MouseLevel);
    TBoardView view;
    ToneRecorder tones;
    std::vector<TMove> moves;
};

TEST_F(BoardMouse, MapsPixelsToSquares) {
    struct Case { int x, y, row, col; };
    for (const Case& c : {Case{8, 8, 1, 1}, {36, 36, 1, 1}, {37, 8, 1, 2}, {326, 326, 11, 11},
                          {0, 0, 1, 1}, {7, 40, 2, 1}, {330, 8, 1, 12}, {8, 334, 12, 1}}) {
        EXPECT_EQ(view.SquareIndexAt(c.x, c.y), SquareIndexOf(c.row, c.col)) << c.x << "," << c.y;
    }
}

TEST_F(BoardMouse, SelectsAJumpableBallWithARingAndAClick) {
    Click(5, 5);
    EXPECT_EQ(view.Selected(), At(5, 5));
    EXPECT_EQ(tones.tones, (std::vector<std::tuple<int, int, int>>{ClickTone}));

    // The same ball again: still selected, another click tone.
    Click(5, 5);
    EXPECT_EQ(Selected(), SquareIndexOf(5, 5));
    EXPECT_EQ(tones.tones.size(), 2u);

    // Another ball that can jump takes the selection.
    Click(5, 6);
    EXPECT_EQ(Selected(), SquareIndexOf(5, 6));
    EXPECT_EQ(tones.tones.size(), 3u);
    EXPECT_TRUE(moves.empty());
}

TEST_F(BoardMouse, TheRingIsOnTheScreenBeforeTheClickSounds) {
    // What the screen shows of the cell, not what the view would paint now.
    const auto onScreen = [this] {
        return QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage().copy(
            QRect(CellCentre(5, 5) - QPoint(14, 14), QSize(29, 29)));
    };
    QCoreApplication::processEvents();
    const QImage before = onScreen();
    QImage atTone;
    SetTonePlayer([&](qint32, qint32, quint8) { atTone = onScreen(); });
    Click(5, 5);
    QCoreApplication::processEvents();
    EXPECT_NE(atTone, before) << "the click sounded before its ring was shown";
    EXPECT_EQ(atTone, onScreen());
}

TEST_F(BoardMouse, ClicksThatCompleteNoJumpChangeNothing) {
    // Nothing selected: a hole does nothing, a ball without a jump neither.
    Click(5, 7);
    Click(9, 9);
    EXPECT_EQ(Selected(), 0);

    Click(5, 5);
    tones.tones.clear();
    const QImage before = Render(view);
    struct Case { const char* what; QPoint at; Qt::MouseButton button; };
    const Case cases[] = {
        {"hole three squares away", CellCentre(5, 8), Qt::LeftButton},
        {"hole two squares away diagonally", CellCentre(7, 7), Qt::LeftButton},
        {"hole next to the ball", CellCentre(6, 5), Qt::LeftButton},
        {"hole two squares away over a hole", CellCentre(7, 5), Qt::LeftButton},
        {"ball without a jump", CellCentre(9, 9), Qt::LeftButton},
        {"left click off the level", CellCentre(3, 3), Qt::LeftButton},
        {"right click on a tile", CellCentre(5, 7), Qt::RightButton},
        {"right click on a ball", CellCentre(5, 6), Qt::RightButton},
        {"middle click off the level", CellCentre(3, 3), Qt::MiddleButton},
        {"left of the drawing area", QPoint(7, CellCentre(1, 1).y()), Qt::LeftButton},
        {"above the drawing area", QPoint(CellCentre(1, 1).x(), 7), Qt::LeftButton},
        {"right of the drawing area", QPoint(327, CellCentre(11, 11).y()), Qt::LeftButton},
        {"below the drawing area", QPoint(CellCentre(11, 11).x(), 327), Qt::LeftButton},
        {"right click in the margin", QPoint(3, 3), Qt::RightButton},
    };
    const QColor back = view.BackColor();
    for (const Case& c : cases) {
        Click(c.at, c.button);
        EXPECT_EQ(Selected(), SquareIndexOf(5, 5)) << c.what;
        EXPECT_EQ(view.BackColor(), back) << c.what;
    }
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(tones.tones.empty());
    EXPECT_EQ(Difference(Render(view), before), "");
}

TEST_F(BoardMouse, AReachableHoleReportsTheJumpAndDropsTheSelection) {
    Click(5, 5);
    Click(5, 7);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].From, At(5, 5));
    EXPECT_EQ(moves[0].Over, At(5, 6));
    EXPECT_EQ(moves[0].To, At(5, 7));
    EXPECT_EQ(moves[0].From.State, 2);
    EXPECT_EQ(Selected(), 0);
    // The view never applies a move; the receiver does.
    EXPECT_EQ(Picture(board), Pic(MouseLevel));

    // Each direction; the selection is kept until a jump is reported.
    Click(5, 6);
    Click(5, 4);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].From, At(5, 6));
    EXPECT_EQ(moves[1].Over, At(5, 5));
    EXPECT_EQ(moves[1].To, At(5, 4));
}

TEST_F(BoardMouse, TheEdgesOfTheDrawingAreaBelongToTheOuterSquares) {
    Click(QPoint(8, 8));
    EXPECT_EQ(Selected(), SquareIndexOf(1, 1));
    // Just outside, the same squares would be reselected (with a tone) if the click counted.
    Click(QPoint(7, 8));
    Click(QPoint(8, 7));
    EXPECT_EQ(tones.tones.size(), 1u);

    Click(QPoint(326, 326));
    EXPECT_EQ(Selected(), SquareIndexOf(11, 11));
    Click(QPoint(327, 326));
    Click(QPoint(326, 327));
    EXPECT_EQ(tones.tones.size(), 2u);
    EXPECT_EQ(Selected(), SquareIndexOf(11, 11));

    Click(QPoint(326 - 2 * 29, 326));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].To, At(11, 9));
}

TEST_F(BoardMouse, ActsOnTheSquareWhereTheButtonIsReleased) {
    QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, CellCentre(5, 6));
    EXPECT_EQ(Selected(), SquareIndexOf(5, 6));

    // Pressed on the board, released outside it: nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(400, 100));
    EXPECT_EQ(Selected(), SquareIndexOf(5, 6));
}

TEST_F(BoardMouse, RightClickOffTheLevelChangesTheColourAndDropsTheSelection) {
    const int start = BackColorIndex();
    Click(5, 5);
    Click(3, 3, Qt::RightButton);
    EXPECT_EQ(BackColorIndex(), (start + 1) % BackColorCount);
    EXPECT_EQ(view.BackColor(), BackColorOf((start + 1) % BackColorCount));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Render(view).pixelColor(CellCentre(3, 3)), view.BackColor());
    // Leave the cycle where it was for the next test.
    for (int i = 1; i < BackColorCount; ++i)
        Click(3, 3, Qt::RightButton);
    EXPECT_EQ(BackColorIndex(), start);
}

TEST_F(BoardMouse, PointerShowsAHandWhereAClickWouldAct) {
    auto shape = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    QTest::mouseMove(&view, CellCentre(5, 5));
    EXPECT_EQ(shape(), Qt::PointingHandCursor) << "ball with a jump";
    QTest::mouseMove(&view, CellCentre(9, 9));
    EXPECT_EQ(shape(), Qt::ArrowCursor) << "ball without a jump";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(&view, CellCentre(5, 7));
    EXPECT_EQ(shape(), Qt::ArrowCursor) << "hole, nothing selected";
    QTest::mouseMove(&view, CellCentre(3, 3));
    EXPECT_EQ(shape(), Qt::ArrowCursor) << "off the level";
    QTest::mouseMove(&view, QPoint(3, 3));
    EXPECT_EQ(shape(), Qt::PointingHandCursor) << "margin counts as (1,1)";

    Click(5, 5);
    QTest::mouseMove(&view, CellCentre(5, 7));
    EXPECT_EQ(shape(), Qt::PointingHandCursor) << "hole the selected ball reaches";
    QTest::mouseMove(&view, CellCentre(5, 8));
    EXPECT_EQ(shape(), Qt::ArrowCursor) << "hole it does not reach";

    // With the button held the control keeps getting moves; outside it the pointer is plain.
    QTest::mouseMove(&view, CellCentre(5, 5));
    QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(5, 5));
    QTest::mouseMove(&view, QPoint(-20, 40));
    EXPECT_EQ(shape(), Qt::ArrowCursor) << "outside, button held";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(-20, 40));
}

}  // namespace
}  // namespace pegu::test
