// SPDX-License-Identifier: GPL-3.0-or-later
// The main window off screen: double clicks, closing during a hint, the curtain's stacking,
// the titles and the windows that stay above it.
#include "BoardView.h"
#include "InfoBox.h"
#include "FindControl.h"
#include "MainWindowFixture.h"
#include "MainWindow.h"
#include "PlayerFile.h"
#include "SilentOutput.h"
#include "TitleBar.h"
#include "WindowWaiter.h"

#include <QApplication>
#include <QTest>
#include <QFrame>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace pegu;

namespace {

using test::ClickMove;
using test::ClickSquare;

// The window on the screen as a player finds it once the curtain is up.
struct TWindowFixture : test::TMainWindowFixture {
    TMainWindow& Create(TMainWindowOptions options = {}) {
        options.ShowError = [](const QString&) {};
        TMainWindow& w = TMainWindowFixture::Create(std::move(options));
        w.show();
        w.OpenCurtain();
        Settle();
        return w;
    }
};

// Acts when the window is in the middle of a command: a second click that comes while the
// curtain still moves over the changed game.
[[nodiscard]] test::TWhenShown WhileChanging(const TMainWindow& w, std::function<void()> action) {
    return test::WhenTrue("the window in the middle of a command",
                          [&w] { return w.Changing() && !QApplication::activeModalWidget(); },
                          std::move(action));
}

}  // namespace

TEST(MainWindowEvents, DoubleClickOnSkipSkipsOneLevel) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    // The second click of a double click, during the curtain.
    const auto second = WhileChanging(w, [&] { Find<QPushButton>(w, "SkipButton")->click(); });
    Find<QPushButton>(w, "SkipButton")->click();
    f.Settle();
    ASSERT_TRUE(second.Acted());
    EXPECT_EQ(f.Player().Level, 2);
    EXPECT_EQ(f.Player().Points, -45);
    EXPECT_FALSE(w.Changing());

    // Once the window stands still, the next click counts again.
    Find<QPushButton>(w, "SkipButton")->click();
    f.Settle();
    EXPECT_EQ(f.Player().Level, 3);
    EXPECT_EQ(f.Player().Points, -90);
}

TEST(MainWindowEvents, TheScoresOpenEvenWhileTheWindowChanges) {
    TWindowFixture f;
    int scores = 0;
    TMainWindowOptions options;
    options.ScoresDialog = [&] { ++scores; };
    TMainWindow& w = f.Create(options);
    // Looking at the table changes nothing, so it need not wait for the skip's curtain.
    const auto look = WhileChanging(w, [&] { Find<QPushButton>(w, "ScoresButton")->click(); });
    Find<QPushButton>(w, "SkipButton")->click();
    f.Settle();
    ASSERT_TRUE(look.Acted());
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(f.Player().Level, 2);
}

TEST(MainWindowEvents, DoubleClickOnResetAndBoardClicksDuringTheCurtainCountNothing) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    const int full = w.Board().BallCount();
    const TMove first = w.Board().LegalMoves()[0];
    ClickMove(Find<TBoardView>(w, "View"), first);
    ASSERT_EQ(w.Board().BallCount(), full - 1);

    // Second click on the button and a move on the board while the level comes back.
    const auto second = WhileChanging(w, [&] {
        Find<QPushButton>(w, "ResetButton")->click();
        ClickMove(Find<TBoardView>(w, "View"), first);
    });
    Find<QPushButton>(w, "ResetButton")->click();
    f.Settle();
    ASSERT_TRUE(second.Acted());
    EXPECT_EQ(f.Player().Points, -18);
    EXPECT_EQ(w.Board().BallCount(), full);
    EXPECT_EQ(Find<TBoardView>(w, "View")->Selected().Index, 0);

    // Afterwards the board takes moves again.
    ClickMove(Find<TBoardView>(w, "View"), first);
    EXPECT_EQ(w.Board().BallCount(), full - 1);
}

TEST(MainWindowEvents, QuickClickAfterTheLevelEndingMoveIsIgnored) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    const TMoveArray solution = f.Player().Puzzle.Moves;
    ASSERT_GT(solution.size(), 1u);
    // Right after "OK" on the solved level, a click on "Auslassen" and one on the board.
    QStringList titles;
    std::optional<test::TWhenShown> quick;
    const auto answer = test::WhenModal<TInfoBox>("the info box", [&](TInfoBox* box) {
        titles << box->windowTitle();
        (box->OkButton->isVisibleTo(box) ? box->OkButton : box->YesButton)->click();
        if (!quick)
            quick.emplace(WhileChanging(w, [&] {
                Find<QPushButton>(w, "SkipButton")->click();
                ClickMove(Find<TBoardView>(w, "View"), w.Board().LegalMoves()[0]);
            }));
    }, test::TWhenShown::Every);
    for (const TMove& move : solution)
        ClickMove(Find<TBoardView>(w, "View"), move);
    f.Settle();
    ASSERT_TRUE(quick && quick->Acted());
    EXPECT_EQ(titles, QStringList({"Tolle Leistung!.."}));
    EXPECT_EQ(f.Player().Level, 2);
    EXPECT_EQ(f.Player().Points, 180);
    EXPECT_EQ(w.Board().BallCount(), f.Player().Puzzle.BallCount());
}

