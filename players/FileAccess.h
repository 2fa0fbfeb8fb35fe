// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded, non-blocking reads and checked, all-or-nothing writes of small files.
#pragma once

#include <QByteArray>
#include <QString>

namespace pegu {

// The system's reason for an error number, in German.
QString SystemErrorText(int error);

enum class TReadResult { Ok, Missing, Failed };

// Reads the whole file when it is a regular file of at most maxBytes. Anything else (a
// folder, a pipe, a device) fails at once without being opened for long, so a FIFO cannot
// block and a device cannot flood memory. A missing file is Missing, not a failure.
TReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error);

// Replaces the file at path (or the file a link at path points to) by exactly data: writes
// a new file beside it, checks every write, flushes it to the disk and only then renames it
// over the old one. On any failure the old file is left as it was, the new one is removed
// and error holds the reason. Missing folders are created.
bool ReplaceFile(const QString& path, const QByteArray& data, QString& error);

// Renames whatever stands at from (file, link, FIFO, folder) to a name that must not exist
// yet; never copies and never replaces.
bool RenameNoReplace(const QString& from, const QString& to, QString& error);

// Writes data into a file that must not exist yet (a backup never replaces another).
// On failure nothing is left behind at path.
bool WriteNewFile(const QString& path, const QByteArray& data, QString& error);

}  // namespace pegu
