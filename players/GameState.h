// SPDX-License-Identifier: GPL-3.0-or-later
// The players and tables the whole program shares, owned by the main window.
#pragma once

#include "Players.h"
#include "Scores.h"

namespace pegu {

struct TGameState {
    TPlayerList PlayerList;
    TPlayer* CurrentPlayer = nullptr;  // one of PlayerList, or none
    THighScores HighScores;            // kept in the player file
    THighScores CurrentScores;         // rebuilt from the players, never stored

    // Start-up needs a current player: when there is none, the default player
    // "Unbekannt" is added (or the one of that name already held is taken).
    // A list too full for another player gives its first player instead.
    TPlayer* EnsureCurrentPlayer();
};

}  // namespace pegu
