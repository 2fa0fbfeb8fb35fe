// SPDX-License-Identifier: GPL-3.0-or-later
// Solver: the worked examples, and the fast search against the plain reference search.
#include "GeneratedLevel.h"
#include "BaseTypes.h"
#include "BoardPicture.h"
#include "HintPolicy.h"
#include "RandomPositions.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <random>

using namespace pegu;
using pegu::test::PlayedDown;
using pegu::test::Scattered;

namespace {

struct Outcome {
    bool solved;
    TMoveArray moves;
    std::int32_t depth;
    std::int32_t ballCount;
    std::array<TSquare, GridCount> squares;
};

Outcome Take(const TBoard& board) {
    return {board.Solved, board.SolverMoves, board.Depth, board.BallCount(), board.Squares()};
}

// Runs both searches on copies; false when the plain one ran out of its budget.
bool ExpectSameResult(const TBoard& position, std::size_t tableBytes = DefaultDeadTableBytes) {
    TBoard plain = position;
    if (SolvePlain(plain, 1'000'000).Aborted)
        return false;
    TBoard fast = position;
    SolveFast(fast, tableBytes);
    const Outcome a = Take(plain), b = Take(fast);
    EXPECT_EQ(a.solved, b.solved);
    EXPECT_TRUE(a.moves == b.moves);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.ballCount, b.ballCount);
    EXPECT_EQ(a.squares, b.squares);
    if (b.solved) {
        EXPECT_EQ(static_cast<int>(b.moves.Length()), position.BallCount() - 1);
        EXPECT_EQ(b.ballCount, 1);
    } else {
        EXPECT_TRUE(b.moves.empty());
        EXPECT_EQ(b.squares, position.Squares());
        EXPECT_EQ(b.ballCount, position.BallCount());
    }
    return true;
}

}  // namespace

TEST(Solver, TwoBallsTakeTheFirstMoveInOrder) {
    TBoard board = test::BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ...o23o....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");
    board.Solve();
    ASSERT_TRUE(board.Solved);
    ASSERT_EQ(board.SolverMoves.Length(), 1u);
    EXPECT_EQ(board.Depth, 1);
    const TMove& move = board.SolverMoves[0];
    EXPECT_EQ(move.From.Index, SquareIndexOf(5, 5));
    EXPECT_EQ(move.Over.Index, SquareIndexOf(5, 6));
    EXPECT_EQ(move.To.Index, SquareIndexOf(5, 7));
    EXPECT_EQ(move.From.State, 2);
    EXPECT_EQ(move.Over.State, 3);
    EXPECT_EQ(move.To.State, 1);
    EXPECT_EQ(board.BallCount(), 1);
    EXPECT_EQ(board.Squares()[SquareIndexOf(5, 7)].State, 2);
    EXPECT_TRUE(board.IsHole(SquareIndexOf(5, 5)));
}

TEST(Solver, FailureLeavesThePositionAndNoMoves) {
    TBoard stuck = test::BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ....2o4....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");  // two balls with a hole between: no move at all

    TBoard apart = test::BoardFromPicture(R"(
        ...........
        .23o.......
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        .......o56o
        ...........
        ...........)");  // two groups that can never meet

    TBoard single = test::BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        .....2o....
        ...........
        ...........
        ...........
        ...........
        ...........)");  // already one ball: nothing to do, and no move either

    for (TBoard* board : {&stuck, &apart, &single}) {
        const auto before = board->Squares();
        const int balls = board->BallCount();
        board->SolverMoves = TMoveArray{TMove{}};  // left over from an earlier search
        board->Solved = true;
        board->Solve();
        EXPECT_FALSE(board->Solved);
        EXPECT_TRUE(board->SolverMoves.empty());
        EXPECT_EQ(board->Depth, 0);
        EXPECT_EQ(board->Squares(), before);
        EXPECT_EQ(board->BallCount(), balls);
    }
}

