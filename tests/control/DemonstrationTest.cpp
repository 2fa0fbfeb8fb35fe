// SPDX-License-Identifier: GPL-3.0-or-later
// A hint's demonstration in the main window: Escape, a click on the board and each command
// button stop it, and the player's position comes back at once; stops and closes at any moment
// never race with the search or the waits.
#include "InfoBox.h"
#include "FindControl.h"
#include "KeyPress.h"
#include "MainWindowFixture.h"
#include "PlayerFile.h"
#include "WindowWaiter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace pegu;

namespace {

// The view shows the hint's own board, and it has made `moves` moves on it.
bool DemonstrationUnderWay(TMainWindow& w, int moves) {
    const TBoard* shown = Find<TBoardView>(w, "View")->Board();
    return w.Flow().Busy && shown != &w.Board() && shown->BallCount() <= w.Board().BallCount() - moves;
}

struct TDemoWindow : test::TMainWindowFixture {
    int PlayersDialogs = 0, ScoresDialogs = 0;

    TMainWindow& Create(int waitPercent) {
        TMainWindowOptions options;
        options.PlayersDialog = [this] {
            ++PlayersDialogs;
            return false;
        };
        options.ScoresDialog = [this] { ++ScoresDialogs; };
        options.AboutWindow = [] {};
        options.WaitPercent = waitPercent;
        TMainWindow& w = TMainWindowFixture::Create(std::move(options));
        w.OpenCurtain();
        return w;
    }

    // The window on screen, the player's first move made: a hint then has moves to show.
    TMainWindow& CreateAfterAMove(int waitPercent) {
        TMainWindow& w = Create(waitPercent);
        w.show();
        Settle();
        test::ClickMove(Find<TBoardView>(w, "View"), Player().Puzzle.Moves[0]);
        return w;
    }
};

}  // namespace

