// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's solutions kept by the position they start from.
#include "SolutionCache.h"

#include <algorithm>

namespace pegu {

// Remembers solutions in a short queue with the oldest in front. Find and Keep both compare keys
// from KeyOf, which lays rows and columns 1 to 11 out as indices 0 to 120: row 2, column 1 goes to
// 11.
TSolutionCache::TKey TSolutionCache::KeyOf(const TBoard& position) {
    TKey key{};
    for (int row = 1; row <= 11; ++row)
        for (int col = 1; col <= 11; ++col)
            key[static_cast<std::size_t>((row - 1) * 11 + (col - 1))] = position.GetSquare(SquareIndexOf(row, col)).State;
    return key;
}

std::optional<TMoveArray> TSolutionCache::Find(const TBoard& position) const {
    const TKey key = KeyOf(position);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.Key == key; });
    if (found == entries_.end())
        return std::nullopt;
    return found->Moves;
}

void TSolutionCache::Keep(const TBoard& position, const TMoveArray& moves) {
    const TKey key = KeyOf(position);
    // A position kept again goes to the back with its new moves, so keys stay unique.
    std::erase_if(entries_, [&](const TEntry& e) { return e.Key == key; });
    entries_.push_back({key, moves});
    if (entries_.size() > Capacity)
        entries_.pop_front();
}

}  // namespace pegu
