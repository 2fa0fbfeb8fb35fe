// SPDX-License-Identifier: GPL-3.0-or-later
// Hints above 15 balls after a move: a solution from the player's position, a proof of none,
// or, when the search's budget runs out, the stored solution from the start.
#include "GameFlow.h"
#include "GameState.h"
#include "Players.h"
#include "FlowFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <memory>

using namespace pegu;

namespace {

struct TFixture : test::TFlowFixture {
    TFixture() : TFlowFixture(30) {}

    // A generated level, the same everywhere for the same seed; then the player's first moves.
    void GeneratedLevel(int balls, std::uint32_t seed, std::size_t moves) {
        Board.Generate(balls, seed);
        Flow.StartPlay();
        for (std::size_t i = 0; i < moves; ++i)
            Flow.BoardMove(Puzzle().Moves[i]);
    }
};

// The moves replay legally from the player's position down to one ball.
void ExpectSolves(TBoard position, const std::vector<TMove>& moves) {
    for (const TMove& move : moves) {
        const TMoveArray legal = position.LegalMoves();
        ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end());
        position.MakeMove(move);
    }
    EXPECT_EQ(position.BallCount(), 1);
}

}  // namespace

TEST(BigHint, FoundSolutionIsShownFromThePlayersPositionAndKept) {
    TFixture f;
    f.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 20'000'000};
    f.GeneratedLevel(22, 2201, 2);
    ASSERT_EQ(f.Board.BallCount(), 20);
    const TBoard position = f.Board;
    f.Hint();
    EXPECT_TRUE(f.View.Texts().empty());
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(f.View.Animated.size(), 19u);
    ExpectSolves(position, f.View.Animated);
    EXPECT_EQ(f.Board.Squares(), position.Squares());
    EXPECT_EQ(f.Board.BallCount(), 20);
    EXPECT_EQ(f.State.CurrentPlayer->Points, -40);
    EXPECT_FALSE(f.Flow.Busy);

    // A second hint without a move shows the same moves without searching again.
    const std::vector<TMove> first = f.View.Animated;
    f.View.Animated.clear();
    f.Hint();
    EXPECT_EQ(f.View.CursorChanges.size(), 2u);
    EXPECT_EQ(f.View.Animated, first);
    EXPECT_EQ(f.Board.Squares(), position.Squares());

    // After a move the old solution no longer applies: a new search.
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    f.Hint();
    EXPECT_EQ(f.View.CursorChanges.size(), 4u);
}

TEST(BigHint, ProvenUnsolvableSaysSorry) {
    TFixture f;
    // Two rows of nine balls that can never meet.
    std::vector<std::tuple<int, int, int>> squares;
    for (int row : {3, 9})
        for (int col = 1; col <= 11; ++col)
            squares.emplace_back(row, col, col == 1 || col == 11 ? StateHole : 2 + col % 5);
    TBoard maker;
    maker.SetPuzzle(f.Puzzle());
    for (auto [r, c, s] : squares)
        maker.SetSquare(SquareIndexOf(r, c), static_cast<TSquareState>(s));
    maker.StorePuzzle();
    f.Flow.StartPlay();
    ASSERT_EQ(f.Board.BallCount(), 18);
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    const auto position = f.Board.Squares();
    const int clicks = f.View.Count("click");
    f.Hint();
    ASSERT_EQ(f.View.Texts().size(), 1u);
    EXPECT_EQ(f.View.Texts()[0], " Sorry! Die Position geht so nicht!");
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.View.Animated.empty());
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Board.BallCount(), 17);
    EXPECT_FALSE(f.Flow.Solutions.Find(f.Board));
    EXPECT_EQ(f.View.Count("click"), clicks + 2);
    EXPECT_EQ(f.State.CurrentPlayer->Points, -40);
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(BigHint, SpentBudgetShowsTheStoredSolutionFromTheStart) {
    TFixture f;
    f.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};
    f.GeneratedLevel(30, 3001, 1);
    const int balls = f.Board.BallCount();
    ASSERT_GT(balls, 16);
    const auto position = f.Board.Squares();
    f.Hint();
    ASSERT_EQ(f.View.Texts().size(), 1u);
    EXPECT_EQ(f.View.Texts()[0],
              " Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.\r\n\r\n"
              " Die Lösung wird angezeigt. Starte das Spiel neu!");
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(f.View.Animated.size(), f.Puzzle().Moves.Length());
    EXPECT_EQ(f.View.Animated[0], f.Puzzle().Moves[0]);
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Board.BallCount(), balls);
    EXPECT_FALSE(f.Flow.Solutions.Find(f.Board));
    EXPECT_EQ(f.State.CurrentPlayer->Points, -40);
}

