// SPDX-License-Identifier: GPL-3.0-or-later
// The player file: where it lives, reading it at start and writing it at the end.
#pragma once

#include "GameState.h"

#include <QByteArray>
#include <QString>

namespace pegu {

// The largest player file read: far above the largest valid one (255 players with 35-ball
// levels, about 130 KB), far below what would strain memory.
inline constexpr qint64 MaxPlayerFileBytes = 4 * 1024 * 1024;

// "<program name>.HSC" in the executable's folder when that folder is writable,
// otherwise in the user's application data folder.
QString PlayerFilePath(const QString& exeDir, const QString& programName);

// Where the player file is read from and written to. A file beside the program is read
// even when that folder is read-only; saves then go to the data folder. When both places
// hold a file, the newer one is read. Elsewhere is the data folder's file when saves
// normally go beside the program: where they go while that file must not be replaced.
struct TPlayerFilePlace {
    QString Load;
    QString Save;
    QString Elsewhere;
};
TPlayerFilePlace LocatePlayerFile(const QString& exeDir, const QString& programName);

// The whole file as bytes. Parsing adds to the state's lists and throws
// EStreamReadError on damage, leaving what was read so far in place.
void ParsePlayerData(TGameState& state, const QByteArray& data);
// Throws EStreamWriteError when the state holds what the file cannot (see IsStorableName).
QByteArray SerializePlayerData(const TGameState& state);
// The state read from data writes data back byte for byte; false too when it cannot be written.
bool WritesBackTheSame(const TGameState& state, const QByteArray& data);

struct TPlayerFileLoad {
    bool Failed = false;   // show "Fehler beim Laden... Bitte prüfen!"
    QString Reason;        // why, for a log or a detail line
    QString BackupPath;    // where the unreadable or repaired file was kept; empty if it could not be
    bool Moved = false;    // the unreadable file itself went to BackupPath (else a copy did)
    // Read, but not byte for byte as it would be written back (bytes after the last record,
    // a dropped duplicate, an emptied solution): the original was copied to BackupPath.
    bool Repaired = false;
    QString BackupError;   // why the copy of a repaired or unreadable file could not be made
    QByteArray Data;       // the bytes read, as they were on disk
};

// Empties the state, then reads the file at path into PlayerList, CurrentPlayer and
// HighScores. A missing file is a fresh start, not a failure. Only a regular file of at
// most MaxPlayerFileBytes is read; anything else fails at once, without blocking. On failure the players
// read so far are dropped and none is current, the high-score entries read completely
// stay, and the file is renamed to a backup beside it so that saving cannot destroy it.
TPlayerFileLoad LoadPlayerFile(TGameState& state, const QString& path);

// Writes a new file and replaces the old one only once it is complete.
// Returns false with the reason in *error when the file could not be written;
// the file as it was before then stays in place.
bool SavePlayerFile(const TGameState& state, const QString& path, QString* error = nullptr);

// The bytes of a player file put at path as the game puts them: through a link to its
// target (a regular file, or none yet); something else standing there (a device, a FIFO, a
// link to one) is kept aside under a backup name and a plain file takes its place. Missing
// folders are made, except at the end of a link.
bool WritePlayerFile(const QString& path, const QByteArray& data, QString& error);

// The backup name for a damaged file: "<path>.bak", or "<path>.bak2", ... when taken.
QString BackupPathFor(const QString& path);

}  // namespace pegu
