// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's search off the window's thread.
#include "HintSearcher.h"

#include "HintPolicy.h"
#include "Solver.h"

#include <algorithm>

namespace pegu {

namespace {

// Runs on the worker: the search the hint takes for this many balls. A failure (out of memory)
// counts as a search that did not finish.
TSearchAnswer Search(const TBoard& position, const THintSearcher::TBigSearch& big, TBigSearchBudget budget,
                     const std::atomic<bool>& cancel) {
    TSearchAnswer answer;
    try {
        if (HintSearchFor(position.BallCount()) == THintSearch::Big) {
            // The budget is this call's own copy, so pointing it at the worker's flag leaves
            // BigBudget as it was.
            budget.Cancel = &cancel;
            const TBigSearchResult found = big(position, budget);
            answer.Outcome = found.Outcome == TBigOutcome::Solved       ? TSearchOutcome::Solved
                             : found.Outcome == TBigOutcome::Unsolvable ? TSearchOutcome::Unsolvable
                                                                        : TSearchOutcome::Unknown;
            answer.Moves = found.Moves;
        } else {
            const TSolveResult found = SolveFast(position, ballset::DefaultDeadTableBytes, 0,
                                                 [&cancel] { return cancel.load(std::memory_order_relaxed); });
            // Without a solution, only a search that ran to its end proves there is none; an
            // aborted one, as after a cancel, must stay Unknown.
            answer.Outcome = found.Solved            ? TSearchOutcome::Solved
                             : found.Stats.Aborted ? TSearchOutcome::Unknown
                                                   : TSearchOutcome::Unsolvable;
            answer.Moves = found.Moves;
        }
    } catch (...) {
        // A fresh answer drops an outcome already set, such as Solved whose moves failed to copy.
        // An exception leaving the thread's function would end the program.
        answer = TSearchAnswer{};
    }
    return answer;
}

}  // namespace

THintSearcher::THintSearcher(QObject* parent) : QObject(parent) {}

THintSearcher::~THintSearcher() {
    // All flags are set before the first join, so the searches wind down side by side.
    for (const auto& worker : workers_)
        worker->Cancel = true;
    for (const auto& worker : workers_)
        worker->Thread.join();
}

void THintSearcher::Start(const TBoard& position) {
    Cancel();
    JoinEnded();
    // If request 1 has queued its answer when request 2 starts, running_ is true again; only the
    // number tells the late answer apart.
    const std::uint64_t request = ++request_;
    running_ = true;
    auto worker = std::make_unique<TWorker>();
    TWorker* w = worker.get();
    // The worker lives on the heap, so `w` stays valid when the vector grows. The search and
    // budget are copied here, on the caller's thread.
    w->Thread = std::thread([this, w, request, position, big = BigSearch, budget = BigBudget] {
        const TSearchAnswer answer = Search(position, big, budget, w->Cancel);
        // Handed to the thread that asked; an answer to a request since replaced or cancelled
        // is dropped there.
        if (!w->Cancel)
            QMetaObject::invokeMethod(this, [this, request, answer] {
                if (request != request_ || !running_)
                    return;
                // Cleared before the signal, so that a slot may call Start without its new search
                // being marked as over.
                running_ = false;
                emit Answered(answer);
            }, Qt::QueuedConnection);
        w->Done = true;
    });
    workers_.push_back(std::move(worker));
}

void THintSearcher::Cancel() {
    // This also silences an answer already queued, which the workers' flags can no longer hold
    // back.
    running_ = false;
    for (const auto& worker : workers_)
        worker->Cancel = true;
}

bool THintSearcher::Idle() const {
    return std::all_of(workers_.begin(), workers_.end(), [](const auto& worker) { return worker->Done.load(); });
}

void THintSearcher::JoinEnded() {
    std::erase_if(workers_, [](const std::unique_ptr<TWorker>& worker) {
        if (!worker->Done)
            return false;
        // Joined before it is erased: destroying a thread still joinable would end the program.
        worker->Thread.join();
        return true;
    });
}

}  // namespace pegu
