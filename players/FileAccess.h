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

// What a write to a path would really replace, its links followed to their end.
struct TWriteTarget {
    enum TKind { Absent, Regular, Other };
    QString File;         // the end of the links: path itself when it is no link
    TKind Kind = Absent;  // what stands at File
    bool Linked = false;  // path is a symbolic link
    QString What;         // for Other, what it is in German ("ein Gerät")
};
TWriteTarget ResolveWriteTarget(const QString& path);

// Creates the folder and its parents.
bool MakeFolders(const QString& folder, QString& error);

enum class TReplace { Any, NewOnly };

// Replaces the regular file at path by exactly data: writes a new file beside it, checks
// every write, flushes it to the disk and only then renames it over the old one. Links are
// not followed (resolve them first): whatever stands at path must be a regular file or
// nothing, and is looked at again just before the rename. With NewOnly nothing may stand
// at path. On any failure the old file is left as it was, the new one is removed and error
// holds the reason. The folder must exist.
bool ReplaceFile(const QString& path, const QByteArray& data, QString& error, TReplace mode = TReplace::Any);

// The name of a new file while it is written: ".<name>.<pid>-<n>.tmp" beside the file.
// Removes those of the file whose process is gone (a kill between writing and renaming),
// and any of this process's id, which it cannot have written yet at start.
void RemoveStaleTemporaries(const QString& path);

// Both paths name the same file (after links).
bool SameFile(const QString& a, const QString& b);

// Renames whatever stands at from (file, link, FIFO, folder) to a name that must not exist
// yet; never copies and never replaces.
bool RenameNoReplace(const QString& from, const QString& to, QString& error);

// Writes data into a file that must not exist yet (a backup never replaces another).
// On failure nothing is left behind at path.
bool WriteNewFile(const QString& path, const QByteArray& data, QString& error);

}  // namespace pegu
