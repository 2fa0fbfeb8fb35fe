// SPDX-License-Identifier: GPL-3.0-or-later
// The exact search: the first solution in the game's move order, and the plain reference search
// it is measured and checked against. Both return their answer; the board is never changed.
#pragma once

#include "Board.h"
#include "DeadSets.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pegu {

// What one search did. Positions counts every move made while searching.
struct TSolveStats {
    std::uint64_t Positions = 0;
    std::uint64_t DeadHits = 0;   // positions skipped because they were already known to be dead
    std::uint64_t DeadProofs = 0; // positions skipped because a quick proof showed them dead
    bool Aborted = false;         // the search ran out of its position budget or was stopped
};

// The answer of an exact search: a solution of BallCount - 1 moves from the position, or none
// (a position that cannot be cleared, or a search that stopped before it knew: Stats.Aborted).
struct TSolveResult {
    bool Solved = false;
    TMoveArray Moves;
    TSolveStats Stats;
};

// Asked every SolveCheckInterval moves of a search; true stops it as a position limit does.
using TSolveStop = std::function<bool()>;
inline constexpr std::uint64_t SolveCheckInterval = 1024;

// The first solution of the plain depth-first search, found by skipping only positions proven
// unsolvable: the cheap proofs every search tries, and the table of positions already searched
// in full without success. When the table is full, older entries give way; that costs time,
// never correctness. positionLimit > 0 gives up after that many moves, like SolvePlain's (for
// measurements); so does a stop that answers true.
TSolveResult SolveFast(const TBoard& board, std::size_t deadTableBytes = ballset::DefaultDeadTableBytes,
                       std::uint64_t positionLimit = 0, const TSolveStop& stop = {});

// The plain depth-first search over LegalMoves, MakeMove and UndoMove, kept as the reference the
// fast search is measured and checked against. positionLimit > 0 stops it after that many moves
// with Aborted set and nothing solved.
TSolveResult SolvePlain(const TBoard& board, std::uint64_t positionLimit = 0, const TSolveStop& stop = {});

}  // namespace pegu
