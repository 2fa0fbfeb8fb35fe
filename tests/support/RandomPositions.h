// SPDX-License-Identifier: GPL-3.0-or-later
// Random positions for the searches' tests, the same for the same generator state.
#pragma once

#include "Board.h"

#include <random>

namespace pegu::test {

// Random legal moves from a generated level of levelBalls balls down to at most maxBalls balls,
// or until no move is left. The board keeps no puzzle.
TBoard PlayedDown(std::mt19937& rng, int levelBalls, int maxBalls);

// A random shape: level squares and 2 to maxBalls balls scattered over a small area.
TBoard Scattered(std::mt19937& rng, int maxBalls);

}  // namespace pegu::test
