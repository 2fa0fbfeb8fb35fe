// SPDX-License-Identifier: GPL-3.0-or-later
// Level generator: random source, helpers, and the levels it makes.
#include "GeneratedLevel.h"
#include "Board.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

using namespace pegu;

namespace {

int RowOf(TSquareIndex index) { return index / GridSize - 1; }
int ColOf(TSquareIndex index) { return index % GridSize - 1; }
int H(int x) { return x / 2 + x % 2; }

using test::Picture;

// Checks one generated level; returns its number of balls.
int CheckLevel(int requested, std::uint32_t seed) {
    SCOPED_TRACE("balls " + std::to_string(requested) + " seed " + std::to_string(seed));
    TPuzzle puzzle;
    TBoard board;
    board.SetPuzzle(puzzle);
    board.Generate(requested, seed);

    const int balls = puzzle.BallCount();
    const TMoveArray moves = puzzle.Moves;
    EXPECT_GE(balls, 1);
    EXPECT_LE(balls, requested);
    EXPECT_EQ(static_cast<int>(moves.Length()), balls - 1);
    EXPECT_EQ(board.BallCount(), balls);

    // Every listed square lies in the playing area, and the board shows exactly the puzzle.
    std::set<TSquareIndex> level;
    for (int s = 1; s <= 6; ++s)
        for (int k = 0; k < puzzle.Count(s); ++k) {
            const TSquareIndex index = puzzle.Square(s, k);
            EXPECT_TRUE(RowOf(index) >= 1 && RowOf(index) <= 11 && ColOf(index) >= 1 && ColOf(index) <= 11);
            EXPECT_EQ(board.Squares()[index].State, s);
            level.insert(index);
        }
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            if (!level.count(SquareIndexOf(r, c))) {
                EXPECT_EQ(board.Squares()[SquareIndexOf(r, c)].State, 0);
            }

    // Centred by the rule.
    const TBoundingBox box = board.BoundingBox();
    EXPECT_EQ(H(box.FirstRow + box.LastRow), 6);
    EXPECT_EQ(H(box.FirstCol + box.LastCol), 6);

    // Replay: each move legal when applied, one ball at the end. Collect balls, passed squares
    // and the decoys each position could have made.
    std::set<TSquareIndex> core, decoyCandidates;
    auto candidatesAround = [&](TSquareIndex q) {
        for (int d : TBoard::Directions)
            if (board.HasBall(static_cast<TSquareIndex>(q + d)))
                decoyCandidates.insert(static_cast<TSquareIndex>(q + 2 * d));
    };
    for (int i = 32; i <= 192; ++i)
        if (board.HasBall(static_cast<TSquareIndex>(i))) {
            core.insert(static_cast<TSquareIndex>(i));
            candidatesAround(static_cast<TSquareIndex>(i));
        }
    for (const TMove& move : moves) {
        const TMoveArray legal = board.LegalMoves();
        EXPECT_TRUE(std::find(legal.begin(), legal.end(), move) != legal.end())
            << "illegal move from " << int(move.From.Index) << "\n" << Picture(board);
        board.MakeMove(move);
        core.insert({move.From.Index, move.Over.Index, move.To.Index});
        candidatesAround(move.To.Index);
    }
    EXPECT_EQ(board.BallCount(), 1);

    int rowLo = 11, rowHi = 1, colLo = 11, colHi = 1;
    for (TSquareIndex index : level) {
        if (!core.count(index)) {
            EXPECT_TRUE(decoyCandidates.count(index)) << "stray hole at " << RowOf(index) << "," << ColOf(index);
            continue;
        }
        rowLo = std::min(rowLo, RowOf(index));
        rowHi = std::max(rowHi, RowOf(index));
        colLo = std::min(colLo, ColOf(index));
        colHi = std::max(colHi, ColOf(index));
    }
    for (TSquareIndex index : core)
        EXPECT_TRUE(level.count(index));
    // Before centring nothing but decoys stood on the outer ring, so balls and passed squares
    // fit in rows and columns 2 to 10.
    EXPECT_LE(rowHi - rowLo, 8);
    EXPECT_LE(colHi - colLo, 8);
    return balls;
}

}  // namespace

TEST(Generator, RandomIsPortableAndInRange) {
    TBoard board;
    board.Randomize(5489);  // std::mt19937's first output for this seed is 3499211612
    EXPECT_EQ(board.Random(10), 2u);
    EXPECT_EQ(board.Random(1), 0u);
    int counts[5] = {};
    int twoInThree = 0;
    for (int i = 0; i < 30000; ++i) {
        const TSquareState colour = board.RandomColour();
        ASSERT_GE(colour, 2);
        ASSERT_LE(colour, 6);
        ++counts[colour - 2];
        twoInThree += board.TwoInThree() ? 1 : 0;
    }
    for (int c : counts)
        EXPECT_NEAR(c, 6000, 400);
    EXPECT_NEAR(twoInThree, 20000, 400);
}

