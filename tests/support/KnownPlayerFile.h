// SPDX-License-Identifier: GPL-3.0-or-later
// A player file with one player on a level of a fixed seed, for tests of the real program that
// must know where the balls are. Header only; needs pegu_players.
#pragma once

#include "Board.h"
#include "GameState.h"
#include "PlayerFile.h"
#include "Players.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pegu::test {

// Writes the file and returns the level's solution; an empty one when it could not be written
// (the test has failed then).
inline TMoveArray WriteKnownPlayerFile(const QString& path, const QString& name = QStringLiteral("Tester"),
                                       int level = 1, int balls = 9, std::uint32_t seed = 20261213) {
    TGameState state;
    auto player = std::make_unique<TPlayer>(name);
    player->Level = level;
    TBoard board;
    board.SetPuzzle(player->Puzzle);
    board.Generate(balls, seed);
    state.CurrentPlayer = state.PlayerList.Add(std::move(player));
    QString error;
    if (!SavePlayerFile(state, path, &error)) {
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return state.CurrentPlayer->Puzzle.Moves;
}

// The current player of a player file as "name level points high-scores".
inline std::string SavedPlayer(const QString& path) {
    TGameState state;
    if (LoadPlayerFile(state, path).Failed || !state.CurrentPlayer)
        return "unreadable";
    const TPlayer& p = *state.CurrentPlayer;
    return p.Name.toStdString() + ' ' + std::to_string(p.Level) + ' ' + std::to_string(p.Points) + ' ' +
           std::to_string(state.HighScores.Count());
}

}  // namespace pegu::test
