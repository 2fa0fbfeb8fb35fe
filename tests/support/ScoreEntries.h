// SPDX-License-Identifier: GPL-3.0-or-later
// A player as a high-score table takes one: name, level reached and points. Header only; needs
// pegu_players.
#pragma once

#include "Players.h"

#include <QString>

namespace pegu::test {

inline TPlayer Result(const QString& name, int level, int points) {
    TPlayer player(name);
    player.Level = level;
    player.Points = points;
    return player;
}

}  // namespace pegu::test