TEST(Generator, CanPullApartNeedsTwoFreeSquaresInALine) {
    TBoard board;
    const TSquareIndex q = SquareIndexOf(6, 6);
    board.SetSquare(q, 2);
    EXPECT_TRUE(board.CanPullApart(q));  // all around is state 0
    // Block each direction in turn: a ball next to it, a ball two away, a masked square.
    for (int d : TBoard::Directions) {
        board.SetSquare(static_cast<TSquareIndex>(q + d), d > 0 ? 3 : StateBorder);
        board.SetSquare(static_cast<TSquareIndex>(q + 2 * d), StateHole);
    }
    EXPECT_FALSE(board.CanPullApart(q));
    board.SetSquare(static_cast<TSquareIndex>(q - 1), StateHole);  // hole then hole: free
    EXPECT_TRUE(board.CanPullApart(q));
    board.SetSquare(static_cast<TSquareIndex>(q - 2), 4);
    EXPECT_FALSE(board.CanPullApart(q));
    // Row 1 next to the border rings.
    const TSquareIndex corner = SquareIndexOf(1, 1);
    EXPECT_TRUE(board.CanPullApart(corner));
    board.SetSquare(SquareIndexOf(2, 1), 2);
    board.SetSquare(SquareIndexOf(1, 3), 2);
    EXPECT_FALSE(board.CanPullApart(corner));
}

TEST(Generator, AddDecoysOnlyBehindANeighbourBallAndDrawsOnlyThen) {
    // No direction qualifies: no random number is drawn.
    TBoard board, fresh;
    const TSquareIndex q = SquareIndexOf(6, 6);
    board.SetSquare(q, 2);
    board.SetSquare(q + 1, 3);
    board.SetSquare(q + 2, StateHole);  // already in the level
    board.SetSquare(q + 15, 4);
    board.SetSquare(q + 30, 5);         // a ball
    board.SetSquare(q - 2, StateHole);  // nothing between
    board.Randomize(7);
    fresh.Randomize(7);
    const auto before = board.Squares();
    board.AddDecoys(q);
    EXPECT_EQ(board.Squares(), before);
    EXPECT_EQ(board.Random(1000000), fresh.Random(1000000));

    // One qualifying direction, onto a masked square: two times in three it becomes a hole.
    int made = 0;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        TBoard b;
        b.SetSquare(q, 2);
        b.SetSquare(q - 15, 6);
        b.SetSquare(q - 30, StateBorder);
        b.Randomize(seed);
        b.AddDecoys(q);
        const TSquareState s = b.Squares()[q - 30].State;
        EXPECT_TRUE(s == StateBorder || s == StateHole);
        made += s == StateHole;
    }
    EXPECT_NEAR(made, 2000, 120);
}

TEST(Generator, BoundingBoxSpansHolesAndBalls) {
    TBoard board;
    board.SetSquare(SquareIndexOf(2, 4), StateHole);
    board.SetSquare(SquareIndexOf(8, 9), 3);
    board.SetSquare(SquareIndexOf(10, 1), StateBorder);  // not part of the level
    EXPECT_EQ(board.BoundingBox(), (TBoundingBox{2, 8, 4, 9}));
    // Rows 2 to 8 give h(10) = 5: such a level moves down one row; 3..8 and 2..9 stay.
    EXPECT_EQ(6 - H(2 + 8), 1);
    EXPECT_EQ(6 - H(3 + 8), 0);
    EXPECT_EQ(6 - H(2 + 9), 0);
}

TEST(Generator, EveryCountGivesASolvableCentredLevel) {
    for (int n = 1; n <= 35; ++n)
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const int balls = CheckLevel(n, seed * 7919 + n);
            if (n <= 30) {  // room runs out only on the largest outlines, and rarely
                EXPECT_EQ(balls, n);
            }
        }
}

TEST(Generator, RunningOutOfRoomStopsEarlyWithAShorterSolution) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const int balls = CheckLevel(120, seed);
        EXPECT_LT(balls, 120);
        EXPECT_GT(balls, 20);
    }
}

TEST(Generator, SameSeedSameLevel) {
    TPuzzle first, second;
    TBoard a, b;
    a.SetPuzzle(first);
    b.SetPuzzle(second);
    a.Generate(24, 2024);
    b.Generate(24, 2024);
    EXPECT_EQ(first.Lists, second.Lists);
    EXPECT_EQ(first.Moves, second.Moves);
    EXPECT_EQ(a.Squares(), b.Squares());
    b.Generate(24, 2025);
    EXPECT_NE(a.Squares(), b.Squares());

    // The sequence is fixed by std::mt19937 and our own range mapping, so this level is the
    // same on every platform and standard library.
    test::TGeneratedLevel level(9, 42);
    TPuzzle& puzzle = level.Puzzle;
    TBoard& board = level.Board;
    EXPECT_EQ(Picture(board),
              "...........\n"
              "...........\n"
              "...........\n"
              "...5o32o...\n"
              "...3o.o....\n"
              "...o3o2o...\n"
              "..o63o5....\n"
              "....o.o....\n"
              "...........\n"
              "...........\n"
              "...........\n");
}

TEST(Generator, ClockSeedsDifferFromCallToCall) {
    // The call counter folded into the seed keeps two calls in one clock tick apart.
    EXPECT_NE(TBoard::ClockSeed(), TBoard::ClockSeed());
}

TEST(Generator, RefusesNoPuzzleOrNoBalls) {
    TBoard board;
    EXPECT_THROW(board.Generate(9, 1), std::logic_error);
    TPuzzle puzzle;
    board.SetPuzzle(puzzle);
    EXPECT_THROW(board.Generate(0, 1), std::invalid_argument);
    board.Generate(1, 1);
    EXPECT_EQ(puzzle.BallCount(), 1);
    EXPECT_EQ(puzzle.Moves.Length(), 0u);
}
