// SPDX-License-Identifier: GPL-3.0-or-later
// The player file as the game keeps it: read at start, saved after every level and at the end,
// never over what this copy did not read or write, and what the player is told about it.
#pragma once

#include "PlayerFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace pegu {

// A failure at the end is always told; during play only the first of a run of failures.
enum class TSaveMoment { DuringPlay, AtEnd };

struct TStoreLoad {
    QString Error;    // "Fehler beim Laden... Bitte prüfen!" when the file could not be read (a fresh start follows)
    QString Warning;  // a file that must not be replaced yet, and where saves go meanwhile
};

struct TStoreSave {
    bool Saved = false;  // this copy's state is on disk (at home, elsewhere or beside a changed file)
    QString Notice;      // what to tell the player now; empty when there is nothing to tell
};

// One object per running copy. Before every save it looks at the file again: one that another
// copy has changed since this copy read or last wrote it is left alone, and this copy's state
// goes beside it ("pegu.HSC.konflikt", "…konflikt2"). A file this copy cannot reproduce (read
// with repairs, unreadable, or never read) is replaced only once a backup of it exists; until
// then saves go to the data folder, or, where there is none, wait for the backup. Two copies
// saving at once take turns on a lock of the folder.
class TPlayerStore {
    Q_DECLARE_TR_FUNCTIONS(pegu::TPlayerStore)

public:
    explicit TPlayerStore(TPlayerFilePlace place);

    // Empties the state and reads the file into it; also clears away temporary files that a
    // killed copy left beside the player file.
    TStoreLoad Load(TGameState& state);
    TStoreSave Save(const TGameState& state, TSaveMoment moment);

    // Where the next save goes.
    const QString& SavePath() const { return target_.Path; }

private:
    // What a file held: equal content counts as unchanged, whatever its time (a copy that
    // changed nothing still writes the same bytes when it closes).
    struct TStamp {
        bool Exists = false;
        qint64 Size = 0;
        QByteArray Digest;
        bool operator==(const TStamp&) const = default;
    };
    struct TTarget {
        QString Path;
        TStamp Known;            // as this copy read or last wrote it
        bool KeepFirst = false;  // its content has no backup and is not this copy's: copy it aside first
    };

    static TStamp StampOf(const QByteArray& data);
    TTarget TargetAt(const QString& path, const TPlayerFileLoad& load) const;
    bool IsSource(const QString& path) const;
    TStoreSave Fail(const QString& reason, TSaveMoment moment, QString notice);

    TPlayerFilePlace place_;
    TTarget target_;
    TTarget elsewhere_;
    bool redirected_ = false;      // saves went from home to the data folder; once, even if both name one file
    bool failureShown_ = false;    // a failure was told and no save has succeeded since
};

}  // namespace pegu