TEST(MainWindowEvents, AMoveIsOnTheScreenBeforeItsSound) {
    const test::TWithSilentOutput output;
    TWindowFixture f;
    TMainWindow& w = f.Create();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TBoardView* view = Find<TBoardView>(w, "View");
    const auto onScreen = [&] {
        const QRect at(view->mapToGlobal(QPoint(0, 0)), view->size());
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
    };
    QImage atMoveSound;
    SetTonePlayer([&](qint32 frequency, qint32, quint8) {
        if (frequency == 900)
            atMoveSound = onScreen();
    });
    ClickMove(view, f.Player().Puzzle.Moves[0]);
    SetTonePlayer({});
    QCoreApplication::processEvents();
    ASSERT_FALSE(atMoveSound.isNull()) << "no move sound";
    EXPECT_EQ(atMoveSound, onScreen()) << "the move sounded before it was shown";
}

TEST(MainWindowEvents, ClosingDuringAHintStopsItRestoresThePositionAndSaves) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    // The stored solution's move stays solvable.
    ClickMove(Find<TBoardView>(w, "View"), f.Player().Puzzle.Moves[0]);
    const auto before = w.Board().Squares();
    const int balls = w.Board().BallCount();
    ASSERT_EQ(balls, 8);  // a hint of seven moves of 700 ms each

    // The window is closed during the ring on the first ball of the hint: the hint is over at
    // once, not after the rest of its moves.
    bool closed = false, overAtOnce = false;
    const auto closing = test::WhenTrue(
        "the hint's first ring", [&] { return w.Flow().Busy && Find<TBoardView>(w, "View")->Selected().Index != 0; },
        [&] {
            Find<TTitleBar>(w, "TitleBar")->CloseBtn->click();
            closed = true;
            overAtOnce = !w.Flow().Busy;
        });
    Find<QPushButton>(w, "HintButton")->click();
    ASSERT_TRUE(test::RunUntil([&] { return closed; }, "the close"));
    EXPECT_TRUE(overAtOnce);

    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Flow().Busy);
    EXPECT_EQ(w.Board().BallCount(), balls);
    EXPECT_TRUE(w.Board().Squares() == before);

    TGameState saved;
    ASSERT_FALSE(LoadPlayerFile(saved, f.FilePath()).Failed);
    EXPECT_EQ(saved.CurrentPlayer->Points, -21);
    EXPECT_EQ(saved.CurrentPlayer->Level, 1);
}

TEST(MainWindowEvents, CurtainCoversTheBoardFromStripToStrip) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    w.CloseCurtain();
    f.Settle();
    QWidget* client = Find<QWidget>(w, "Client");
    QFrame* left = Find<QFrame>(w, "LeftStrip");
    QFrame* rightStrip = Find<QFrame>(w, "RightStrip");
    QWidget* curtain = Find<QWidget>(w, "Curtain");
    const QRect view = Find<TBoardView>(w, "View")->geometry();
    // Along a row through the middle of the board, from the left strip to the right one,
    // nothing of the board or its frame shows.
    const int y = view.center().y();
    for (int x = left->x(); x < rightStrip->geometry().right(); ++x) {
        QWidget* top = client->childAt(x, y);
        ASSERT_NE(top, nullptr) << x;
        EXPECT_TRUE(top == left || top == rightStrip || top == curtain || top->parentWidget() == curtain)
            << "x " << x << ": " << top->objectName().toStdString();
    }
    // The left strip lies wholly above the board.
    for (int x = left->x(); x <= left->geometry().right(); ++x)
        EXPECT_EQ(client->childAt(x, view.top() + 1), left) << x;

    // The picture agrees: the strip's right edge shows the strip, not the board's frame.
    const QImage shot = client->grab().toImage();
    const QImage strip = left->grab().toImage();
    const int right = left->width() - 1;
    const qreal dpr = shot.devicePixelRatio();
    for (int dx = right - 4; dx <= right; ++dx)
        EXPECT_EQ(shot.pixelColor(int((left->x() + dx) * dpr), int(y * dpr)),
                  strip.pixelColor(int(dx * dpr), int((y - left->y()) * dpr)))
            << dx;
}