TEST(Demonstration, EscapeABoardClickAndEachButtonStopItAndDoNothingElse) {
    using TStop = std::function<void(TMainWindow&)>;
    const auto button = [](const char* name) { return [name](TMainWindow& w) { Find<QPushButton>(w, name)->click(); }; };
    const struct {
        const char* name;
        TStop stop;
    } cases[] = {
        {"Escape", [](TMainWindow& w) { PressKey(Find<TBoardView>(w, "View"), Qt::Key_Escape); }},
        {"a click on the board",
         [](TMainWindow& w) {
             TBoardView* view = Find<TBoardView>(w, "View");
             test::ClickSquare(view, w.Board().GetSquare(w.Board().LegalMoves()[0].From.Index));
         }},
        {"Spieler", button("PlayerButton")},     {"Neustart", button("RestartButton")},  {"Bestenliste", button("ScoresButton")},
        {"Rücksetzen", button("ResetButton")},  {"Tipp", button("HintButton")},      {"Auslassen", button("SkipButton")},
        {"Beenden", button("ExitButton")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDemoWindow f;
        TMainWindow& w = f.CreateAfterAMove(50);
        TBoardView* view = Find<TBoardView>(w, "View");
        const auto position = w.Board().Squares();
        const QImage before = view->grab().toImage();

        QStringList boxes;
        const auto answer = test::WhenModal<QDialog>("a box", [&](QDialog* box) {
            boxes << box->windowTitle();
            box->done(IDOK);
        }, test::TWhenShown::Every);
        // Since the hint's board was first seen: the window's own clock of the demonstration
        // started before that, so it has run at least as long.
        QElapsedTimer sinceShown;
        // The fewest balls the hint's board showed, and how many it had when stopped.
        int fewest = 99, atStop = -1;
        const test::TWhenShown watch("the hint's board", [&] {
            const TBoard* shown = view->Board();
            if (shown != &w.Board()) {
                fewest = std::min(fewest, shown->BallCount());
                if (!sinceShown.isValid())
                    sinceShown.start();
            }
            return false;
        });
        // Stopped once the first move has been shown, and late enough that a click on "Tipp"
        // is no second click of a double click.
        const auto stop = test::WhenTrue("the demonstration's second move", [&] {
            return DemonstrationUnderWay(w, 1) && sinceShown.isValid() &&
                   sinceShown.elapsed() > QApplication::doubleClickInterval();
        }, [&] {
            atStop = view->Board()->BallCount();
            c.stop(w);
        });
        Find<QPushButton>(w, "HintButton")->click();
        f.Settle();

        ASSERT_TRUE(stop.Acted());
        // Not one more move was shown after the stop.
        EXPECT_EQ(fewest, atStop);
        EXPECT_FALSE(w.Flow().Busy);
        EXPECT_EQ(w.Board().Squares(), position);
        EXPECT_EQ(view->Board(), &w.Board());
        EXPECT_EQ(view->grab().toImage(), before);
        EXPECT_EQ(f.Player().Points, -21);
        EXPECT_EQ(f.Player().Level, 1);
        EXPECT_EQ(Find<QLabel>(w, "ScoreLbl")->text(), "Punkte: -21");
        EXPECT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 8/9");
        // The click's own command did not run.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(", ").toStdString();
        EXPECT_EQ(f.PlayersDialogs, 0);
        EXPECT_EQ(f.ScoresDialogs, 0);
        EXPECT_TRUE(w.isVisible());

        // The board takes the player's moves again.
        test::ClickMove(view, f.Player().Puzzle.Moves[1]);
        EXPECT_EQ(w.Board().BallCount(), 7);
    }
}

TEST(Demonstration, TheSecondClickOfADoubleClickOnTippLetsTheHintPlayOn) {
    TDemoWindow f;
    TMainWindow& w = f.CreateAfterAMove(20);
    TBoardView* view = Find<TBoardView>(w, "View");
    const auto position = w.Board().Squares();
    int fewest = 99;
    const test::TWhenShown watch("the hint's board", [&] {
        if (view->Board() != &w.Board())
            fewest = std::min(fewest, view->Board()->BallCount());
        return false;
    });
    // The second click comes as soon as the hint's board shows, well within a double click.
    const auto second = test::WhenTrue("the hint's board", [&] { return DemonstrationUnderWay(w, 0); },
                                       [&] { Find<QPushButton>(w, "HintButton")->click(); });
    Find<QPushButton>(w, "HintButton")->click();
    f.Settle();
    ASSERT_TRUE(second.Acted());
    EXPECT_EQ(fewest, 2);  // played on to its last move (the watch looks while a move is drawn)
    EXPECT_EQ(f.Player().Points, -21);  // and only once
    EXPECT_EQ(w.Board().Squares(), position);
    EXPECT_FALSE(w.Flow().Busy);
}

TEST(Demonstration, StopsAndClosesAtRandomMomentsNeverRaceWithTheSearchOrTheWaits) {
    std::mt19937 random(20261214);
    const auto pick = [&](int n) { return static_cast<int>(random() % std::uint32_t(n)); };
    TDemoWindow f;
    int closes = 0, stops = 0;

    // A big level (17 balls) for half of the hints: its search runs on the worker thread and
    // answers after a while, with the rest of the stored solution or nothing.
    const auto open = [&](bool big) {
        TMainWindow& w = f.Create(1);
        w.show();
        if (big && f.Player().Puzzle.BallCount() < 16) {
            f.Player().Level = 15;
            w.Flow().Skip();
        }
        f.Settle();
        // Its own random source: it runs on the worker thread.
        w.Flow().Searcher.BigSearch = [seed = random(), stored = f.Player().Puzzle.Moves](
                                  const TBoard&, const TBigSearchBudget& budget) mutable {
            std::mt19937 random(seed++);
            TBigSearchResult result;
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(random() % 30);
            while (std::chrono::steady_clock::now() < end && !(budget.Cancel && *budget.Cancel))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (random() % 2) {
                result.Outcome = TBigOutcome::Solved;
                for (std::size_t i = 1; i < stored.size(); ++i)
                    result.Moves.Append(stored[i]);
            }
            return result;
        };
        return &w;
    };

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const bool big = round >= 100;
        TMainWindow* w = f.Form && f.Form->isVisible() ? f.Form.get() : open(big);
        TBoardView* view = Find<TBoardView>(*w, "View");
        // At the start of the level, or after the first move of its solution.
        w->Flow().ResetLevel();
        f.Settle();
        if (pick(2))
            test::ClickMove(view, f.Player().Puzzle.Moves[0]);
        const auto position = w->Board().Squares();
        const int points = f.Player().Points - w->Flow().TipPenalty;
        const int level = f.Player().Level;

        QStringList boxes;
        const auto answer = test::WhenModal<TInfoBox>("a box of the hint", [&](TInfoBox* box) {
            boxes << box->windowTitle();
            box->OkButton->click();
        }, test::TWhenShown::Every);
        const int action = pick(4);
        bool closed = false;
        QTimer at;
        at.setSingleShot(true);
        QObject::connect(&at, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget())
                return;  // the box of the hint takes the click; the hint goes on
            static const char* const buttons[] = {"PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton"};
            switch (action) {
            case 0: PressKey(view, Qt::Key_Escape); break;
            case 1: test::ClickSquare(view, w->Board().GetSquare(SquareIndexOf(6, 6))); break;
            case 2: Find<QPushButton>(*w, buttons[pick(7)])->click(); break;
            default:
                closed = true;
                w->close();
                break;
            }
        });
        at.start(pick(150));
        Find<QPushButton>(*w, "HintButton")->click();
        f.Settle();
        at.stop();
        (closed ? closes : stops) += 1;

        EXPECT_FALSE(w->Flow().Busy);
        EXPECT_EQ(w->Board().Squares(), position);
        EXPECT_EQ(view->Board(), &w->Board());
        EXPECT_EQ(f.Player().Points, points);
        EXPECT_EQ(f.Player().Level, level);
        for (const QString& title : boxes)
            EXPECT_EQ(title, "Tipp!..");
        if (closed) {
            EXPECT_FALSE(w->isVisible());
            TGameState saved;
            ASSERT_FALSE(LoadPlayerFile(saved, f.FilePath()).Failed);
            EXPECT_EQ(saved.CurrentPlayer->Points, points);
            EXPECT_EQ(saved.CurrentPlayer->Level, level);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(closes, 20);
    EXPECT_GT(stops, 100);
}
