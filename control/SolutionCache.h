// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's solutions kept by the position they start from: a second hint on a position already
// solved shows the same moves without a search, however the player came back to it.
#pragma once

#include "Board.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

namespace pegu {

class TSolutionCache {
public:
    // The moves kept for this position, if any.
    std::optional<TMoveArray> Find(const TBoard& position) const;
    // Keeps a solution of this position; the oldest of the kept ones gives way beyond Capacity.
    void Keep(const TBoard& position, const TMoveArray& moves);

    static constexpr std::size_t Capacity = 32;

private:
    // Every square of the playing area with its state: the moves carry the colours of the balls
    // they were found with, so the colours belong to the key.
    using TKey = std::array<TSquareState, 121>;
    static TKey KeyOf(const TBoard& position);

    struct TEntry {
        TKey Key;
        TMoveArray Moves;
    };
    std::deque<TEntry> entries_;
};

}  // namespace pegu
