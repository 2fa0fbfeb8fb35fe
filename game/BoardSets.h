// SPDX-License-Identifier: GPL-3.0-or-later
// Between the board and the searches' ball sets: a position taken as sets, and the jumps a
// search found played back on the board as moves.
#pragma once

#include "BallSet.h"
#include "Board.h"

#include <cstdint>

namespace pegu::ballset {

constexpr TSquareIndex IndexOfBit(int bit) { return SquareIndexOf(bit / 11 + 1, bit % 11 + 1); }

// The squares holding a ball, and the squares of the level (holes with or without a ball).
TBallSet BallsOf(const TBoard& board);
TBallSet LevelOf(const TBoard& board);

// The jumps of a search from the position it started at: the bit of the jumping ball and the
// direction of each.
struct TSearchPath {
    int Length = 0;
    std::uint8_t From[PlaySquares]{};
    std::uint8_t Dir[PlaySquares]{};
};

// Plays the path on the board and returns its moves, each recorded with the squares of its
// moment, so that they carry the colours the balls had then.
TMoveArray PlayPath(TBoard& board, const TSearchPath& path);

}  // namespace pegu::ballset
