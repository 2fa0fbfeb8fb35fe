// SPDX-License-Identifier: GPL-3.0-or-later
// The search for big positions: its solutions replay, its proofs agree with the exact search,
// and its budget gives "unknown".
#include "BaseTypes.h"
#include "BigSolver.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <random>

using namespace pegu;

namespace {

void Put(TBoard& board, int row, int col, TSquareState state) {
    board.SetSquare(SquareIndexOf(row, col), state);
}

TBoard Level(int balls, std::uint32_t seed, TPuzzle& puzzle) {
    TBoard board;
    board.SetPuzzle(puzzle);
    board.Generate(balls, seed);
    return board;
}

// Random legal moves from a generated level down to at most maxBalls balls.
TBoard PlayedDown(std::mt19937& rng, int levelBalls, int maxBalls) {
    TPuzzle puzzle;
    TBoard board = Level(levelBalls, static_cast<std::uint32_t>(rng()), puzzle);
    while (board.BallCount() > maxBalls) {
        const TMoveArray moves = board.LegalMoves();
        if (moves.empty())
            break;
        board.MakeMove(moves[rng() % moves.Length()]);
    }
    board.Puzzle = nullptr;
    return board;
}

// A random shape: level squares and balls scattered over a small area.
TBoard Scattered(std::mt19937& rng, int maxBalls) {
    TBoard board;
    const int side = 4 + static_cast<int>(rng() % 5);
    const int top = 1 + static_cast<int>(rng() % (12 - side));
    const int left = 1 + static_cast<int>(rng() % (12 - side));
    const int wanted = 2 + static_cast<int>(rng() % (maxBalls - 1));
    for (int r = top; r < top + side; ++r)
        for (int c = left; c < left + side; ++c)
            if (rng() % 4 != 0)
                Put(board, r, c, StateHole);
    for (int tries = 0; tries < 200 && board.BallCount() < wanted; ++tries) {
        const TSquareIndex i = SquareIndexOf(top + rng() % side, left + rng() % side);
        if (board.IsHole(i))
            Put(board, board.Squares()[i].Row, board.Squares()[i].Col, TSquareState(2 + rng() % 5));
    }
    return board;
}

// A band of rows across the whole width, where one row's end meets the next row's start.
TBoard Band(std::mt19937& rng, int maxBalls) {
    TBoard board;
    const int top = 1 + static_cast<int>(rng() % 9);
    const int wanted = 2 + static_cast<int>(rng() % (maxBalls - 1));
    for (int r = top; r < top + 3; ++r)
        for (int c = 1; c <= 11; ++c)
            if (rng() % 3 != 0)
                Put(board, r, c, StateHole);
    for (int tries = 0; tries < 200 && board.BallCount() < wanted; ++tries) {
        const TSquareIndex i = SquareIndexOf(top + static_cast<int>(rng() % 3), 1 + static_cast<int>(rng() % 11));
        if (board.IsHole(i))
            Put(board, board.Squares()[i].Row, board.Squares()[i].Col, TSquareState(2 + rng() % 5));
    }
    return board;
}

// Every move legal when it is made, recorded with the squares of that moment, down to one ball.
void ExpectReplaysToOneBall(const TBoard& position, const TMoveArray& moves) {
    TBoard board = position;
    ASSERT_EQ(static_cast<int>(moves.Length()), position.BallCount() - 1);
    for (const TMove& move : moves) {
        const TMoveArray legal = board.LegalMoves();
        ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << "illegal or stale move";
        board.MakeMove(move);
    }
    EXPECT_EQ(board.BallCount(), 1);
}

}  // namespace

