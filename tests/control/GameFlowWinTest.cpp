// SPDX-License-Identifier: GPL-3.0-or-later
// A solved level is on disk before the "Tolle Leistung!.." box asks for anything.
#include "GameFlow.h"
#include "GameState.h"
#include "PlayerFile.h"
#include "Players.h"
#include "QuietPresenter.h"
#include "Scores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pegu;

namespace {

// Records what the flow shows, in order, and saves for real into a file.
class TLoggingPresenter : public test::TQuietPresenter {
public:
    QStringList Log;
    QString Labels;
    std::function<void(const QString&)> OnInfoBox;
    std::function<void()> OnSave;

    int ShowInfoBox(const QString& title, const QString&, DialogButtons) override {
        Log << QStringLiteral("box ") + title;
        if (OnInfoBox)
            OnInfoBox(title);
        return IDOK;
    }
    void FreeInfoBox() override { Log << QStringLiteral("free"); }
    void ClickSound() override { Log << QStringLiteral("click"); }
    void MoveSound() override { Log << QStringLiteral("move sound"); }
    void LevelSound() override { Log << QStringLiteral("level sound"); }
    void DrawMove(const TMove&) override { Log << QStringLiteral("draw"); }
    void AnimateMove(const TMove&) override { Log << QStringLiteral("animate"); }
    void RefreshBoard() override { Log << QStringLiteral("refresh"); }
    void SetLabels(const QString& level, const QString&, const QString& points, const QString& balls) override {
        Log << QStringLiteral("labels");
        Labels = level + QLatin1Char(' ') + points + QLatin1Char(' ') + balls;
    }
    void SetScoreInfo(const QString&) override { Log << QStringLiteral("score info"); }
    void SaveProgress() override {
        Log << QStringLiteral("save");
        if (OnSave)
            OnSave();
    }
};

}  // namespace

TEST(GameFlowWin, TheWinIsSavedBeforeTheBoxAndShownAfterIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    TGameState state;
    auto player = std::make_unique<TPlayer>(QStringLiteral("anna"));
    player->Points = 40;
    state.CurrentPlayer = state.PlayerList.Add(std::move(player));
    TBoard board;
    board.SetPuzzle(state.CurrentPlayer->Puzzle);
    TLoggingPresenter view;
    TGameFlow flow(board, state, view, view, [] { return 1u; });
    view.OnSave = [&] { ASSERT_TRUE(SavePlayerFile(state, path)); };

    flow.StartPlay();
    const TMoveArray moves = state.CurrentPlayer->Puzzle.Moves;
    ASSERT_EQ(moves.Length(), 8u);  // level 1: nine balls
    for (std::size_t i = 0; i + 1 < moves.Length(); ++i)
        flow.BoardMove(moves[i]);
    view.Log.clear();

    // While the box stands, the file already holds the win: what a kill now would leave.
    bool boxSeen = false;
    view.OnInfoBox = [&](const QString&) {
        boxSeen = true;
        TGameState onDisk;
        const TPlayerFileLoad load = LoadPlayerFile(onDisk, path);
        ASSERT_FALSE(load.Failed) << load.Reason.toStdString();
        ASSERT_NE(onDisk.CurrentPlayer, nullptr);
        EXPECT_EQ(onDisk.CurrentPlayer->Name, QStringLiteral("anna"));
        EXPECT_EQ(onDisk.CurrentPlayer->Points, 220);
        EXPECT_EQ(onDisk.CurrentPlayer->Level, 2);
        EXPECT_EQ(onDisk.CurrentPlayer->Puzzle.BallCount(), 9);
        EXPECT_EQ(onDisk.CurrentPlayer->Puzzle.Moves.Length(), 8u);
        ASSERT_EQ(onDisk.HighScores.Count(), 1);
        EXPECT_EQ(onDisk.HighScores.Level(0), 2);
        EXPECT_EQ(onDisk.HighScores.Points(0), 220);
        // The screen has not moved on yet: the last ball, and the labels of the board as it is.
        EXPECT_EQ(board.BallCount(), 1);
        EXPECT_EQ(view.Labels, QStringLiteral("Level: 1 Punkte: 40 Steine: 1/9"));
    };
    flow.BoardMove(moves[moves.Length() - 1]);

    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(view.Log, QStringList({"draw", "labels", "move sound", "save", "box Tolle Leistung!..", "free",
                                     "level sound", "score info", "labels", "refresh"}));
    // After the box the board shows the new level, the one that was saved.
    EXPECT_EQ(board.BallCount(), 9);
    EXPECT_EQ(view.Labels, QStringLiteral("Level: 2 Punkte: 220 Steine: 9/9"));
    TGameState onDisk;
    ASSERT_FALSE(LoadPlayerFile(onDisk, path).Failed);
    EXPECT_EQ(onDisk.CurrentPlayer->Puzzle.Moves.Length(), state.CurrentPlayer->Puzzle.Moves.Length());
    EXPECT_EQ(SerializePlayerData(onDisk), SerializePlayerData(state));
}
