// SPDX-License-Identifier: GPL-3.0-or-later
// Solver: the worked examples, and the fast search against the plain reference search.
#include "GeneratedLevel.h"
#include "Board.h"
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

// Runs both searches; false when the plain one ran out of its budget. Neither changes the board.
bool ExpectSameResult(const TBoard& position, std::size_t tableBytes = ballset::DefaultDeadTableBytes) {
    // SolveFast and SolvePlain take the position to search it, so this copy is what shows
    // afterwards that its squares and ball count came back unchanged.
    const TBoard before = position;
    const TSolveResult plain = SolvePlain(position, 1'000'000);
    // An aborted plain search has no answer to compare with. Callers count the false results or
    // skip those positions, so an abort is not a failure.
    if (plain.Stats.Aborted)
        return false;
    const TSolveResult fast = SolveFast(position, tableBytes);
    EXPECT_EQ(plain.Solved, fast.Solved);
    EXPECT_TRUE(plain.Moves == fast.Moves);
    EXPECT_EQ(position.Squares(), before.Squares());
    EXPECT_EQ(position.BallCount(), before.BallCount());
    if (fast.Solved) {
        // Each jump takes one ball off, so a solution from n balls down to one has exactly n - 1
        // moves: 13 balls need 12.
        EXPECT_EQ(static_cast<int>(fast.Moves.Length()), position.BallCount() - 1);
        // Equal move lists could still be wrong in the same way, so the moves are also played out
        // on a copy and must leave one ball.
        TBoard replay = position;
        for (const TMove& move : fast.Moves)
            replay.MakeMove(move);
        EXPECT_EQ(replay.BallCount(), 1);
    } else {
        EXPECT_TRUE(fast.Moves.empty());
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
    const auto before = board.Squares();
    const TSolveResult result = SolveFast(board);
    // Both checks are ASSERTs because Moves[0] is read below and must exist.
    ASSERT_TRUE(result.Solved);
    ASSERT_EQ(result.Moves.Length(), 1u);
    const TMove& move = result.Moves[0];
    // Rows and columns count from 1: the 2 stands in the fifth row and fifth column, and jumps
    // over the 3 into the hole at column 7. The 3 could as well jump left into column 4, so this
    // pins which of the two moves comes first.
    EXPECT_EQ(move.From.Index, SquareIndexOf(5, 5));
    EXPECT_EQ(move.Over.Index, SquareIndexOf(5, 6));
    EXPECT_EQ(move.To.Index, SquareIndexOf(5, 7));
    EXPECT_EQ(move.From.State, 2);
    EXPECT_EQ(move.Over.State, 3);
    // The states are those before the jump: the two balls keep their digits, and the target is
    // recorded as a hole, state 1.
    EXPECT_EQ(move.To.State, 1);
    // The board keeps its position: the answer is a value.
    EXPECT_EQ(board.Squares(), before);
    EXPECT_EQ(board.BallCount(), 2);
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

    // Aborted must stay false here: the searches have to report a finished search without a
    // solution, not one that gave up.
    for (const TBoard* board : {&stuck, &apart, &single}) {
        const auto before = board->Squares();
        const int balls = board->BallCount();
        for (const TSolveResult& result : {SolveFast(*board), SolvePlain(*board)}) {
            EXPECT_FALSE(result.Solved);
            EXPECT_TRUE(result.Moves.empty());
            EXPECT_FALSE(result.Stats.Aborted);
        }
        EXPECT_EQ(board->Squares(), before);
        EXPECT_EQ(board->BallCount(), balls);
    }
}

TEST(Solver, SolvesGeneratedLevelsOfEverySizeLikeThePlainSearch) {
    // Starts of up to 13 balls; larger levels from 13 balls on along their stored solution,
    // which keeps the plain search affordable (the benchmark covers the full starts).
    int compared = 0;
    // 34 sizes with 3 seeds give 102 positions, so the limit of 100 below lets the plain search
    // run out of budget at most twice.
    for (int n = 2; n <= 35; ++n)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            // The factor 101 is larger than the range of n, so no two levels share a seed.
            test::TGeneratedLevel level(n, seed * 101 + n);
            TBoard& board = level.Board;
            board.Puzzle = nullptr;
            // Plays the stored solution from its start, one ball less per move: 35 balls take 22
            // moves, and levels of 13 or fewer take none. What is left of the stored solution
            // still solves the position, which is why the next check may demand a solution.
            for (std::size_t i = 0; board.BallCount() > 13; ++i)
                board.MakeMove(level.Puzzle.Moves[i]);
            ASSERT_TRUE(SolveFast(board).Solved) << n << " balls, seed " << seed;
            compared += ExpectSameResult(board) ? 1 : 0;
        }
    EXPECT_GE(compared, 100);
}

TEST(Solver, MatchesThePlainSearchOnThousandsOfPositions) {
    std::mt19937 rng(12345);
    int compared = 0, solved = 0;
    for (int i = 0; i < 3000; ++i) {
        // Three kinds take turns: games of 16 to 35 balls with a second argument of 2 to 13,
        // scattered balls, and games of 2 to 16 balls with a second argument of 11 to 13.
        const int kind = i % 3;
        const TBoard position =
            kind == 0   ? PlayedDown(rng, 16 + static_cast<int>(rng() % 20), 2 + static_cast<int>(rng() % 12))
            : kind == 1 ? Scattered(rng, 12)
                        : PlayedDown(rng, 2 + static_cast<int>(rng() % 15), 13 - static_cast<int>(rng() % 3));
        if (ExpectSameResult(position)) {
            ++compared;
            // ExpectSameResult only tells whether a comparison took place, so the position is
            // searched again to count the outcome. Only compared positions count, which makes
            // compared - solved the number of unsolvable ones.
            solved += SolveFast(position).Solved;
        }
        // The EXPECTs in the helper do not end the test, so this stops at the first bad position
        // and names its index.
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
        // With only 256 bytes for the table, the fast search must still find the same moves as the
        // plain one. The result is ignored: positions too costly for the plain search are simply
        // passed over.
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
            // The budget is the third parameter of SolveFast, so the default table size has to be
            // spelled out to reach it.
            const TSolveResult result =
                plain ? SolvePlain(board, budget) : SolveFast(board, ballset::DefaultDeadTableBytes, budget);
            EXPECT_TRUE(result.Stats.Aborted);
            // The count must meet the budget exactly: a search may neither stop early nor count a
            // position beyond it.
            EXPECT_EQ(result.Stats.Positions, static_cast<std::uint64_t>(budget));
            EXPECT_FALSE(result.Solved);
            EXPECT_TRUE(result.Moves.empty());
            EXPECT_EQ(board.Squares(), start);
            EXPECT_EQ(board.BallCount(), 30);
        }
    }
}

TEST(HintPolicy, TheExactSearchUpToFifteenBallsTheBigSearchAbove) {
    // 15 and 16 are the two sides of the switch between the searches; 2 and 35 are the smallest
    // and largest levels generated above.
    const struct {
        int balls;
        THintSearch search;
    } cases[] = {{2, THintSearch::Exact}, {15, THintSearch::Exact}, {16, THintSearch::Big}, {35, THintSearch::Big}};
    for (const auto& c : cases)
        EXPECT_EQ(HintSearchFor(c.balls), c.search) << c.balls << " balls";
}
