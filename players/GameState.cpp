// SPDX-License-Identifier: GPL-3.0-or-later
// The players and tables the whole program shares, owned by the main window.
#include "GameState.h"

namespace pegu {

TPlayer* TGameState::EnsureCurrentPlayer() {
    if (!CurrentPlayer)
        CurrentPlayer = PlayerList.Add(std::make_unique<TPlayer>());
    if (!CurrentPlayer)
        CurrentPlayer = PlayerList.Players(0);
    return CurrentPlayer;
}

}  // namespace pegu
