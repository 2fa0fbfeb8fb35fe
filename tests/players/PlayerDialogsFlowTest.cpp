// SPDX-License-Identifier: GPL-3.0-or-later
// Both dialogs from the main window's buttons: a second player and back, the high scores.
#include "BoardPicture.h"
#include "KnownLevels.h"
#include "ModalDriver.h"
#include "FindControl.h"
#include "MainWindow.h"
#include "PlayersForm.h"
#include "ScoresForm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Runs a real main window on a player file in a temporary folder and works its two dialogs through
// the window's own buttons. A click opens a modal dialog and does not return until it closes, so
// the driver that fills it in must be set up before the click and kept until after it. The tests
// then read the labels, the board and the game state to see what the dialog changed.
struct TWindowWithDialogs {
    QTemporaryDir Dir;
    TMainWindow* Window = nullptr;
    // Declared after Dir and so destroyed before it: the window is gone when its folder is
    // removed.
    std::unique_ptr<TMainWindow> Owner;

    TWindowWithDialogs() {
        TMainWindowOptions options;
        options.PlayerFile = Dir.filePath(QStringLiteral("pegu.HSC"));
        options.ShowError = [](const QString&) {};
        // Window is still null here; the lambda reads it through this only when a dialog opens.
        // The struct must therefore stay at its address while the window lives.
        options.PlayersDialog = [this] { return ShowPlayersDialog(Window->State(), Window); };
        options.ScoresDialog = [this] { ShowScoresDialog(Window->State(), Window); };
        // Fixed seeds: the same levels on every run.
        options.Seeds = [seed = FirstSeed]() mutable { return seed++; };
        Owner = std::make_unique<TMainWindow>(options);
        Window = Owner.get();
    }

    // Presses "Spieler", types the name and presses OK.
    void ChoosePlayer(const QString& name) {
        const auto shown1 = driver::OnceShown([] { return PlayersDialog(); }, [name](QDialog& d) {
            auto& form = static_cast<TPlayersForm&>(d);
            form.PlayersComboBox->setEditText(name);
            form.OkBtn->click();
        });
        // Comes back only after the dialog has closed, so callers can check the new state at once.
        Find<QPushButton>(*Window, "PlayerButton")->click();
    }

    static constexpr std::uint32_t FirstSeed = 1;
};

// The levels of 9 balls from the first two seeds, as the generator makes them.
const char* const FirstLevel = test::NineBallsSeed1;
const char* const SecondLevel = test::NineBallsSeed2;

}  // namespace

TEST(PlayerDialogsFlow, ASecondPlayerAndBackAgain) {
    TWindowWithDialogs m;
    TMainWindow& w = *m.Window;
    ASSERT_EQ(Find<QLabel>(w, "PlayerNameLbl")->text(), "Unbekannt");
    ASSERT_EQ(Find<QLabel>(w, "LevelLbl")->text(), "Level: 1");
    ASSERT_EQ(test::Picture(w.Board()), test::Pic(FirstLevel));
    TPlayer* first = w.State().CurrentPlayer;

    // One move on the first player's level.
    const TMoveArray moves = w.Board().LegalMoves();
    ASSERT_FALSE(moves.empty());
    // Takes one ball off, 9 to 8, so that the 9/9 seen after coming back proves a restart and not
    // an untouched board.
    w.Flow().BoardMove(moves[0]);
    ASSERT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 8/9");

    // The blanks around the name must not become part of it.
    m.ChoosePlayer("  Zweiter ");
    ASSERT_NE(w.State().CurrentPlayer, first);
    EXPECT_EQ(w.State().CurrentPlayer->Name, "Zweiter");
    EXPECT_EQ(Find<QLabel>(w, "PlayerNameLbl")->text(), "Zweiter");
    EXPECT_EQ(Find<QLabel>(w, "LevelLbl")->text(), "Level: 1");  // generated for the new player
    EXPECT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 9/9");
    EXPECT_EQ(w.State().CurrentPlayer->Puzzle.BallCount(), 9);
    EXPECT_EQ(test::Picture(w.Board()), test::Pic(SecondLevel));
    EXPECT_EQ(w.State().PlayerList.Count(), 2);

    // Written in lower case on purpose: it has to find the existing Unbekannt, the same object as
    // before, and not add a third player.
    m.ChoosePlayer("unbekannt");
    EXPECT_EQ(w.State().CurrentPlayer, first);
    EXPECT_EQ(Find<QLabel>(w, "PlayerNameLbl")->text(), "Unbekannt");
    EXPECT_EQ(Find<QLabel>(w, "LevelLbl")->text(), "Level: 1");
    EXPECT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 9/9");  // the level from its start
    EXPECT_EQ(w.Board().BallCount(), 9);
    EXPECT_EQ(test::Picture(w.Board()), test::Pic(FirstLevel));
}

TEST(PlayerDialogsFlow, TheHighScoresFromTheMainWindow) {
    TWindowWithDialogs m;
    TMainWindow& w = *m.Window;
    w.State().CurrentPlayer->Points = 4321;
    int openings = 0;
    for (int i = 0; i < 2; ++i) {
        const auto shown2 = driver::OnceShown([] { return ScoresDialog(); }, [&openings](QDialog& d) {
            ++openings;
            static_cast<TScoresForm&>(d).OkBtn->click();
        });
        Find<QPushButton>(w, "ScoresButton")->click();
    }
    EXPECT_EQ(openings, 2);
    // Opening the dialog twice must still leave one entry for the one player.
    ASSERT_EQ(w.State().CurrentScores.Count(), 1);
    EXPECT_EQ(w.State().CurrentScores.Points(0), 4321);
    // The dialog object still exists after it was closed, as a child of the main window.
    EXPECT_EQ(ScoresDialog()->parentWidget(), &w);
}
