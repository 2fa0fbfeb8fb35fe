// SPDX-License-Identifier: GPL-3.0-or-later
// The player file: where it lives, reading it at start and writing it at the end.
#include "PlayerFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sstream>
#include <string>

namespace pegu {

namespace {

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

QString BackupPathFor(const QString& path) {
    QString candidate = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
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
    if (!QFileInfo::exists(path))
        return result;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Failed = true;
        result.Reason = file.errorString();
    } else {
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            result.Failed = true;
            result.Reason = file.errorString();
        } else {
            try {
                ParsePlayerData(state, data);
            } catch (const std::exception& e) {
                result.Failed = true;
                result.Reason = FromStd(e.what());
            }
        }
        file.close();
    }
    if (!result.Failed)
        return result;

    // The players read so far go; the table entries read completely stay.
    state.PlayerList.Clear();
    state.CurrentPlayer = nullptr;

    // Keep the damaged file, so the fresh start written on closing does not replace it.
    const QString backup = BackupPathFor(path);
    if (!backup.isEmpty() && (QFile::rename(path, backup) || QFile::copy(path, backup)))
        result.BackupPath = backup;
    return result;
}

bool SavePlayerFile(const TGameState& state, const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };

    QByteArray data;
    try {
        data = SerializePlayerData(state);
    } catch (const std::exception& e) {
        return fail(FromStd(e.what()));
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    if (error)
        error->clear();
    return true;
}

}  // namespace pegu
