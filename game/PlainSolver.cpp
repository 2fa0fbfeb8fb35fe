// SPDX-License-Identifier: GPL-3.0-or-later
// The plain depth-first search: every sequence of legal moves in the fixed order.
#include "Solver.h"

#include <algorithm>

namespace pegu {

namespace {

struct PlainSearch {
    TBoard& board;
    std::uint64_t limit;
    const TSolveStop& stop;
    TSolveStats stats;

    void Step() {
        const TMoveArray moves = board.LegalMoves();
        for (const TMove& move : moves) {
            if ((limit != 0 && stats.Positions >= limit)
                || (stop && stats.Positions % SolveCheckInterval == 0 && stop())) {
                stats.Aborted = true;
                return;
            }
            board.SolverMoves[board.Depth] = move;
            ++board.Depth;
            board.MakeMove(move);
            ++stats.Positions;
            if (board.BallCount() == 1) {
                board.Solved = true;
                return;
            }
            Step();
            if (board.Solved)
                return;
            board.UndoMove(move);
            --board.Depth;
            if (stats.Aborted)
                return;
        }
    }
};

}  // namespace

TSolveStats SolvePlain(TBoard& board, std::uint64_t positionLimit, const TSolveStop& stop) {
    board.SolverMoves.SetLength(static_cast<std::size_t>(std::max(board.BallCount() - 1, 0)));
    board.Depth = 0;
    board.Solved = false;
    PlainSearch search{board, positionLimit, stop, {}};
    if (board.BallCount() > 1)
        search.Step();
    if (!board.Solved)
        board.SolverMoves.SetLength(0);
    return search.stats;
}

}  // namespace pegu