TEST(Solver, SolvesGeneratedLevelsOfEverySizeLikeThePlainSearch) {
    // Starts of up to 13 balls; larger levels from 13 balls on along their stored solution,
    // which keeps the plain search affordable (the benchmark covers the full starts).
    int compared = 0;
    for (int n = 2; n <= 35; ++n)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            test::TGeneratedLevel level(n, seed * 101 + n);
            TBoard& board = level.Board;
            board.Puzzle = nullptr;
            for (std::size_t i = 0; board.BallCount() > 13; ++i)
                board.MakeMove(level.Puzzle.Moves[i]);
            board.SaveState();
            TBoard fast = board;
            fast.Solve();
            ASSERT_TRUE(fast.Solved) << n << " balls, seed " << seed;
            // Replaying the solution from the saved position leaves one ball.
            for (const TMove& move : fast.SolverMoves)
                board.MakeMove(move);
            EXPECT_EQ(board.BallCount(), 1);
            board.RestoreState();
            compared += ExpectSameResult(board) ? 1 : 0;
        }
    EXPECT_GE(compared, 100);
}

TEST(Solver, MatchesThePlainSearchOnThousandsOfPositions) {
    std::mt19937 rng(12345);
    int compared = 0, solved = 0;
    for (int i = 0; i < 3000; ++i) {
        const int kind = i % 3;
        const TBoard position =
            kind == 0   ? PlayedDown(rng, 16 + static_cast<int>(rng() % 20), 2 + static_cast<int>(rng() % 12))
            : kind == 1 ? Scattered(rng, 12)
                        : PlayedDown(rng, 2 + static_cast<int>(rng() % 15), 13 - static_cast<int>(rng() % 3));
        if (ExpectSameResult(position)) {
            ++compared;
            TBoard probe = position;
            SolveFast(probe);
            solved += probe.Solved;
        }
        if (HasFailure())
            FAIL() << "position " << i;
    }
    EXPECT_GE(compared, 2900);
    EXPECT_GE(solved, 300);               // both outcomes well represented
    EXPECT_GE(compared - solved, 300);
}

TEST(Solver, ATinyDeadTableForgetsButNeverLies) {
    std::mt19937 rng(777);
    for (int i = 0; i < 300; ++i) {
        const TBoard position = PlayedDown(rng, 20 + static_cast<int>(rng() % 16), 12 + static_cast<int>(rng() % 3));
        ExpectSameResult(position, 256);
        if (HasFailure())
            FAIL() << "position " << i;
    }
}

TEST(Solver, ABudgetStopsBothSearchesCleanly) {
    test::TGeneratedLevel level(30, 5);
    TBoard& board = level.Board;
    board.Puzzle = nullptr;
    const auto start = board.Squares();
    for (int budget : {1, 50}) {
        for (bool plain : {true, false}) {
            TBoard copy = board;
            const TSolveStats stats = plain ? SolvePlain(copy, budget) : SolveFast(copy, DefaultDeadTableBytes, budget);
            EXPECT_TRUE(stats.Aborted);
            EXPECT_EQ(stats.Positions, static_cast<std::uint64_t>(budget));
            EXPECT_FALSE(copy.Solved);
            EXPECT_TRUE(copy.SolverMoves.empty());
            EXPECT_EQ(copy.Depth, 0);
            EXPECT_EQ(copy.Squares(), start);
            EXPECT_EQ(copy.BallCount(), 30);
        }
    }
}

TEST(HintPolicy, TheExactSearchUpToFifteenBallsTheBigSearchAbove) {
    const struct {
        int balls;
        THintSearch search;
    } cases[] = {{2, THintSearch::Exact}, {15, THintSearch::Exact}, {16, THintSearch::Big}, {35, THintSearch::Big}};
    for (const auto& c : cases)
        EXPECT_EQ(HintSearchFor(c.balls), c.search) << c.balls << " balls";
}
