// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's search off the window's thread: the exact search up to 15 balls, the search for big
// positions above, and the answer as a signal on the thread that asked.
#pragma once

#include "BigSolver.h"
#include "Board.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace pegu {

enum class TSearchOutcome { Solved, Unsolvable, Unknown };

struct TSearchAnswer {
    TSearchOutcome Outcome = TSearchOutcome::Unknown;
    TMoveArray Moves;  // when Solved: from the position searched down to one ball
};

class THintSearcher : public QObject {
    Q_OBJECT

public:
    using TBigSearch = std::function<TBigSearchResult(const TBoard&, const TBigSearchBudget&)>;

    explicit THintSearcher(QObject* parent = nullptr);
    // Cancels what runs and waits for it: no answer comes after.
    ~THintSearcher() override;

    // Searches a copy of the position on a thread of its own. A search under way is cancelled
    // first: only the last one asked for answers. Needs an event loop for the answer.
    void Start(const TBoard& position);
    // The search under way stops and never answers.
    void Cancel();
    bool Running() const { return running_; }
    // No search thread is at work any more, a cancelled one included.
    bool Idle() const;

    // Above 15 balls the search has this budget, on up to two cores; out of it, it answers
    // Unknown. The exact search below always answers.
    TBigSearchBudget BigBudget{.Time = std::chrono::milliseconds(2000), .Threads = DefaultBigThreads()};
    // The search for big positions; tests put a controlled one in its place.
    TBigSearch BigSearch = &SolveBig;

signals:
    void Answered(const pegu::TSearchAnswer& answer);

private:
    struct TWorker {
        std::atomic<bool> Cancel{false};
        std::atomic<bool> Done{false};
        std::thread Thread;
    };
    // Workers that have ended are joined; a cancelled one still running is kept until it ends.
    void JoinEnded();

    std::vector<std::unique_ptr<TWorker>> workers_;
    std::uint64_t request_ = 0;
    bool running_ = false;
};

}  // namespace pegu
