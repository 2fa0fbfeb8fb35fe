// SPDX-License-Identifier: GPL-3.0-or-later
// The plain depth-first search: every sequence of legal moves in the fixed order.
#include "Solver.h"

#include <vector>

namespace pegu {

namespace {

// Searches depth first on one board: Step makes a move, recurses, and undoes it when the branch
// fails, so path always mirrors the moves made. On success nothing is undone, and SolvePlain
// copies path into the result.
struct TPlainSearch {
    TBoard board;
    std::uint64_t limit;
    const TSolveStop& stop;
    TSolveStats stats;
    std::vector<TMove> path;

    bool Step() {
        const TMoveArray moves = board.LegalMoves();
        for (const TMove& move : moves) {
            // Tested before the move is made: with a limit of 100, the 101st move is refused.
            if ((limit != 0 && stats.Positions >= limit)
                || (stop && stats.Positions % SolveCheckInterval == 0 && stop())) {
                stats.Aborted = true;
                return false;
            }
            path.push_back(move);
            board.MakeMove(move);
            ++stats.Positions;
            if (board.BallCount() == 1 || Step())
                return true;
            board.UndoMove(move);
            path.pop_back();
            // Checked after the undo, so an aborted search also unwinds board and path.
            if (stats.Aborted)
                return false;
        }
        return false;
    }
};

}  // namespace

TSolveResult SolvePlain(const TBoard& board, std::uint64_t positionLimit, const TSolveStop& stop) {
    TPlainSearch search{board, positionLimit, stop, {}, {}};
    TSolveResult result;
    // One ball or none counts as unsolved, without a search.
    result.Solved = board.BallCount() > 1 && search.Step();
    if (result.Solved)
        for (const TMove& move : search.path)
            result.Moves.Append(move);
    result.Stats = search.stats;
    return result;
}

}  // namespace pegu
