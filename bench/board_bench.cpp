// SPDX-License-Identifier: GPL-3.0-or-later
// The board operations the solver runs in its inner loop.
#include "Board.h"

#include <benchmark/benchmark.h>

using namespace pegu;

namespace {

// Times move listing, make and undo pairs, and the stuck test on one fixed 9 x 9 block of balls
// and holes.
TBoard CrowdedBoard() {
    TBoard board;
    for (int r = 2; r <= 10; ++r)
        for (int c = 2; c <= 10; ++c) {
            // Holes fall where r + c is a multiple of 4, such as (2, 2); (2, 3) gets state 2 + 5 %
            // 5 = 2.
            const bool hole = (r * 7 + c * 3) % 4 == 0;
            board.SetSquare(SquareIndexOf(r, c), hole ? StateHole : TSquareState(2 + (r + c) % 5));
        }
    return board;
}

void BM_LegalMoves(benchmark::State& state) {
    const TBoard board = CrowdedBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.LegalMoves());
}
BENCHMARK(BM_LegalMoves);

void BM_MakeUndo(benchmark::State& state) {
    TBoard board = CrowdedBoard();
    const TMoveArray moves = board.LegalMoves();
    // One iteration runs the whole list; undoing each move restores the position the list was made
    // for.
    for (auto _ : state)
        for (const TMove& move : moves) {
            board.MakeMove(move);
            board.UndoMove(move);
        }
    benchmark::DoNotOptimize(board.BallCount());
}
BENCHMARK(BM_MakeUndo);

void BM_IsStuck(benchmark::State& state) {
    const TBoard board = CrowdedBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.IsStuck());
}
BENCHMARK(BM_IsStuck);

}  // namespace