TEST(BigSolver, SmallCasesByHand) {
    TBoard two;  // one jump left
    Put(two, 5, 5, 2);
    Put(two, 5, 6, 3);
    Put(two, 5, 7, StateHole);

    TBoard stuck;  // two balls with a hole between
    Put(stuck, 5, 5, 2);
    Put(stuck, 5, 7, 4);
    Put(stuck, 5, 6, StateHole);

    TBoard apart;  // two groups that can never meet
    Put(apart, 2, 2, 2);
    Put(apart, 2, 3, 3);
    Put(apart, 2, 4, StateHole);
    Put(apart, 9, 9, 5);
    Put(apart, 9, 10, 6);
    Put(apart, 9, 8, StateHole);
    Put(apart, 9, 11, StateHole);

    TBoard single;  // nothing left to do
    Put(single, 6, 6, 2);

    TBoard none;
    Put(none, 6, 6, StateHole);

    TBoard rowEnds;  // stuck: the end of one row does not touch the start of the next
    Put(rowEnds, 5, 11, 2);
    Put(rowEnds, 6, 1, 3);
    Put(rowEnds, 6, 3, 4);
    for (int col = 2; col <= 10; col += 2)
        Put(rowEnds, 6, col, StateHole);
    for (int col = 1; col <= 10; ++col)
        Put(rowEnds, 5, col, StateHole);


    const struct {
        const char* name;
        const TBoard& board;
        TBigOutcome outcome;
    } cases[] = {
        {"two", two, TBigOutcome::Solved},
        {"stuck", stuck, TBigOutcome::Unsolvable},
        {"apart", apart, TBigOutcome::Unsolvable},
        {"single", single, TBigOutcome::Solved},
        {"no balls", none, TBigOutcome::Unsolvable},
        {"row ends", rowEnds, TBigOutcome::Unsolvable},
    };
    for (const auto& c : cases) {
        const auto before = c.board.Squares();
        const TBigSearchResult result = SolveBig(c.board);
        EXPECT_EQ(result.Outcome, c.outcome) << c.name;
        EXPECT_EQ(c.board.Squares(), before) << c.name;
        if (result.Outcome == TBigOutcome::Solved)
            ExpectReplaysToOneBall(c.board, result.Moves);
        else
            EXPECT_TRUE(result.Moves.empty()) << c.name;
    }
    const TBigSearchResult jump = SolveBig(two);
    ASSERT_EQ(jump.Moves.Length(), 1u);
    EXPECT_EQ(jump.Moves[0].From.State, 2);  // colours of the moment
    EXPECT_EQ(jump.Moves[0].Over.State, 3);
}

TEST(BigSolver, ABallThatCanNeverMoveIsAProofWithoutSearch) {
    // A block of rows 5 to 9, columns 5 to 10, without (5,7) and (7,5): the ball at (5,5) can
    // neither be jumped over nor jump, while the balls of the rest still have moves.
    const auto block = [](bool cornerOpen) {
        TBoard board;
        for (int row = 5; row <= 9; ++row)
            for (int col = 5; col <= 10; ++col)
                if (cornerOpen || !((row == 5 && col == 7) || (row == 7 && col == 5)))
                    Put(board, row, col, (row * 3 + col) % 4 == 0 ? StateHole : TSquareState(2 + col % 5));
        Put(board, 5, 5, 2);
        return board;
    };
    const TBoard corner = block(false);
    TBoard exact = corner;
    SolveFast(exact);
    ASSERT_FALSE(exact.Solved);
    const TBigSearchResult result = SolveBig(corner);
    EXPECT_EQ(result.Outcome, TBigOutcome::Unsolvable);
    EXPECT_EQ(result.Stats.Positions, 0u);  // proven before the first move

    // With the squares beyond its neighbours in the level the ball can move: no such proof.
    const TBoard open = block(true);
    TBoard exactOpen = open;
    SolveFast(exactOpen);
    const TBigSearchResult searched = SolveBig(open);
    EXPECT_EQ(searched.Outcome, exactOpen.Solved ? TBigOutcome::Solved : TBigOutcome::Unsolvable);
    EXPECT_GT(searched.Stats.Positions, 0u);
}

