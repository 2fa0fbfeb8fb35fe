// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the board with the keyboard: focus square, select, jump, drop the selection.
#include "BoardViewFixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace pegu;
using namespace pegu::test;

namespace {

// Balls at (6,5) and (6,6), a hole at (6,7); a lone ball at (2,2) with a hole beside it.
constexpr const char* KeyLevel = R"(
    ...........
    .4o........
    ...........
    ...........
    ...........
    ....23o....
    ...........
    ...........
    ...........
    ...........
    ...........)";

struct TKeyFixture {
    TBoard Board = BoardFromPicture(KeyLevel);
    TBoardView View;
    std::vector<TMove> Moves;
    bool Allowed = true;

    TKeyFixture() {
        SetTonePlayer([](qint32, qint32, quint8) {});
        View.SetBoard(&Board);
        View.SetKeysAllowed([this] { return Allowed; });
        QObject::connect(&View, &TBoardView::OnMove,
                         [this](TBoardView*, const TMove& m) { Moves.push_back(m); });
    }
    ~TKeyFixture() { SetTonePlayer({}); }
    bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return View.KeyPress(key, mods); }
};

}  // namespace

TEST(BoardKeyboard, ArrowsWalkTheLevelAndEnterJumps) {
    TKeyFixture f;
    EXPECT_EQ(f.View.FocusSquare(), 0);
    EXPECT_TRUE(f.Key(Qt::Key_Left));  // the first key shows the focus nearest the middle
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 6));
    f.Key(Qt::Key_Left);
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 5));
    f.Key(Qt::Key_Left);  // nothing further left on row 6
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 5));
    f.Key(Qt::Key_Up);  // squares off the level are passed over: nothing above (6,5)
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 5));

    f.Key(Qt::Key_Space);  // selects the ball, as a left click
    EXPECT_EQ(f.View.Selected().Index, SquareIndexOf(6, 5));
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 7));
    f.Key(Qt::Key_Return);
    ASSERT_EQ(f.Moves.size(), 1u);
    EXPECT_EQ(f.Moves[0].From.Index, SquareIndexOf(6, 5));
    EXPECT_EQ(f.Moves[0].Over.Index, SquareIndexOf(6, 6));
    EXPECT_EQ(f.Moves[0].To.Index, SquareIndexOf(6, 7));
    EXPECT_EQ(Picture(f.Board), Pic(KeyLevel));  // the view reports; it never applies
}

TEST(BoardKeyboard, EscapeDropsTheSelectionAndHoleWithoutSelectionDoesNothing) {
    TKeyFixture f;
    f.Key(Qt::Key_Down);   // (6,6)
    f.Key(Qt::Key_Right);  // (6,7), a hole
    f.Key(Qt::Key_Enter);
    EXPECT_TRUE(f.Moves.empty());
    f.Key(Qt::Key_Left);
    f.Key(Qt::Key_Left);   // (6,5)
    f.Key(Qt::Key_Space);
    EXPECT_NE(f.View.Selected().Index, 0);
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(f.View.Selected().Index, 0);
}

TEST(BoardKeyboard, KeysAreIgnoredWhenNotAllowedOrWithAltCtrl) {
    TKeyFixture f;
    f.Allowed = false;
    EXPECT_TRUE(f.Key(Qt::Key_Left));
    EXPECT_EQ(f.View.FocusSquare(), 0);
    f.Allowed = true;
    EXPECT_FALSE(f.Key(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_FALSE(f.Key(Qt::Key_Left, Qt::AltModifier));
    EXPECT_FALSE(f.Key(Qt::Key_P));
    EXPECT_FALSE(f.Key(Qt::Key_F1));
    EXPECT_EQ(f.View.FocusSquare(), 0);
}

TEST(BoardKeyboard, TheFocusFrameShowsWhileKeysAreUsedAndGoesAtTheNextClick) {
    TKeyFixture f;
    f.View.show();
    f.View.setFocus();
    f.View.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.View));
    const QImage plain = Render(f.View);
    f.Key(Qt::Key_Left);
    EXPECT_TRUE(f.View.KeyboardInUse());
    EXPECT_NE(Render(f.View), plain);  // the frame around (6,6)

    // What the screen shows once the window has painted what it was asked to.
    const auto onScreen = [&f] {
        QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(f.View.winId()).toImage();
    };
    const QImage framed = onScreen();
    EXPECT_EQ(framed, Render(f.View).convertToFormat(framed.format()));

    // Back to the mouse: the frame goes with the first press, also one that does nothing.
    QTest::mousePress(&f.View, Qt::LeftButton, {}, CellCentre(1, 1));
    EXPECT_FALSE(f.View.KeyboardInUse());
    EXPECT_EQ(Render(f.View), plain);
    const QImage unframed = onScreen();
    EXPECT_NE(unframed, framed);
    QTest::mouseRelease(&f.View, Qt::LeftButton, {}, CellCentre(1, 1));
    // Any key of the board shows it again where it was, even one that changes nothing else.
    f.Key(Qt::Key_Escape);
    EXPECT_TRUE(f.View.KeyboardInUse());
    EXPECT_EQ(onScreen(), framed);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.View.FocusSquare(), SquareIndexOf(6, 7));
    EXPECT_NE(Render(f.View), plain);
}

TEST(BoardKeyboard, AScreenReaderHearsTheSquareInFocusAndWhatIsOnIt) {
    TKeyFixture f;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&f.View);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");
    EXPECT_FALSE(board->text(QAccessible::Description).isEmpty());
    const struct {
        int key;
        const char* heard;
    } steps[] = {
        {Qt::Key_Left, "Reihe 6, Spalte 6: Kugel"},
        {Qt::Key_Left, "Reihe 6, Spalte 5: Kugel, kann springen"},
        {Qt::Key_Space, "Reihe 6, Spalte 5: Kugel, gewählt"},
        {Qt::Key_Right, "Reihe 6, Spalte 6: Kugel"},
        {Qt::Key_Right, "Reihe 6, Spalte 7: leeres Feld, Sprungziel"},
        {Qt::Key_Escape, "Reihe 6, Spalte 7: leeres Feld"},
    };
    for (const auto& s : steps) {
        f.Key(s.key);
        EXPECT_EQ(board->text(QAccessible::Name), QString::fromUtf8(s.heard));
    }

    // A square off the level, and other controls keep their own reading.
    EXPECT_EQ(f.View.SquareDescription(SquareIndexOf(1, 1)), "Reihe 1, Spalte 1: nicht im Spiel");
    QWidget plain;
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->role(), QAccessible::Table);
}
