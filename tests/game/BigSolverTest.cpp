// SPDX-License-Identifier: GPL-3.0-or-later
// The search for big positions: its solutions replay, its proofs agree with the exact search,
// and its budget gives "unknown".
#include "GeneratedLevel.h"
#include "Board.h"
#include "BigSearchPositions.h"
#include "BigSolver.h"
#include "BoardSets.h"
#include "PagodaLp.h"
#include "PositionText.h"
#include "RandomPositions.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace pegu;
using pegu::test::PlayedDown;
using pegu::test::Scattered;

namespace {

void Put(TBoard& board, int row, int col, TSquareState state) {
    board.SetSquare(SquareIndexOf(row, col), state);
}

// A generated level's start; the board refers to `puzzle`, which the caller keeps.
TBoard Level(int balls, std::uint32_t seed, TPuzzle& puzzle) {
    const test::TGeneratedLevel level(balls, seed);
    puzzle = level.Puzzle;
    TBoard board = level.Board;
    board.SetPuzzle(puzzle);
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

using ballset::BallsOf;
using ballset::BitOf;
using ballset::LevelOf;
using ballset::TBallSet;
using ballset::TPagoda;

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
    const TSolveResult exact = SolveFast(corner);
    ASSERT_FALSE(exact.Solved);
    const TBigSearchResult result = SolveBig(corner);
    EXPECT_EQ(result.Outcome, TBigOutcome::Unsolvable);
    EXPECT_EQ(result.Stats.Positions, 0u);  // proven before the first move

    // With the squares beyond its neighbours in the level the ball can move: no such proof.
    const TBoard open = block(true);
    const TSolveResult exactOpen = SolveFast(open);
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
        const TSolveResult exact = SolveFast(position);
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

// Positions where one part of the search makes the difference are solved within their budgets
// (how many moves each takes with that part and without it, bench_big_solver reports). One move
// short of its solution, each search runs as before and stops inside the depth-first search that
// would have found it: a search cut off there is no answer, neither a solution nor a proof.
TEST(BigSolver, PositionsThatNeedBeamsAreSolvedWithinTheirBudgets) {
    const std::optional<TBigSearchPlan> defaultPlan;
    const TBigSearchPlan narrowBeams{.Beams = true, .BeamSpread = 4};
    const TBigSearchPlan halfBeams{.Beams = true, .BeamSpread = 0, .MostlyBeams = false};
    const struct {
        const char* text;
        std::optional<TBigSearchPlan> plan;
        std::uint64_t moves;
    } cases[] = {
        {test::BeamPositions[0], defaultPlan, 2'000'000},
        {test::BeamPositions[1], defaultPlan, 2'000'000},
        {test::BeamPositions[2], defaultPlan, 2'000'000},
        {test::NarrowBeamStart, narrowBeams, 1'000'000},
        {test::BeamEndgamePosition, halfBeams, 1'000'000},
        {test::MostlyBeamsPosition, defaultPlan, 1'000'000},  // two thirds of the moves on beams
    };
    for (const auto& c : cases) {
        TBoard board;
        ASSERT_FALSE(ParsePosition(c.text, board));
        TBigSearchBudget budget;
        budget.Positions = c.moves;
        budget.Plan = c.plan;
        const TBigSearchResult result = SolveBig(board, budget);
        ASSERT_EQ(result.Outcome, TBigOutcome::Solved) << board.BallCount() << " balls";
        ExpectReplaysToOneBall(board, result.Moves);

        budget.Positions = result.Stats.Positions - 1;
        const TBigSearchResult cut = SolveBig(board, budget);
        EXPECT_EQ(cut.Outcome, TBigOutcome::Unknown) << board.BallCount() << " balls";
        EXPECT_EQ(cut.Stats.Positions, budget.Positions);
        EXPECT_TRUE(cut.Moves.empty());
    }
}

TEST(BigSolver, ABeamThatFindsEveryMoveDeadEndsThere) {
    // 16 balls with two moves, each leaving a position the cheap proofs settle, while neither
    // they nor the linear program settle the position itself. A beam started at once finds its
    // first level all dead: that solves nothing and proves nothing, and it keeps none of them.
    // The depth-first round after it gives the proof.
    TBoard board;
    ASSERT_FALSE(ParsePosition(".o4oo......\n.oo3o......\n.o2.o.o.o..\n2oooo6ooo..\n.4oooooooo.\n"
                               "4oo3ooo32o.\n.o6oo3ooo..\no2o2ooooo..\n.o6ooo6oo..\n..o.o..o...\n"
                               "...........\n",
                               board));
    ASSERT_EQ(board.BallCount(), 16);
    TBigSearchBudget budget;
    budget.Plan = TBigSearchPlan{.Beams = true, .FirstBeamAfter = 0};
    const TBigSearchResult result = SolveBig(board, budget);
    EXPECT_EQ(result.Outcome, TBigOutcome::Unsolvable);
    EXPECT_TRUE(result.Moves.empty());
    // Two moves in the beam, the same two in the round.
    EXPECT_EQ(result.Stats.Positions, 4u);
    EXPECT_EQ(result.Stats.DeadProofs, 2u);
}

TEST(BigSolver, APositionWhereARoundRanOutIsNoProof) {
    // 28 balls along a stored solution, searched depth first only: rounds run out deep inside
    // long searches, and those positions get a linear program. Only weights that prove one dead
    // may put it in the table; taken as dead without them, this search said "unsolvable" after
    // 1.27 million moves.
    TBoard board;
    ASSERT_FALSE(ParsePosition("........o..\n.....oooo5.\n....oo2o55o\n..o..o.o2o.\noooo3432o2.\n"
                               "..5oo.o46o.\n.oo2322o65.\n..3....o4o.\n..4o5636o6o\n..o......3.\n"
                               "...........\n",
                               board));
    ASSERT_EQ(board.BallCount(), 28);
    TBigSearchBudget budget;
    budget.Positions = 1'500'000;
    budget.Plan = TBigSearchPlan{.Beams = false};
    const TBigSearchResult result = SolveBig(board, budget);
    ASSERT_NE(result.Outcome, TBigOutcome::Unsolvable);
    if (result.Outcome == TBigOutcome::Solved)
        ExpectReplaysToOneBall(board, result.Moves);
}

TEST(BigSolver, BeamPlansByBallCountAndThread) {
    // One core, or the first of two, beams; the second only from 30 balls on, in narrow beams.
    // From 30 balls on, every search spends most of its moves on beams.
    struct Case {
        int balls, threads, thread;
        TBigSearchPlan plan;
    };
    const Case cases[] = {
        {35, 1, 0, {true, 0, true}},  {29, 1, 0, {true, 0, false}}, {16, 1, 0, {true, 0, false}},
        {29, 2, 0, {true, 0, false}}, {30, 2, 0, {true, 0, true}},  {35, 2, 0, {true, 0, true}},
        {29, 2, 1, {false, 0, false}}, {30, 2, 1, {true, 4, true}}, {35, 2, 1, {true, 4, true}},
        {29, 4, 2, {true, 0, false}}, {30, 4, 2, {true, 0, true}},  {29, 4, 3, {false, 0, false}},
        {30, 4, 3, {true, 4, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigSearchPlan(c.balls, c.threads, c.thread), c.plan) << c.balls << " balls, " << c.thread << " of " << c.threads;
}

TEST(BigSolver, ATinyTableForgetsButNeverLies) {
    std::mt19937 rng(4711);
    for (int i = 0; i < 300; ++i) {
        const TBoard position = PlayedDown(rng, 20 + static_cast<int>(rng() % 16), 10 + static_cast<int>(rng() % 4));
        const TSolveResult exact = SolveFast(position);
        TBigSearchBudget budget;
        budget.TableBytes = 256;
        const TBigSearchResult result = SolveBig(position, budget);
        ASSERT_EQ(result.Outcome, exact.Solved ? TBigOutcome::Solved : TBigOutcome::Unsolvable) << i;
    }
}

TEST(BigSolver, OneAndTwoThreadsWithASmallTableAgreeWithTheExactSearch) {
    // Positions of 17 to 21 balls along stored solutions (solvable) and from random play (mostly
    // dead): searches long enough that pagoda weights are learnt from long dead searches, and
    // that on two threads both insert while the shared table grows under the other's lookups.
    // A false weight, or a torn entry read as dead, shows as a wrong answer.
    std::mt19937 rng(2222);
    int solved = 0, dead = 0, learnt = 0;
    for (int i = 0; i < 40; ++i) {
        const int balls = 17 + i % 5;
        TBoard position;
        if (i % 2 == 0) {
            TPuzzle puzzle;
            position = Level(balls + 4 + static_cast<int>(rng() % 10), static_cast<std::uint32_t>(rng()), puzzle);
            for (std::size_t k = 0; k < puzzle.Moves.Length() && position.BallCount() > balls; ++k)
                position.MakeMove(puzzle.Moves[k]);
            position.Puzzle = nullptr;
        } else {
            position = PlayedDown(rng, 28 + static_cast<int>(rng() % 8), balls);
        }
        if (position.IsStuck())
            continue;
        const TSolveResult exact = SolveFast(position);
        const TBigOutcome expected = exact.Solved ? TBigOutcome::Solved : TBigOutcome::Unsolvable;
        exact.Solved ? ++solved : ++dead;
        for (const int threads : {1, 2}) {
            TBigSearchBudget budget;
            budget.Threads = threads;
            budget.TableBytes = std::size_t(1) << 20;  // grows from 64 KiB four times, then forgets
            const TBigSearchResult result = SolveBig(position, budget);
            ASSERT_EQ(result.Outcome, expected) << i << " on " << threads << " thread(s)";
            if (exact.Solved)
                ExpectReplaysToOneBall(position, result.Moves);
            // Weights proven during the search, not only on the position asked about (one thread:
            // the count does not depend on timing).
            if (threads == 1)
                learnt += !exact.Solved && result.LpProofs > 0 && result.Stats.Positions > 0;
        }
    }
    EXPECT_GE(solved, 20);
    EXPECT_GE(dead, 5);
    EXPECT_GE(learnt, 1);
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

TEST(PagodaLp, WeightsAreCheckedJumpByJump) {
    // A row of five squares: 1, 1, 2, 3, 5 never grows by a jump to the right or to the left.
    TBallSet row;
    for (int col = 3; col <= 7; ++col)
        row.Flip(BitOf(6, col));
    TPagoda weight{};
    const std::int64_t fib[5] = {1, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k)
        weight[BitOf(6, 3 + k)] = fib[k];
    EXPECT_TRUE(ballset::IsPagoda(weight, row));
    TPagoda grows = weight;
    grows[BitOf(6, 5)] = 3;  // (6,3) over (6,4) to (6,5): 3 > 1 + 1
    EXPECT_FALSE(ballset::IsPagoda(grows, row));
    TPagoda back = weight;
    back[BitOf(6, 3)] = 9;  // (6,5) over (6,4) to (6,3): 9 > 2 + 1
    EXPECT_FALSE(ballset::IsPagoda(back, row));
    // Squares outside the set carry no jumps: a weight there breaks nothing.
    TPagoda outside = weight;
    outside[BitOf(6, 8)] = 100;
    EXPECT_TRUE(ballset::IsPagoda(outside, row));
    TBallSet longer = row;
    longer.Flip(BitOf(6, 8));
    EXPECT_FALSE(ballset::IsPagoda(outside, longer));  // (6,6) over (6,7) to (6,8): 100 > 3 + 5
}

TEST(PagodaLp, ProvesOnlyWhatIsDead) {
    // Two balls side by side on a row of seven squares: the last ball can only come to rest
    // next to them, so every far end of the row is ruled out, and the near ends are not.
    TBallSet row, balls;
    for (int col = 2; col <= 8; ++col)
        row.Flip(BitOf(6, col));
    balls.Flip(BitOf(6, 4));
    balls.Flip(BitOf(6, 5));
    const struct {
        int col;
        bool dead;
    } ends[] = {{2, true}, {3, false}, {6, false}, {7, true}, {8, true}};
    ballset::TPagodaLp lp;
    for (const auto& e : ends) {
        TBallSet end;
        end.Flip(BitOf(6, e.col));
        TPagoda weight{};
        ASSERT_EQ(lp.Find(balls, row, end, weight), e.dead) << "end column " << e.col;
        if (e.dead) {
            EXPECT_TRUE(ballset::IsPagoda(weight, row));
            EXPECT_LT(weight[BitOf(6, 4)] + weight[BitOf(6, 5)], weight[BitOf(6, e.col)]);
        }
    }
    // Both far ends on the right at once: one set of weights (growing to the right) for both.
    TBallSet far;
    far.Flip(BitOf(6, 7));
    far.Flip(BitOf(6, 8));
    TPagoda weight{};
    EXPECT_TRUE(lp.Find(balls, row, far, weight));
    far.Flip(BitOf(6, 6));
    EXPECT_FALSE(lp.Find(balls, row, far, weight));

    // A simplex stopped before its end proves nothing, even where the whole one would.
    TBallSet farEnd;
    farEnd.Flip(BitOf(6, 8));
    lp.StepLimit = 1;
    EXPECT_FALSE(lp.Find(balls, row, farEnd, weight));
    lp.StepLimit = 0;
    EXPECT_TRUE(lp.Find(balls, row, farEnd, weight));

    // Nothing to rule out, or balls off the squares given: no weights are claimed.
    TPagoda unused{};
    EXPECT_FALSE(lp.Find(balls, row, TBallSet{}, unused));
    TBallSet offRow = balls;
    offRow.Flip(BitOf(7, 4));
    EXPECT_FALSE(lp.Find(offRow, row, farEnd, unused));

    // Positions along stored solutions end on the solution's last square: never a proof there.
    int positions = 0;
    for (std::uint32_t seed = 0; seed < 12; ++seed) {
        TPuzzle puzzle;
        TBoard board = Level(16 + static_cast<int>(seed * 19 % 20), 1900 + seed, puzzle);
        const TMove last = puzzle.Moves[puzzle.Moves.Length() - 1];
        TBallSet end;
        end.Flip(BitOf(last.To.Row, last.To.Col));
        const TBallSet level = LevelOf(board);
        for (const TMove& move : puzzle.Moves) {
            TPagoda w{};
            ASSERT_FALSE(lp.Find(BallsOf(board), level, end, w)) << "seed " << seed << ", step " << positions;
            board.MakeMove(move);
            ++positions;
        }
    }
    EXPECT_GT(positions, 200);
}

TEST(BigSolver, PagodaWeightsFromTheLinearProgramAgreeWithTheExactSearch) {
    // Random play down to 12 to 15 balls: where the search answers without a single move after
    // solving a linear program, the exact search must find the position dead.
    std::mt19937 rng(1212);
    int proofs = 0;
    for (int i = 0; i < 400; ++i) {
        const TBoard position = PlayedDown(rng, 20 + static_cast<int>(rng() % 16), 12 + static_cast<int>(rng() % 4));
        if (BallsOf(position).Count() < 12 || position.IsStuck())
            continue;
        const TBigSearchResult result = SolveBig(position);
        if (result.LpProofs == 0)
            continue;
        ++proofs;
        const TSolveResult exact = SolveFast(position);
        ASSERT_FALSE(exact.Solved) << i;
        EXPECT_EQ(result.Outcome, TBigOutcome::Unsolvable) << i;
    }
    EXPECT_GE(proofs, 5);
}