TEST(BigSolver, AgreesWithTheExactSearchOnSmallPositions) {
    std::mt19937 rng(1919);
    int solved = 0, dead = 0;
    for (int i = 0; i < 3200; ++i) {
        const int kind = i % 4;
        const TBoard position =
            kind == 0   ? PlayedDown(rng, 16 + static_cast<int>(rng() % 20), 4 + static_cast<int>(rng() % 10))
            : kind == 1 ? Scattered(rng, 13)
            : kind == 2 ? Band(rng, 12)
                        : PlayedDown(rng, 6 + static_cast<int>(rng() % 10), 13 - static_cast<int>(rng() % 6));
        if (position.BallCount() < 2)
            continue;
        TBoard exact = position;
        SolveFast(exact);
        const TBigSearchResult result = SolveBig(position);
        ASSERT_NE(result.Outcome, TBigOutcome::Unknown) << "position " << i;
        ASSERT_EQ(result.Outcome == TBigOutcome::Solved, exact.Solved) << "position " << i;
        if (exact.Solved) {
            ++solved;
            ExpectReplaysToOneBall(position, result.Moves);
        } else {
            ++dead;
        }
        if (HasFailure())
            FAIL() << "position " << i;
    }
    EXPECT_GE(solved, 300);  // both outcomes well represented
    EXPECT_GE(dead, 300);
}

TEST(BigSolver, SolvesBigPositionsAlongStoredSolutions) {
    // Solvable by construction: generated levels of 16 to 35 balls and positions along their
    // stored solutions. An "unsolvable" here would be a false proof.
    std::mt19937 rng(35);
    int solved = 0;
    for (int i = 0; i < 40; ++i) {
        TPuzzle puzzle;
        TBoard board = Level(16 + i % 20, 3500 + static_cast<std::uint32_t>(i), puzzle);
        const std::size_t steps = rng() % 6;
        for (std::size_t k = 0; k < steps && k < puzzle.Moves.Length() && board.BallCount() > 16; ++k)
            board.MakeMove(puzzle.Moves[k]);
        board.Puzzle = nullptr;
        TBigSearchBudget budget;
        budget.Positions = 300'000;
        const TBigSearchResult result = SolveBig(board, budget);
        ASSERT_NE(result.Outcome, TBigOutcome::Unsolvable) << "level " << i;
        if (result.Outcome == TBigOutcome::Solved) {
            ++solved;
            ExpectReplaysToOneBall(board, result.Moves);
        }
    }
    EXPECT_GE(solved, 30);
}

TEST(BigSolver, ATinyTableForgetsButNeverLies) {
    std::mt19937 rng(4711);
    for (int i = 0; i < 300; ++i) {
        const TBoard position = PlayedDown(rng, 20 + static_cast<int>(rng() % 16), 10 + static_cast<int>(rng() % 4));
        TBoard exact = position;
        SolveFast(exact);
        TBigSearchBudget budget;
        budget.TableBytes = 256;
        const TBigSearchResult result = SolveBig(position, budget);
        ASSERT_EQ(result.Outcome, exact.Solved ? TBigOutcome::Solved : TBigOutcome::Unsolvable) << i;
    }
}

TEST(BigSolver, BudgetGivesUnknown) {
    // A random-play position that needs more than 200,000 moves to settle.
    std::mt19937 rng(99);
    TBoard hard;
    bool found = false;
    for (int i = 0; i < 30 && !found; ++i) {
        hard = PlayedDown(rng, 35, 28);
        TBigSearchBudget probe;
        probe.Positions = 200'000;
        const TBigSearchResult result = SolveBig(hard, probe);
        found = result.Outcome == TBigOutcome::Unknown;
        if (found) {
            EXPECT_TRUE(result.Stats.Aborted);
            EXPECT_EQ(result.Stats.Positions, 200'000u);
        }
    }
    ASSERT_TRUE(found);
    const auto before = hard.Squares();

    TBigSearchBudget count;
    count.Positions = 100;
    const TBigSearchResult byCount = SolveBig(hard, count);
    EXPECT_EQ(byCount.Outcome, TBigOutcome::Unknown);
    EXPECT_TRUE(byCount.Moves.empty());
    EXPECT_EQ(byCount.Stats.Positions, 100u);

    std::atomic<bool> cancel{true};
    TBigSearchBudget cancelled;
    cancelled.Cancel = &cancel;
    EXPECT_EQ(SolveBig(hard, cancelled).Outcome, TBigOutcome::Unknown);

    // The clock is read every 1024 moves; 200,000 of them never fit in a millisecond.
    TBigSearchBudget instant;
    instant.Time = std::chrono::milliseconds(1);
    EXPECT_EQ(SolveBig(hard, instant).Outcome, TBigOutcome::Unknown);
    EXPECT_EQ(hard.Squares(), before);
}
