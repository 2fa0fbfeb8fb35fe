// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the five best results, best first, one entry per name.
#pragma once

#include "Players.h"

namespace pegu {

class THighScores {
public:
    THighScores() { Entries.SetSorted(false); }

    std::int32_t Capacity = 5;
    TPlayerList Entries;  // rank order; each entry a copy of a player's result

    int Count() const { return Entries.Count(); }
    QString Name(int i) const { return Entries.Players(i)->Name; }
    std::int32_t Level(int i) const { return Entries.Players(i)->Level; }
    std::int32_t Points(int i) const { return Entries.Players(i)->Points; }

    // Offers the player's name, level and points; the player itself is not kept.
    void AddEntry(const TPlayer& player);
    void Clear() { Entries.Clear(); }

    // Count byte and records, taken exactly as they stand: neither sorted nor shortened.
    // Entries read completely before a read error stay.
    void LoadFromStream(std::istream& in);
    void SaveToStream(std::ostream& out) const;
};

}  // namespace pegu
