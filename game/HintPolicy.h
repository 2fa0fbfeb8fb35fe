// SPDX-License-Identifier: GPL-3.0-or-later
// Which search answers a hint: the exact first-solution search where it is quick, the search for
// big positions above. The game's hint and pegu-tool both ask here.
#pragma once

namespace pegu {

// Up to this many balls the exact search finds the first solution in the game's move order
// within a blink; above, it can take minutes.
inline constexpr int MaxExactSearchBalls = 15;

enum class THintSearch { Exact, Big };

constexpr THintSearch HintSearchFor(int balls) {
    return balls > MaxExactSearchBalls ? THintSearch::Big : THintSearch::Exact;
}

}  // namespace pegu
