// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle records as a damaged file may hold them, and searches stopped from outside.
#include "GeneratedLevel.h"
#include "Board.h"
#include "Solver.h"

#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Balls at (5,5) colour 2 and (5,6) colour 3, a hole at (5,7), solved by one jump.
TPuzzle TwoBalls() {
    TPuzzle puzzle;
    puzzle.AddSquare({5, 7, SquareIndexOf(5, 7), StateHole});
    puzzle.AddSquare({5, 5, SquareIndexOf(5, 5), 2});
    puzzle.AddSquare({5, 6, SquareIndexOf(5, 6), 3});
    // Lists grow in steps of 20 slots. Trim cuts them to their counts, so a push_back in a test
    // lands right behind the counted squares.
    puzzle.Trim();
    puzzle.SetMoves({TMove{{5, 5, SquareIndexOf(5, 5), 2}, {5, 6, SquareIndexOf(5, 6), 3},
                           {5, 7, SquareIndexOf(5, 7), StateHole}}});
    return puzzle;
}

TSquare Sq(int row, int col, TSquareState state) {
    return {row, col, SquareIndexOf(row, col), state};
}

}  // namespace

TEST(DamagedPuzzle, SquaresMustLieInThePlayingAreaOnce) {
    EXPECT_TRUE(TwoBalls().HasSoundSquares());
    EXPECT_TRUE(TPuzzle().HasSoundSquares());

    struct Case {
        const char* name;
        int state;
        TSquareIndex index;
    };
    // Each entry spoils the sound level in one way. The first four lie outside rows and columns 1
    // to 11; SquareIndexOf(5, 12), for one, is 6 * 15 + 13 = 103. The last two repeat a square
    // already filed, first within one list, then across two.
    const Case cases[] = {
        {"border ring, top left", 2, 0},
        {"border ring next to row 1", 2, SquareIndexOf(0, 5)},
        {"border column after column 11", StateHole, SquareIndexOf(5, 12)},
        {"off the grid", 4, 240},
        {"the same square twice in one list", 2, SquareIndexOf(5, 5)},
        {"the same square as a hole and a ball", 5, SquareIndexOf(5, 7)},
    };
    for (const Case& c : cases) {
        TPuzzle puzzle = TwoBalls();
        puzzle.Lists[c.state].push_back(c.index);
        ++puzzle.Counts[c.state];
        EXPECT_FALSE(puzzle.HasSoundSquares()) << c.name;
        // The recorded jump is unchanged, so a refusal here comes from the added square.
        EXPECT_FALSE(SolutionReplays(puzzle)) << c.name;
    }
    // Corners of the playing area are fine.
    TPuzzle corners;
    for (auto [r, c] : {std::pair{1, 1}, {1, 11}, {11, 1}, {11, 11}})
        corners.AddSquare(Sq(r, c, 2));
    // This puzzle is not trimmed: the list for state 2 has 20 slots with four in use, and the
    // spare ones must not count against it.
    EXPECT_TRUE(corners.HasSoundSquares());
}

TEST(DamagedPuzzle, ASolutionMustReplayDownToOneBall) {
    EXPECT_TRUE(SolutionReplays(TwoBalls()));
    EXPECT_TRUE(SolutionReplays(TPuzzle()));

    // A generated level's own solution replays.
    test::TGeneratedLevel level(20, 11);
    TPuzzle& generated = level.Puzzle;
    TBoard& board = level.Board;
    EXPECT_TRUE(SolutionReplays(generated));

    const TMove jump = TwoBalls().Moves[0];
    struct Case {
        const char* name;
        TMoveArray moves;
    };
    // The same two balls meet each list. An empty list leaves both standing, and a repeated jump
    // finds its start square already vacated. The index case pairs (5,5), whose index is 96, with
    // 111, which belongs to (6,5).
    const Case cases[] = {
        // Inside the playing area, but no jump at all.
        {"far apart", {TMove{Sq(1, 1, 2), Sq(11, 11, 3), Sq(6, 1, StateHole)}}},
        {"backwards", {TMove{jump.To, jump.Over, jump.From}}},
        {"over a hole", {TMove{Sq(5, 6, 3), Sq(5, 7, 2), Sq(5, 8, StateHole)}}},
        {"index not of its row and column",
         {TMove{{5, 5, SquareIndexOf(6, 5), 2}, jump.Over, jump.To}}},
        {"from holds no colour", {TMove{Sq(5, 5, 9), jump.Over, jump.To}}},
        {"missing", {}},
        {"one too many", {jump, jump}},
    };
    for (const Case& c : cases) {
        TPuzzle puzzle = TwoBalls();
        puzzle.SetMoves(c.moves);
        EXPECT_FALSE(SolutionReplays(puzzle)) << c.name;
    }

    // A move that wraps round a row edge is no jump.
    TPuzzle edge;
    // The squares are filed with the very states the move names, so only the geometry can refuse
    // it. Their indexes are 87, 92 and 93: the border columns keep row ends apart, where a grid 11
    // wide would make them neighbours.
    edge.AddSquare(Sq(4, 11, 2));
    edge.AddSquare(Sq(5, 1, 3));
    edge.AddSquare(Sq(5, 2, StateHole));
    edge.SetMoves({TMove{Sq(4, 11, 2), Sq(5, 1, 3), Sq(5, 2, StateHole)}});
    EXPECT_FALSE(SolutionReplays(edge));
}

TEST(SolverStop, AStopEndsBothSearchesCleanlyAndIsAskedSparingly) {
    test::TGeneratedLevel level(30, 5);
    TBoard& board = level.Board;
    board.Puzzle = nullptr;
    const auto start = board.Squares();
    for (bool plain : {true, false}) {
        int asked = 0;
        // True at the third call alone; a search that went on asking afterwards would push the
        // count past 3.
        const TSolveStop stop = [&] { return ++asked == 3; };
        const TSolveResult result =
            plain ? SolvePlain(board, 0, stop) : SolveFast(board, ballset::DefaultDeadTableBytes, 0, stop);
        EXPECT_TRUE(result.Stats.Aborted) << plain;
        EXPECT_EQ(asked, 3) << plain;
        // The third question falls after two full intervals, so the first one comes before any
        // position is counted.
        EXPECT_EQ(result.Stats.Positions, 2 * SolveCheckInterval) << plain;
        EXPECT_FALSE(result.Solved);
        EXPECT_TRUE(result.Moves.empty());
        // Even when stopped midway, a search must hand the board back as it got it.
        EXPECT_EQ(board.Squares(), start);
        EXPECT_EQ(board.BallCount(), 30);
    }

    // A stop that never answers true changes nothing.
    TBoard two;
    for (auto [r, c, s] : {std::tuple{5, 5, 2}, {5, 6, 3}, {5, 7, 1}})
        two.SetSquare(SquareIndexOf(r, c), static_cast<TSquareState>(s));
    const TSolveResult result = SolveFast(two, ballset::DefaultDeadTableBytes, 0, [] { return false; });
    EXPECT_FALSE(result.Stats.Aborted);
    EXPECT_TRUE(result.Solved);
}