TEST(BigHint, TheEventLoopRunsWhileTheSearchWorks) {
    TFixture f;
    f.GeneratedLevel(35, 3501, 3);
    // A search that ends only when the event loop has run a while: no race with the clock.
    std::atomic<bool> release{false};
    f.Flow.Searcher.BigSearch = [&](const TBoard& board, const TBigSearchBudget& budget) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SolveBig(board, budget);
    };
    int ticks = 0;
    bool busyDuringTicks = true;
    const auto position = f.Board.Squares();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        busyDuringTicks = busyDuringTicks && f.Flow.Busy;
        // Commands and moves arriving meanwhile are ignored.
        if (++ticks == 1) {
            f.Flow.ResetLevel();
            f.Flow.BoardMove(f.Board.LegalMoves()[0]);
        }
        if (ticks == 5)
            release = true;
    });
    timer.start(1);
    f.View.OnAnimate = [&] { timer.stop(); };
    f.Hint();
    timer.stop();
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(busyDuringTicks);
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(BigHint, AStopDuringTheSearchCancelsItAndShowsNothing) {
    TFixture f;
    f.GeneratedLevel(35, 3501, 3);
    const auto position = f.Board.Squares();
    // A search that would run for a minute unless cancelled.
    std::atomic<bool> cancelled{false};
    f.Flow.Searcher.BigSearch = [&](const TBoard&, const TBigSearchBudget& budget) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (budget.Cancel && *budget.Cancel) {
                cancelled = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return TBigSearchResult{};
    };
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] { f.Flow.StopHint(); });
    stop.start(1);
    f.Hint();
    // The hint is over at once; the search thread sees the cancel at its next look.
    ASSERT_TRUE(test::RunUntil([&] { return f.Flow.Searcher.Idle(); }, "the search's end"));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));  // the hourglass goes with it
    EXPECT_TRUE(f.View.Texts().empty());
    EXPECT_TRUE(f.View.Animated.empty());
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.State.CurrentPlayer->Points, -40);
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(BigHint, AStartWithoutItsSolutionIsSearched) {
    TFixture f;
    f.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 20'000'000};
    f.Board.Generate(22, 2201);
    f.Puzzle().Moves = TMoveArray();  // lost to a damaged record
    f.Flow.StartPlay();
    const TBoard start = f.Board;
    ASSERT_EQ(start.BallCount(), 22);
    f.Hint();
    EXPECT_TRUE(f.View.Texts().empty());
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(f.View.Animated.size(), 21u);
    ExpectSolves(start, f.View.Animated);
    EXPECT_EQ(f.Board.Squares(), start.Squares());

    // With the budget spent there is nothing to show, and the box says so.
    TFixture g;
    g.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};
    g.Board.Generate(22, 2201);
    g.Puzzle().Moves = TMoveArray();
    g.Flow.StartPlay();
    g.Hint();
    ASSERT_EQ(g.View.Texts().size(), 1u);
    EXPECT_EQ(g.View.Texts()[0], " Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.");
    EXPECT_TRUE(g.View.Animated.empty());
    EXPECT_EQ(g.Board.Squares(), start.Squares());
    EXPECT_FALSE(g.Flow.Busy);

    // Away from the start no stored solution can stand in either: the box says so, and no
    // search of the whole position runs on the window's thread.
    TFixture h;
    h.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};
    h.Board.Generate(22, 2201);
    h.Puzzle().Moves = TMoveArray();
    h.Flow.StartPlay();
    h.Flow.BoardMove(h.Board.LegalMoves()[0]);
    const auto moved = h.Board.Squares();
    h.Hint();
    ASSERT_EQ(h.View.Texts().size(), 1u);
    EXPECT_EQ(h.View.Texts()[0], " Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.");
    EXPECT_TRUE(h.View.Animated.empty());
    EXPECT_EQ(h.Board.Squares(), moved);
    EXPECT_FALSE(h.Flow.Busy);
}
