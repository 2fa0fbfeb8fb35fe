// SPDX-License-Identifier: GPL-3.0-or-later
// The player file: where it lives, reading it at start and writing it at the end.
#pragma once

#include "GameState.h"

#include <QByteArray>
#include <QString>

namespace pegu {

// "<program name>.HSC" in the executable's folder when that folder is writable,
// otherwise in the user's application data folder.
QString PlayerFilePath(const QString& exeDir, const QString& programName);

// The whole file as bytes. Parsing adds to the state's lists and throws
// EStreamReadError on damage, leaving what was read so far in place.
void ParsePlayerData(TGameState& state, const QByteArray& data);
// Throws EStreamWriteError when the state holds what the file cannot (see IsStorableName).
QByteArray SerializePlayerData(const TGameState& state);

struct TPlayerFileLoad {
    bool Failed = false;   // show "Fehler beim Laden... Bitte prüfen!"
    QString Reason;        // why, for a log or a detail line
    QString BackupPath;    // where the unreadable file was kept; empty if it could not be
};

// Empties the state, then reads the file at path into PlayerList, CurrentPlayer and
// HighScores. A missing file is a fresh start, not a failure. On failure the players
// read so far are dropped and none is current, the high-score entries read completely
// stay, and the file is renamed to a backup beside it so that saving cannot destroy it.
TPlayerFileLoad LoadPlayerFile(TGameState& state, const QString& path);

// Writes a new file and replaces the old one only once it is complete.
// Returns false with the reason in *error when the file could not be written;
// the file as it was before then stays in place.
bool SavePlayerFile(const TGameState& state, const QString& path, QString* error = nullptr);

// The backup name for a damaged file: "<path>.bak", or "<path>.bak2", ... when taken.
QString BackupPathFor(const QString& path);

}  // namespace pegu
