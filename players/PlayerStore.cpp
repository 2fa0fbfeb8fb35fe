// SPDX-License-Identifier: GPL-3.0-or-later
// The player file as the game keeps it: read at start, saved after every level and at the end,
// never over what this copy did not read or write, and what the player is told about it.
#include "PlayerStore.h"

#include "FileAccess.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pegu {

namespace {

// Two copies that save at once (both ended with the session) take turns: each looks at the
// file and replaces it while it holds the folder's lock. A copy stopped while holding it
// delays the other's save by the deadline at most; after that the save goes on without it.
class TFolderLock {
public:
    explicit TFolderLock(const QString& folder) {
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        const QDeadlineTimer deadline(WaitMs);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            QThread::msleep(10);
        }
    }
    ~TFolderLock() {
        if (fd_ >= 0)
            ::close(fd_);  // gives the lock up
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    static constexpr int WaitMs = 2000;
    int fd_ = -1;
};

void Append(QString& notice, const QString& text) {
    if (!notice.isEmpty())
        notice += QStringLiteral("\r\n\r\n");
    notice += text;
}

// "<file>.konflikt", or "…konflikt2", … when taken; a conflict on a conflict file is named
// after the player file all the same.
QString FreeConflictPath(const QString& changed) {
    static const QRegularExpression suffix(QStringLiteral("\\.konflikt\\d*$"));
    const QString base = QString(changed).remove(suffix) + QStringLiteral(".konflikt");
    auto taken = [](const QString& name) { const QFileInfo info(name); return info.exists() || info.isSymLink(); };
    QString candidate = base;
    for (int n = 2; taken(candidate); ++n) {
        if (n > 999)
            return {};
        candidate = base + QString::number(n);
    }
    return candidate;
}

QString NoFreeName() { return TPlayerStore::tr("Kein freier Name für eine Sicherungskopie."); }

}  // namespace

TPlayerStore::TPlayerStore(TPlayerFilePlace place) : place_(std::move(place)) { target_.Path = place_.Save; }

TPlayerStore::TStamp TPlayerStore::StampOf(const QByteArray& data) {
    return TStamp{true, data.size(), QCryptographicHash::hash(data, QCryptographicHash::Sha256)};
}

bool TPlayerStore::IsSource(const QString& path) const {
    return QFileInfo(path).absoluteFilePath() == QFileInfo(place_.Load).absoluteFilePath() ||
           SameFile(path, place_.Load);
}

TPlayerStore::TTarget TPlayerStore::TargetAt(const QString& path, const TPlayerFileLoad& load) const {
    TTarget t;
    t.Path = path;
    // What cannot be read cannot be compared: it counts as changed by anyone who replaces it.
    const TStamp unreadable{true, -1, {}};
    if (IsSource(path)) {
        if (load.Failed) {
            if (!load.Moved) {
                t.Known = load.Data.isEmpty() ? unreadable : StampOf(load.Data);
                t.KeepFirst = load.BackupPath.isEmpty();
            }
        } else if (!load.Data.isEmpty()) {
            t.Known = StampOf(load.Data);
            t.KeepFirst = load.Repaired && load.BackupPath.isEmpty();
        }
        return t;
    }
    // A file this copy did not read (an older one beside the newer that was read): another
    // set of players, perhaps. It is replaced only once a backup of it exists.
    QByteArray data;
    QString why;
    switch (ReadRegularFile(path, MaxPlayerFileBytes, data, why)) {
    case TReadResult::Missing:
        break;
    case TReadResult::Ok:
        t.Known = StampOf(data);
        t.KeepFirst = true;
        break;
    case TReadResult::Failed:
        t.Known = unreadable;
        t.KeepFirst = true;
        break;
    }
    return t;
}

TStoreLoad TPlayerStore::Load(TGameState& state) {
    // Load and Save are mostly one file: its folder is looked through once.
    QStringList scanned;
    for (const QString& path : {place_.Load, place_.Save, place_.Elsewhere}) {
        const QString file = path.isEmpty() ? QString() : ResolveWriteTarget(path).File;
        if (file.isEmpty() || scanned.contains(file))
            continue;
        scanned << file;
        RemoveStaleTemporaries(file);
    }

    const TPlayerFileLoad load = LoadPlayerFile(state, place_.Load);
    target_ = TargetAt(place_.Save, load);
    elsewhere_ = place_.Elsewhere.isEmpty() ? TTarget{} : TargetAt(place_.Elsewhere, load);
    redirected_ = false;
    failureShown_ = false;

    TStoreLoad result;
    if (load.Failed)
        result.Error = tr("Fehler beim Laden... Bitte prüfen!");
    // The file read is where saves go, and nothing of it is kept yet.
    if (target_.KeepFirst && IsSource(target_.Path)) {
        QString text = load.Failed ? tr("Die Spielerdatei ließ sich nicht lesen und auch nicht als "
                                                    "Sicherungskopie beiseitelegen:\r\n%1\r\n%2\r\n")
                                   : tr("Die Spielerdatei wurde beim Laden repariert; eine "
                                                    "Sicherungskopie ließ sich nicht anlegen:\r\n%1\r\n%2\r\n");
        text = text.arg(target_.Path, load.BackupError);
        if (!place_.Elsewhere.isEmpty()) {
            text += tr("Damit nichts verloren geht, bleibt sie unverändert. Gespeichert wird "
                                   "stattdessen in:\r\n%1")
                        .arg(place_.Elsewhere);
            target_ = elsewhere_;
            redirected_ = true;
        } else {
            text += tr("Damit nichts verloren geht, bleibt sie unverändert, bis sich eine "
                                   "Sicherungskopie anlegen lässt; bis dahin wird nicht gespeichert.");
        }
        result.Warning = text;
    }
    return result;
}