TEST(MainWindowEvents, ScrollingTitleStaysTheMainWindowsOwn) {
    TWindowFixture f;
    TMainWindow& w = f.Create();
    Find<QTimer>(w, "TitleTimer")->stop();
    const QString displayName = QGuiApplication::applicationDisplayName();
    for (int i = 0; i < 3; ++i)
        w.ScrollTitle();
    // Qt appends the display name to every window's title; it must not carry the scroll text.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
    EXPECT_NE(w.windowTitle(), w.TitleText());  // the window's own title scrolls
}

TEST(MainWindowEvents, EveryOtherWindowStaysAboveTheMainWindow) {
    TWindowFixture f;
    TMainWindowOptions options;
    TMainWindow& w = f.Create(options);
    w.show();
    ASSERT_NE(w.windowHandle(), nullptr);

    // Each modal window of the game, looked at while it is open.
    struct TSeen {
        QString Title;
        QWindow* TransientParent = nullptr;
    };
    QList<TSeen> seen;
    const test::TWhenShown look("each modal window", [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle())
            return false;
        seen.append({modal->windowTitle(), modal->windowHandle()->transientParent()});
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->done(0);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(IDCANCEL);
        return true;
    }, test::TWhenShown::Every);

    // The curtain comes down before the rules and the about window, and goes up after them.
    w.ShowHelp();                          // the rules
    f.Settle();
    Find<QPushButton>(w, "RestartButton")->click();                       // the restart question
    f.Settle();  // closed otherwise than by No: the game starts anew, behind the curtain
    Find<QPushButton>(w, "PlayerButton")->click();                       // the player dialog
    Find<QPushButton>(w, "ScoresButton")->click();                       // the high-score dialog
    Find<TTitleBar>(w, "TitleBar")->AboutButton->click();     // the about window
    f.Settle();
    QMessageBox::information(nullptr, QStringLiteral("Pegu"), QStringLiteral("x"));

    ASSERT_EQ(seen.size(), 6);
    for (const TSeen& s : seen)
        EXPECT_EQ(s.TransientParent, w.windowHandle()) << s.Title.toStdString();
    EXPECT_EQ(seen[0].Title, TMainWindow::HelpTitle);
    EXPECT_EQ(seen[1].Title, "Neustart...");
    EXPECT_EQ(seen[2].Title, "Wähle Spieler...");
    EXPECT_EQ(f.Player().Level, 1);
}

TEST(MainWindowEvents, EveryCommandByItsAltLetterAndTabThroughButtonsAndBoard) {
    TWindowFixture f;
    int players = 0, scores = 0;
    TMainWindowOptions options;
    options.PlayersDialog = [&] {
        ++players;
        return false;
    };
    options.ScoresDialog = [&] { ++scores; };
    options.WaitPercent = 5;
    TMainWindow& w = f.Create(options);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto answer = test::WhenModal<TInfoBox>("the restart question", [](TInfoBox* box) { box->NoButton->click(); },
                                                  test::TWhenShown::Every);

    // Each button's Alt letter presses it, wherever the keyboard's focus is (the press shows
    // for a moment before the click).
    const struct {
        Qt::Key key;
        const char* button;
    } letters[] = {{Qt::Key_S, "PlayerButton"}, {Qt::Key_N, "RestartButton"}, {Qt::Key_B, "ScoresButton"}, {Qt::Key_R, "ResetButton"},
                   {Qt::Key_T, "HintButton"}, {Qt::Key_A, "SkipButton"}, {Qt::Key_E, "ExitButton"}};
    std::map<std::string, int> clicks;
    for (const auto& l : letters)
        QObject::connect(Find<QPushButton>(w, l.button), &QPushButton::clicked, [&clicks, name = l.button] { ++clicks[name]; });
    for (const auto& l : letters) {
        SCOPED_TRACE(l.button);
        if (std::string(l.button) == "ExitButton")
            break;  // ends the window: below
        // The off-screen platform does not give the focus back when a box closes; a desktop does.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(Find<TBoardView>(w, "View"), l.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks[l.button] == 1; }, 10000));
        // The hint plays to its end, and the curtain comes to rest.
        f.Settle();
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(f.Player().Level, 2);  // skipped by Alt+A

    // Tab goes from the board down the command column; Space presses the button in focus.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Find<TBoardView>(w, "View")->setFocus();
    const std::vector<const char*> chain{"PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton"};
    for (const char* name : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(w, name)) << name;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(w, "SkipButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.Player().Level, 3);
    f.Settle();

    // A mouse click on a button runs it but leaves the keyboard with the board.
    Find<TBoardView>(w, "View")->setFocus();
    QTest::mouseClick(Find<QPushButton>(w, "ScoresButton"), Qt::LeftButton);
    EXPECT_EQ(scores, 2);
    EXPECT_EQ(QApplication::focusWidget(), Find<TBoardView>(w, "View"));

    // Alt+E ends the game as "Beenden" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks["ExitButton"] == 1; }, 10000));
    EXPECT_FALSE(w.isVisible());
}
