// SPDX-License-Identifier: GPL-3.0-or-later
// The search for positions too big for the exact first-solution search: any solution, or a
// proof that there is none, or "unknown" when its budget runs out.
#pragma once

#include "Board.h"
#include "DeadSets.h"
#include "Solver.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pegu {

// How one of the searches spends its moves: depth first only, or about half on beam searches
// (two thirds with MostlyBeams), whose positions keep at most BeamSpread children of one position
// each (0: any number).
struct TBigSearchPlan {
    bool Beams = true;
    int BeamSpread = 0;
    bool MostlyBeams = false;
    // Moves before the first beam, a few milliseconds' worth: a quick answer comes by then.
    std::uint64_t FirstBeamAfter = 65536;
    friend bool operator==(const TBigSearchPlan&, const TBigSearchPlan&) = default;
};

struct TBigSearchBudget {
    std::uint64_t Positions = 0;            // moves made; 0 for no limit
    std::chrono::milliseconds Time{0};      // from the start of the search; 0 for no limit
    const std::atomic<bool>* Cancel = nullptr;  // set by another thread to stop the search
    std::size_t TableBytes = ballset::DefaultDeadTableBytes;
    // Searches at once, sharing the table, each in its own order; the first answer counts.
    // With one the search is repeatable: the same position gives the same answer. The move
    // limit holds for each of them.
    int Threads = 1;
    // Every search this way instead of BigSearchPlan's, to try one way on its own.
    std::optional<TBigSearchPlan> Plan = std::nullopt;
};

inline constexpr int MaxBigThreads = 4;

// As many searches as the machine has cores, at most two: on two cores a proof shares its work
// through the table and a solution comes from whichever order finds one first.
int DefaultBigThreads();

// The plan of search `thread` of `threads` for a position of `balls` balls. A single search
// beams, and so does the first of several (every even one); the others search depth first only.
// From 30 balls on, where a proof within a hint's time is out of reach, every search spends most
// of its moves on beams, the others in beams that keep few children of each position: the two
// kinds of beam find different solutions.
TBigSearchPlan BigSearchPlan(int balls, int threads, int thread);

enum class TBigOutcome { Solved, Unsolvable, Unknown };

struct TBigSearchResult {
    TBigOutcome Outcome = TBigOutcome::Unknown;
    TMoveArray Moves;  // when Solved: BallCount - 1 moves from the given position to one ball
    TSolveStats Stats;
    std::uint64_t LpCalls = 0;   // linear programs solved for pagoda weights
    std::uint64_t LpProofs = 0;  // of them, those whose weights proved their position dead
};

// Searches the board's position; the board itself is not changed, so a copy may be searched on
// another thread. Runs budget.Threads - 1 threads of its own beside the caller's. Never calls a
// solvable position unsolvable: every position it skips is proven dead (position classes, squares
// the balls can reach, pagoda weights, or searched in full).
TBigSearchResult SolveBig(const TBoard& board, const TBigSearchBudget& budget = {});

}  // namespace pegu
