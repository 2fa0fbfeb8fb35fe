// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc: shows a player file as text, or writes it again as the game would.
#include "HscCommand.h"

#include "FileAccess.h"
#include "GameState.h"
#include "PlayerFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace pegu {

namespace {

const char* const HscHelp =
    "Usage: pegu-tool hsc FILE\n"
    "       pegu-tool hsc --rewrite IN OUT\n"
    "Show a player file as text: 'current C', 'players N', a 'player' line for each player,\n"
    "'highscores M' and an 'entry' line for each entry (names in UTF-8). With --rewrite,\n"
    "read IN and write it to OUT as the game would.\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on bad usage.\n";

// Reads the whole file into state; false with the reason on err.
bool ReadPlayerFile(const std::string& path, TGameState& state, QByteArray& data, std::ostream& err) {
    // The game's own bounded read: a FIFO or a device fails at once instead of blocking.
    QString why;
    if (ReadRegularFile(QString::fromStdString(path), MaxPlayerFileBytes, data, why) != TReadResult::Ok) {
        if (why.isEmpty())
            why = SystemErrorText(ENOENT);
        err << "pegu-tool: cannot open " << path << ": " << why.toStdString() << '\n';
        return false;
    }
    try {
        ParsePlayerData(state, data);
    } catch (const std::exception& e) {
        err << "pegu-tool: cannot read " << path << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

std::string Quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

}  // namespace

int RunHscCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            out << HscHelp;
            return 0;
        }

    TGameState state;
    QByteArray data;
    if (args.size() == 3 && args[0] == "--rewrite") {
        if (!ReadPlayerFile(args[1], state, data, err))
            return ToolFileError;
        // A mistyped folder is an error, not a folder to be made.
        const QFileInfo folder(QFileInfo(QString::fromStdString(args[2])).absolutePath());
        if (!folder.isDir()) {
            err << "pegu-tool: cannot write " << args[2] << ": "
                << std::strerror(folder.exists() ? ENOTDIR : ENOENT) << '\n';
            return ToolFileError;
        }
        QString error;
        if (!SavePlayerFile(state, QString::fromStdString(args[2]), &error)) {
            err << "pegu-tool: cannot write " << args[2] << ": " << error.toStdString() << '\n';
            return ToolFileError;
        }
        return 0;
    }
    if (args.size() != 1 || args[0].starts_with("-")) {
        err << "pegu-tool: hsc needs FILE or --rewrite IN OUT (see 'pegu-tool hsc --help')\n";
        return 2;
    }
    if (!ReadPlayerFile(args[0], state, data, err))
        return ToolFileError;

    out << "current " << static_cast<int>(static_cast<unsigned char>(data.at(0))) << '\n';
    out << "players " << state.PlayerList.Count() << '\n';
    for (int i = 0; i < state.PlayerList.Count(); ++i) {
        const TPlayer& p = *state.PlayerList.Players(i);
        out << "player " << i << " name=" << Quoted(p.Name) << " level=" << p.Level
            << " points=" << p.Points << " balls=" << p.Puzzle.BallCount()
            << " holes=" << p.Puzzle.Count(StateHole) << " moves=" << p.Puzzle.Moves.Length() << '\n';
    }
    out << "highscores " << state.HighScores.Count() << '\n';
    for (int i = 0; i < state.HighScores.Count(); ++i)
        out << "entry " << i << " name=" << Quoted(state.HighScores.Name(i))
            << " level=" << state.HighScores.Level(i) << " points=" << state.HighScores.Points(i) << '\n';
    return 0;
}

}  // namespace pegu