TStoreSave TPlayerStore::Fail(const QString& reason, TSaveMoment moment, QString notice) {
    // A full disk does not nag after every level; a new failure after a success is told, and
    // so is every failure at the end, the last chance to learn that progress is lost.
    if (moment == TSaveMoment::AtEnd || !failureShown_) {
        Append(notice, tr("Die Spielerdatei konnte nicht gespeichert werden:\r\n%1\r\n%2")
                           .arg(target_.Path, reason));
        failureShown_ = true;
    }
    return {false, notice};
}

TStoreSave TPlayerStore::Save(const TGameState& state, TSaveMoment moment) {
    QByteArray data;
    try {
        data = SerializePlayerData(state);
    } catch (const std::exception& e) {
        return Fail(QString::fromUtf8(e.what()), moment, {});
    }

    QString notice;
    for (;;) {
        TTarget& t = target_;
        const TWriteTarget where = ResolveWriteTarget(t.Path);
        const TFolderLock lock(QFileInfo(where.File).absolutePath());

        // What stands there now. Something that is no file is nobody's progress: the write
        // keeps it aside.
        QByteArray current;
        QString why;
        TStamp now;
        TReadResult read = TReadResult::Missing;
        if (where.Kind != TWriteTarget::Other) {
            read = ReadRegularFile(t.Path, MaxPlayerFileBytes, current, why);
            if (read == TReadResult::Ok)
                now = StampOf(current);
            else if (read == TReadResult::Failed)
                now = TStamp{true, -1, {}};
        }

        if (now.Exists && now != t.Known) {
            // Another copy saved since: its file stays, this copy's state goes beside it.
            const QString beside = FreeConflictPath(t.Path);
            if (beside.isEmpty())
                return Fail(tr("Die Datei wurde von außen geändert, und für den eigenen Spielstand "
                                           "ist daneben kein Name mehr frei."),
                            moment, notice);
            if (!ReplaceFile(beside, data, why, TReplace::NewOnly))
                return Fail(why, moment, notice);
            Append(notice, tr("Die Spielerdatei wurde inzwischen von außen geändert, etwa von "
                                          "einem zweiten laufenden Pegu:\r\n%1\r\nSie wird nicht überschrieben, "
                                          "damit nichts davon verloren geht. Der Spielstand dieses Fensters "
                                          "wurde daneben gespeichert:\r\n%2")
                               .arg(t.Path, beside));
            target_ = TTarget{beside, StampOf(data), false};
            failureShown_ = false;
            return {true, notice};
        }

        if (t.KeepFirst && now.Exists) {
            const QString backup = BackupPathFor(t.Path);
            bool kept = false;
            if (backup.isEmpty())
                why = NoFreeName();
            else if (read == TReadResult::Ok)
                kept = WriteNewFile(backup, current, why);
            else
                kept = RenameNoReplace(t.Path, backup, why);  // unreadable: moved aside whole
            if (kept) {
                t.KeepFirst = false;
            } else if (!redirected_ && !place_.Elsewhere.isEmpty() && t.Path == place_.Save) {
                Append(notice, tr("Die Spielerdatei wird nicht überschrieben, weil sich keine "
                                              "Sicherungskopie davon anlegen ließ:\r\n%1\r\n%2\r\nGespeichert "
                                              "wird stattdessen in:\r\n%3")
                                   .arg(t.Path, why, place_.Elsewhere));
                target_ = elsewhere_;
                redirected_ = true;
                continue;
            } else {
                return Fail(tr("Ohne Sicherungskopie wird sie nicht überschrieben, und diese ließ "
                                           "sich nicht anlegen: %1")
                                .arg(why),
                            moment, notice);
            }
        }

        if (!WritePlayerFile(t.Path, data, why))
            return Fail(why, moment, notice);
        t.Known = StampOf(data);
        t.KeepFirst = false;
        failureShown_ = false;
        return {true, notice};
    }
}

}  // namespace pegu
