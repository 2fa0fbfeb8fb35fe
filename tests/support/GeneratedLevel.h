// SPDX-License-Identifier: GPL-3.0-or-later
// A level as the generator makes it for a number of balls and a seed: the same everywhere.
#pragma once

#include "Board.h"

#include <cstdint>

namespace pegu::test {

// The puzzle and a board on it at the level's start. Not copied: the board refers to the puzzle.
struct TGeneratedLevel {
    TPuzzle Puzzle;
    TBoard Board;

    TGeneratedLevel(int balls, std::uint32_t seed) {
        Board.SetPuzzle(Puzzle);
        Board.Generate(balls, seed);
    }
    TGeneratedLevel(const TGeneratedLevel&) = delete;
    TGeneratedLevel& operator=(const TGeneratedLevel&) = delete;
};

}  // namespace pegu::test
