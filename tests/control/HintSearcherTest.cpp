// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's search off the window's thread: its answer comes as a signal through the event loop,
// only for the last search asked for, never after a cancel; a searcher that goes stops its search.
#include "BoardPicture.h"
#include "GeneratedLevel.h"
#include "HintSearcher.h"
#include "RunUntil.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>
#include <vector>

using namespace pegu;

namespace {

// Collects the answers; Wait runs the event loop until `count` have come (or a generous deadline).
struct TAnswers {
    std::vector<TSearchAnswer> Got;

    explicit TAnswers(THintSearcher& searcher) {
        QObject::connect(&searcher, &THintSearcher::Answered, [this](const TSearchAnswer& a) { Got.push_back(a); });
    }
    bool Wait(std::size_t count) {
        return test::RunUntil([&] { return Got.size() >= count; }, "the answer");
    }
    // Until every search thread has ended, and then what they handed to the event loop.
    void Settle(const THintSearcher& searcher) {
        test::RunUntil([&] { return searcher.Idle(); }, "the search's end");
        QCoreApplication::processEvents();
    }
};

// A big search that runs until it is cancelled, then says so.
THintSearcher::TBigSearch UntilCancelled(std::atomic<int>& cancelled) {
    return [&cancelled](const TBoard&, const TBigSearchBudget& budget) {
        while (!budget.Cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++cancelled;
        return TBigSearchResult{};
    };
}

}  // namespace

TEST(HintSearcher, AnswersThroughTheEventLoopWithTheSearchOfItsSize) {
    THintSearcher searcher;
    TAnswers answers(searcher);
    const TBoard two = test::BoardFromPicture(R"(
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
    searcher.Start(two);
    // Not before the event loop runs: the caller goes on at once.
    EXPECT_TRUE(answers.Got.empty());
    EXPECT_TRUE(searcher.Running());
    ASSERT_TRUE(answers.Wait(1));
    EXPECT_FALSE(searcher.Running());
    EXPECT_EQ(answers.Got[0].Outcome, TSearchOutcome::Solved);
    ASSERT_EQ(answers.Got[0].Moves.Length(), 1u);
    EXPECT_EQ(answers.Got[0].Moves[0].From.Index, SquareIndexOf(5, 5));

    // Above 15 balls the big search answers, within its budget.
    int bigSearches = 0;
    searcher.BigSearch = [&](const TBoard& board, const TBigSearchBudget& budget) {
        ++bigSearches;
        EXPECT_EQ(budget.Time, searcher.BigBudget.Time);
        EXPECT_NE(budget.Cancel, nullptr);
        return SolveBig(board, budget);
    };
    const test::TGeneratedLevel big(20, 2001);
    searcher.Start(big.Board);
    ASSERT_TRUE(answers.Wait(2));
    EXPECT_EQ(bigSearches, 1);
    EXPECT_EQ(answers.Got[1].Outcome, TSearchOutcome::Solved);
    EXPECT_EQ(answers.Got[1].Moves.Length(), 19u);
}

TEST(HintSearcher, OnlyTheLastSearchAnswersAndACancelledOneNever) {
    THintSearcher searcher;
    TAnswers answers(searcher);
    const test::TGeneratedLevel big(20, 2001);
    const auto answering = [](TBigOutcome outcome) {
        return [outcome](const TBoard&, const TBigSearchBudget&) {
            TBigSearchResult result;
            result.Outcome = outcome;
            return result;
        };
    };
    // Until the search thread has handed its answer over, without running the event loop.
    const auto handedOver = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!searcher.Idle() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(searcher.Idle());
    };

    // An answer on its way when a newer search is asked for is dropped: only the newer answers.
    searcher.BigSearch = answering(TBigOutcome::Unknown);
    searcher.Start(big.Board);
    handedOver();
    searcher.BigSearch = answering(TBigOutcome::Unsolvable);
    searcher.Start(big.Board);
    answers.Settle(searcher);
    ASSERT_EQ(answers.Got.size(), 1u);
    EXPECT_EQ(answers.Got[0].Outcome, TSearchOutcome::Unsolvable);

    // An answer on its way when the search is cancelled is dropped too.
    searcher.Start(big.Board);
    handedOver();
    searcher.Cancel();
    EXPECT_FALSE(searcher.Running());
    answers.Settle(searcher);
    EXPECT_EQ(answers.Got.size(), 1u);

    // Cancelled while it searches: it stops, and no answer comes.
    std::atomic<int> cancelled{0};
    searcher.BigSearch = UntilCancelled(cancelled);
    searcher.Start(big.Board);
    searcher.Cancel();
    answers.Settle(searcher);
    EXPECT_EQ(answers.Got.size(), 1u);
    EXPECT_EQ(cancelled, 1);
}

TEST(HintSearcher, ASearcherThatGoesStopsItsSearch) {
    std::atomic<int> cancelled{0};
    const test::TGeneratedLevel big(20, 2001);
    {
        THintSearcher searcher;
        searcher.BigSearch = UntilCancelled(cancelled);
        searcher.Start(big.Board);
    }
    EXPECT_EQ(cancelled, 1);
}
