// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeneratedLevel.h"
#include "RandomPositions.h"

namespace pegu::test {

TBoard PlayedDown(std::mt19937& rng, int levelBalls, int maxBalls) {
    test::TGeneratedLevel level(levelBalls, static_cast<std::uint32_t>(rng()));
    TBoard& board = level.Board;
    while (board.BallCount() > maxBalls) {
        const TMoveArray moves = board.LegalMoves();
        if (moves.empty())
            break;
        // The empty check above also keeps this modulus from being zero.
        board.MakeMove(moves[rng() % moves.Length()]);
    }
    // The board still points at the puzzle inside `level`, which is destroyed on return, so the
    // pointer is cleared before the board is copied out.
    board.Puzzle = nullptr;
    return board;
}

TBoard Scattered(std::mt19937& rng, int maxBalls) {
    TBoard board;
    const int side = 4 + static_cast<int>(rng() % 5);
    // Keeps the area on the 11 x 11 board: a side of 8 gives a top of 1 to 4, so the last row is
    // at most 11.
    const int top = 1 + static_cast<int>(rng() % (12 - side));
    const int left = 1 + static_cast<int>(rng() % (12 - side));
    // Needs maxBalls of at least 2, or the modulus is zero.
    const int wanted = 2 + static_cast<int>(rng() % (maxBalls - 1));
    for (int r = top; r < top + side; ++r)
        for (int c = left; c < left + side; ++c)
            if (rng() % 4 != 0)
                board.SetSquare(SquareIndexOf(r, c), StateHole);
    // The cap ends the loop even when the area has fewer holes than balls wanted.
    for (int tries = 0; tries < 200 && board.BallCount() < wanted; ++tries) {
        const TSquareIndex i = SquareIndexOf(top + rng() % side, left + rng() % side);
        if (board.IsHole(i))
            board.SetSquare(i, TSquareState(2 + rng() % 5));
    }
    return board;
}

}  // namespace pegu::test
