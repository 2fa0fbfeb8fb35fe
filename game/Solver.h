// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's two searches: the fast one the game uses and the plain reference.
#pragma once

#include "BaseTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pegu {

// Asked every SolveCheckInterval moves of a search; true stops it as a position limit does.
using TSolveStop = std::function<bool()>;
inline constexpr std::uint64_t SolveCheckInterval = 1024;

// Memory for the table of dead positions; it starts small and grows up to this.
inline constexpr std::size_t DefaultDeadTableBytes = std::size_t(128) << 20;

// The first solution of the plain depth-first search, found by skipping only positions proven
// unsolvable: a table of positions already searched in full without success, keyed by the exact
// set of ball squares. When the table is full, older entries give way; that costs time, never
// correctness. Sets Solved, SolverMoves, Depth and the position as TBoard::Solve describes.
// positionLimit > 0 gives up after that many moves, like SolvePlain's (for measurements);
// so does a stop that answers true.
TSolveStats SolveFast(TBoard& board, std::size_t deadTableBytes = DefaultDeadTableBytes,
                      std::uint64_t positionLimit = 0, const TSolveStop& stop = {});

// The plain depth-first search over LegalMoves, MakeMove and UndoMove, kept as the reference
// the fast search is measured and checked against. positionLimit > 0 stops it after that many
// moves with Aborted set, the position restored and nothing solved.
TSolveStats SolvePlain(TBoard& board, std::uint64_t positionLimit = 0, const TSolveStop& stop = {});

}  // namespace pegu
