// SPDX-License-Identifier: GPL-3.0-or-later
// A solved level is on disk before the "Tolle Leistung!.." box asks for anything.
#include "GameFlow.h"
#include "GameState.h"
#include "PlayerFile.h"
#include "Players.h"
#include "FlowFixture.h"
#include "Scores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pegu;

TEST(GameFlowWin, TheWinIsSavedBeforeTheBoxAndShownAfterIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    test::TFlowFixture f(0, 40, QStringLiteral("anna"));
    TGameState& state = f.State;
    TBoard& board = f.Board;
    test::TRecordingPresenter& view = f.View;
    view.OnSave = [&] { ASSERT_TRUE(SavePlayerFile(state, path)); };

    f.Flow.StartPlay();
    const TMoveArray moves = state.CurrentPlayer->Puzzle.Moves;
    ASSERT_EQ(moves.Length(), 8u);  // level 1: nine balls
    f.PlayStoredMoves(moves.Length() - 1);
    const std::size_t mark = view.Events.size();

    // While the box stands, the file already holds the win: what a kill now would leave.
    bool boxSeen = false;
    view.OnBox = [&](const test::TBoxCall&) {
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
        EXPECT_EQ(view.Level + ' ' + view.Points + ' ' + view.Balls, QStringLiteral("Level: 1 Punkte: 40 Steine: 1/9"));
    };
    f.Flow.BoardMove(moves[moves.Length() - 1]);

    EXPECT_TRUE(boxSeen);
    std::vector<std::string> kinds;
    for (const std::string& event : view.Since(mark))
        kinds.push_back(event.substr(0, event.find_first_of(" ")));
    EXPECT_EQ(kinds, (std::vector<std::string>{"draw", "labels", "move", "save", "tell", "level", "score", "labels",
                                                "refresh"}));
    // After the box the board shows the new level, the one that was saved.
    EXPECT_EQ(board.BallCount(), 9);
    EXPECT_EQ(view.Level + ' ' + view.Points + ' ' + view.Balls, QStringLiteral("Level: 2 Punkte: 220 Steine: 9/9"));
    TGameState onDisk;
    ASSERT_FALSE(LoadPlayerFile(onDisk, path).Failed);
    EXPECT_EQ(onDisk.CurrentPlayer->Puzzle.Moves.Length(), state.CurrentPlayer->Puzzle.Moves.Length());
    EXPECT_EQ(SerializePlayerData(onDisk), SerializePlayerData(state));
}
