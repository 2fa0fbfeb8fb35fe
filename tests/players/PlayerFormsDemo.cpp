// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the player or the high-score dialog with a few players: playerforms_demo players|scores
#include "GameState.h"
#include "PlayersForm.h"
#include "ScoresForm.h"

#include <QApplication>
#include <cstdio>

// Fills a game state with six listed players and their high-score entries, makes Bert current and
// opens one dialog on it. Only the argument "scores" opens the high scores; anything else, or
// none, opens the player dialog, whose outcome and current player are then printed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace pegu;
    TGameState state;
    const struct {
        const char* name;
        int level, points;
    } players[] = {{"Anna", 12, 18250}, {"Bert", 7, 4310},   {"Jörg", 3, -120},
                   {"Lena", 21, 64020}, {"Unbekannt", 1, 0}, {"Zoe", 5, 1999}};
    for (const auto& p : players) {
        TPlayer* added = state.PlayerList.Add(std::make_unique<TPlayer>(QString::fromUtf8(p.name)));
        added->Level = p.level;
        added->Points = p.points;
        // Level and points are set first, as the entry is made from the player as it stands here.
        state.HighScores.AddEntry(*added);
    }
    // This one is in the high scores but not in the player list.
    state.HighScores.AddEntry(TPlayer(QStringLiteral("Maximilian Mustermann")));
    state.CurrentPlayer = state.PlayerList.Find(QStringLiteral("Bert"));

    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("players");
    if (what == QLatin1String("scores")) {
        ShowScoresDialog(state, nullptr);
    } else {
        const bool ok = ShowPlayersDialog(state, nullptr);
        std::printf("%s: %s\n", ok ? "OK" : "cancelled", qPrintable(state.CurrentPlayer->Name));
    }
    return 0;
}
