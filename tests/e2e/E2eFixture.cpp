// SPDX-License-Identifier: GPL-3.0-or-later
// Writes and reads player files for the end-to-end tests of the real game.
//   e2e_fixture write FILE NAME LEVEL POINTS BALLS SEED   prints the level's solution, a move a line
//   e2e_fixture read FILE                                  prints "name level points balls scores"
#include "BaseTypes.h"
#include "GameState.h"
#include "PlayerFile.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pegu;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 7 && args[0] == QLatin1String("write")) {
        TGameState state;
        auto player = std::make_unique<TPlayer>(args[2]);
        player->Level = args[3].toInt();
        player->Points = args[4].toInt();
        TBoard board;
        board.SetPuzzle(player->Puzzle);
        board.Generate(args[5].toInt(), args[6].toUInt());
        state.CurrentPlayer = state.PlayerList.Add(std::move(player));
        QString error;
        if (!SavePlayerFile(state, args[1], &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        for (const TMove& m : state.CurrentPlayer->Puzzle.Moves)
            std::printf("%d %d %d %d\n", m.From.Row, m.From.Col, m.To.Row, m.To.Col);
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("read")) {
        TGameState state;
        const TPlayerFileLoad load = LoadPlayerFile(state, args[1]);
        if (load.Failed || !state.CurrentPlayer) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
            return 1;
        }
        const TPlayer& p = *state.CurrentPlayer;
        std::printf("%s %d %d %d %d\n", qPrintable(p.Name), p.Level, p.Points, p.Puzzle.BallCount(),
                    state.HighScores.Count());
        return 0;
    }
    std::fprintf(stderr, "usage: e2e_fixture write FILE NAME LEVEL POINTS BALLS SEED | read FILE\n");
    return 2;
}
