// SPDX-License-Identifier: GPL-3.0-or-later
// Player records whose level or solution is damaged: the player stays, the damage goes,
// and the file is written back sound.
#include "PlayerRecords.h"
#include "PlayerFile.h"
#include "Players.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pegu;
using namespace fixtures;

namespace {

// TwoBallPuzzle with its first hole index replaced.
QByteArray WithHole(int index) {
    QByteArray puzzle = TwoBallPuzzle;
    puzzle[1] = static_cast<char>(index);
    return puzzle;
}

}  // namespace

TEST(DamagedRecord, ALevelWithBadSquaresIsDroppedThePlayerKept) {
    struct Case {
        const char* name;
        QByteArray puzzle;
    };
    const Case cases[] = {
        {"a hole on the border ring", WithHole(0x11)},
        {"a hole off the grid", WithHole(0xF0)},
        {"the hole on a ball's square", WithHole(0x60)},
        // A ball of colour 4 named twice.
        {"a ball named twice", Bytes({1, 0x62, 1, 0x60, 1, 0x61, 2, 0x63, 0x63, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        TGameState state;
        ParsePlayerData(state, Bytes({0, 1}) + Record("Anna", 7, 250, c.puzzle) + Bytes({0}));
        ASSERT_EQ(state.PlayerList.Count(), 1) << c.name;
        const TPlayer& anna = *state.PlayerList.Players(0);
        EXPECT_EQ(state.CurrentPlayer, &anna) << c.name;
        EXPECT_EQ(anna.Name, "Anna") << c.name;
        EXPECT_EQ(anna.Level, 7) << c.name;
        EXPECT_EQ(anna.Points, 250) << c.name;
        EXPECT_EQ(anna.Puzzle.BallCount(), 0) << c.name;
        EXPECT_EQ(anna.Puzzle.Count(StateHole), 0) << c.name;
        EXPECT_TRUE(anna.Puzzle.Moves.empty()) << c.name;
        EXPECT_TRUE(anna.LevelDamaged) << c.name;
        // Written back, the record is sound: an empty level to be made anew.
        EXPECT_EQ(SerializePlayerData(state), Bytes({0, 1}) + Record("Anna", 7, 250) + Bytes({0}))
            << c.name;
    }
}

TEST(DamagedRecord, ASolutionThatIsNoSolutionIsEmptiedTheLevelKept) {
    QByteArray farApart = TwoBallPuzzle;  // from (1,1) over (11,11) to (6,1): in the area, no jump
    const QByteArray move = Bytes({1, 1, 0x20, 2, 11, 11, 0xC0, 3, 6, 1, 0x6B, 1});
    farApart.replace(10, 12, move);
    QByteArray overAHole = TwoBallPuzzle;  // from (5,5) over (5,7), the hole
    overAHole.replace(10, 12, Bytes({5, 5, 0x60, 2, 5, 7, 0x62, 3, 5, 9, 0x64, 1}));
    QByteArray tooShort = TwoBallPuzzle;   // no move for two balls
    tooShort.truncate(10);
    tooShort[9] = 0;

    QTemporaryDir dir;
    const QString path = dir.filePath("Pegu.HSC");
    for (const QByteArray& puzzle : {farApart, overAHole, tooShort}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Bytes({0, 1}) + Record("Anna", 3, 40, puzzle) + Bytes({0}));
        }
        TGameState state;
        const TPlayerFileLoad load = LoadPlayerFile(state, path);
        EXPECT_FALSE(load.Failed) << load.Reason.toStdString();
        ASSERT_NE(state.CurrentPlayer, nullptr);
        EXPECT_TRUE(state.CurrentPlayer->Puzzle.Moves.empty());
        EXPECT_EQ(state.CurrentPlayer->Puzzle.BallCount(), 2);
        EXPECT_EQ(state.CurrentPlayer->Level, 3);
        EXPECT_FALSE(state.CurrentPlayer->LevelDamaged);
    }

    // The sound record stays as it was, solution and all.
    TGameState state;
    ParsePlayerData(state, Bytes({0, 1}) + Record("Anna", 3, 40, TwoBallPuzzle) + Bytes({0}));
    EXPECT_EQ(state.CurrentPlayer->Puzzle.Moves.Length(), 1u);
}
