// SPDX-License-Identifier: GPL-3.0-or-later
// The player file: where it lives, reading it at start and writing it at the end.
#include "PlayerFile.h"

#include "FileAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <sstream>
#include <string>

namespace pegu {

namespace {

// What the player is told about the file, in the user's language.
struct PlayerFileTexts {
    Q_DECLARE_TR_FUNCTIONS(pegu::PlayerFile)
};

bool IsWritableFolder(const QString& folder) {
    // Permission bits do not tell the whole story (ACLs, read-only media): try it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("pegu-probe-XXXXXX")));
    return probe.open();
}

QString FromStd(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QString PlayerFilePath(const QString& exeDir, const QString& programName) {
    const QString fileName = programName + QStringLiteral(".HSC");
    if (!exeDir.isEmpty() && IsWritableFolder(exeDir))
        return QDir(exeDir).filePath(fileName);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(data).filePath(fileName);
}

TPlayerFilePlace LocatePlayerFile(const QString& exeDir, const QString& programName) {
    const QString fileName = programName + QStringLiteral(".HSC");
    TPlayerFilePlace place;
    place.Save = PlayerFilePath(exeDir, programName);
    place.Load = place.Save;
    QStringList candidates{place.Save};
    if (!exeDir.isEmpty())
        candidates << QDir(exeDir).filePath(fileName);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) {
        const QString inData = QDir(data).filePath(fileName);
        candidates << inData;
        if (QFileInfo(inData).absoluteFilePath() != QFileInfo(place.Save).absoluteFilePath())
            place.Elsewhere = inData;
    }
    // The newest regular file wins; the place of saves wins a tie. Something else standing
    // at the place of saves (a folder, a FIFO) is still read there, so that it is kept aside.
    QDateTime newest;
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (!info.isFile())
            continue;
        const QDateTime modified = info.lastModified();
        if (!newest.isValid() || modified > newest) {
            newest = modified;
            place.Load = info.absoluteFilePath();
        }
    }
    return place;
}

void ParsePlayerData(TGameState& state, const QByteArray& data) {
    std::istringstream in(std::string(data.constData(), static_cast<std::size_t>(data.size())),
                          std::ios::binary);
    state.PlayerList.LoadFromStream(in, state.CurrentPlayer);
    state.HighScores.LoadFromStream(in);
}

QByteArray SerializePlayerData(const TGameState& state) {
    std::ostringstream out(std::ios::binary);
    state.PlayerList.SaveToStream(out, state.CurrentPlayer);
    state.HighScores.SaveToStream(out);
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool WritesBackTheSame(const TGameState& state, const QByteArray& data) {
    try {
        return SerializePlayerData(state) == data;
    } catch (const std::exception&) {
        return false;
    }
}

QString BackupPathFor(const QString& path) {
    QString candidate = path + QStringLiteral(".bak");
    // A dangling link counts as taken too: a backup never replaces anything.
    auto taken = [](const QString& name) { const QFileInfo info(name); return info.exists() || info.isSymLink(); };
    for (int n = 2; taken(candidate); ++n) {
        if (n > 999)
            return {};
        candidate = path + QStringLiteral(".bak") + QString::number(n);
    }
    return candidate;
}

TPlayerFileLoad LoadPlayerFile(TGameState& state, const QString& path) {
    state.PlayerList.Clear();
    state.CurrentPlayer = nullptr;
    state.HighScores.Clear();

    TPlayerFileLoad result;
    QByteArray& data = result.Data;
    switch (ReadRegularFile(path, MaxPlayerFileBytes, data, result.Reason)) {
    case TReadResult::Missing:
        return result;
    case TReadResult::Failed:
        result.Failed = true;
        break;
    case TReadResult::Ok:
        try {
            ParsePlayerData(state, data);
        } catch (const std::exception& e) {
            result.Failed = true;
            result.Reason = FromStd(e.what());
        }
        break;
    }
    if (!result.Failed) {
        // What the load could not take as it stood (bytes after the last record, a repaired
        // record, a second player of one name) would be gone with the first save: the
        // original is kept beside it first.
        if (!WritesBackTheSame(state, data)) {
            result.Repaired = true;
            const QString backup = BackupPathFor(path);
            if (backup.isEmpty())
                result.BackupError = PlayerFileTexts::tr("Kein freier Name für eine Sicherungskopie.");
            else if (WriteNewFile(backup, data, result.BackupError))
                result.BackupPath = backup;
        }
        return result;
    }

    // The players read so far go; the table entries read completely stay.
    state.PlayerList.Clear();
    state.CurrentPlayer = nullptr;

    // Keep the damaged file, so the fresh start written on closing does not replace it.
    // Only a rename for what is no regular file: copying a FIFO or a device would block or flood.
    const QString backup = BackupPathFor(path);
    if (backup.isEmpty())
        result.BackupError = PlayerFileTexts::tr("Kein freier Name für eine Sicherungskopie.");
    else if ((result.Moved = RenameNoReplace(path, backup, result.BackupError)) ||
             (!data.isNull() && WriteNewFile(backup, data, result.BackupError)))
        result.BackupPath = backup;
    return result;
}

bool SavePlayerFile(const TGameState& state, const QString& path, QString* error) {
    QByteArray data;
    QString why;
    try {
        data = SerializePlayerData(state);
    } catch (const std::exception& e) {
        why = FromStd(e.what());
    }
    const bool ok = why.isEmpty() && WritePlayerFile(path, data, why);
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

bool WritePlayerFile(const QString& path, const QByteArray& data, QString& error) {
    TWriteTarget target = ResolveWriteTarget(path);
    if (target.Kind == TWriteTarget::Other) {
        // Whatever stands there goes aside under a backup name, never replaced or written into.
        const QString backup = BackupPathFor(path);
        if (backup.isEmpty() || !RenameNoReplace(path, backup, error)) {
            if (backup.isEmpty())
                error = PlayerFileTexts::tr("Kein freier Name für eine Sicherungskopie.");
            error = PlayerFileTexts::tr("%1 ist %2 und lässt sich nicht beiseitelegen: %3").arg(path, target.What, error);
            return false;
        }
        target = TWriteTarget();
        target.File = QFileInfo(path).absoluteFilePath();
    }
    // The folder at the end of a link is the user's choice: never made up.
    if (!target.Linked && !MakeFolders(QFileInfo(target.File).absolutePath(), error))
        return false;
    return ReplaceFile(target.File, data, error);
}

}  // namespace pegu
