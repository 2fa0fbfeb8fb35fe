// SPDX-License-Identifier: GPL-3.0-or-later
// The player store: another copy's progress is never overwritten, a file without a backup is
// never replaced, failures are told when they matter, and a killed copy's leftovers go.
#include "FileAccess.h"
#include "FileBytes.h"
#include "PlayerRecords.h"
#include "PlayerStore.h"
#include "Tmpfs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <barrier>
#include <csignal>
#include <functional>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace pegu;
using namespace fixtures;
using pegu::test::FileBytes;
using pegu::test::PutFileBytes;

namespace {

const QByteArray AnnaFile = Bytes({0, 1}) + Record("anna", 1, 0, TwoBallPuzzle) + Bytes({0});
const QByteArray BertFile = Bytes({0, 1}) + Record("bert", 4, 70, TwoBallPuzzle) + Bytes({0});

TPlayerFilePlace OnePlace(const QString& path) { return {path, path, {}}; }

// One running copy of the game: its store and its players.
struct TCopy {
    explicit TCopy(const TPlayerFilePlace& place) : Store(place) {}
    TStoreLoad Load() {
        const TStoreLoad load = Store.Load(State);
        State.EnsureCurrentPlayer();
        return load;
    }
    // The player reaches a level, and the copy saves.
    TStoreSave SaveLevel(int level, TSaveMoment moment = TSaveMoment::DuringPlay) {
        State.CurrentPlayer->Level = level;
        return Store.Save(State, moment);
    }

    TPlayerStore Store;
    TGameState State;
};

int LevelIn(const QString& path) {
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path);
    return load.Failed || !state.CurrentPlayer ? -1 : state.CurrentPlayer->Level;
}

}  // namespace

TEST(PlayerStore, AnotherCopysSaveIsKeptAndThisCopysStateGoesBesideIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(PutFileBytes(path, AnnaFile));
    TCopy stale(OnePlace(path)), newer(OnePlace(path)), third(OnePlace(path));
    stale.Load();
    newer.Load();
    third.Load();

    ASSERT_TRUE(newer.SaveLevel(2).Saved);
    const QByteArray theirs = FileBytes(path);
    const TStoreSave save = stale.SaveLevel(5);
    EXPECT_TRUE(save.Saved);
    EXPECT_EQ(FileBytes(path), theirs);
    const QString beside = path + QStringLiteral(".konflikt");
    EXPECT_EQ(LevelIn(beside), 5);
    EXPECT_TRUE(save.Notice.contains(path + QStringLiteral("\r\n"))) << save.Notice.toStdString();
    EXPECT_TRUE(save.Notice.contains(beside)) << save.Notice.toStdString();

    // The stale copy goes on in its own file, without another word, to the end.
    const TStoreSave last = stale.SaveLevel(6, TSaveMoment::AtEnd);
    EXPECT_TRUE(last.Saved);
    EXPECT_TRUE(last.Notice.isEmpty()) << last.Notice.toStdString();
    EXPECT_EQ(LevelIn(beside), 6);
    EXPECT_EQ(FileBytes(path), theirs);

    // A third copy of the same start takes the next free name.
    EXPECT_TRUE(third.SaveLevel(9).Saved);
    EXPECT_EQ(LevelIn(beside + QStringLiteral("2")), 9);
    EXPECT_EQ(LevelIn(beside), 6);
    EXPECT_EQ(FileBytes(path), theirs);
}

// Only other content is a change: the same bytes written again (a copy that changed nothing
// saves when it closes) and a deleted file take nothing from anyone.
TEST(PlayerStore, OnlyOtherContentCountsAsAChange) {
    QByteArray otherPoints = AnnaFile;
    otherPoints[2 + 1 + 4 + 2] = 99;  // anna's points
    struct Case {
        const char* what;
        bool fileAtStart;
        std::function<void(const QString&)> meanwhile;
        bool conflict;
    } cases[] = {
        {"the same bytes, a minute later", true,
         [](const QString& p) {
             PutFileBytes(p, AnnaFile);
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
         },
         false},
        {"deleted", true, [](const QString& p) { QFile::remove(p); }, false},
        {"other points", true, [&](const QString& p) { PutFileBytes(p, otherPoints); }, true},
        {"made where there was none", false, [](const QString& p) { PutFileBytes(p, BertFile); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
        if (c.fileAtStart) {
            ASSERT_TRUE(PutFileBytes(path, AnnaFile));
        }
        TCopy copy(OnePlace(path));
        copy.Load();
        c.meanwhile(path);
        const QByteArray before = FileBytes(path);
        const TStoreSave save = copy.SaveLevel(3);
        EXPECT_TRUE(save.Saved);
        EXPECT_EQ(save.Notice.isEmpty(), !c.conflict) << save.Notice.toStdString();
        EXPECT_EQ(copy.Store.SavePath(), c.conflict ? path + QStringLiteral(".konflikt") : path);
        EXPECT_EQ(LevelIn(copy.Store.SavePath()), 3);
        if (c.conflict) {
            EXPECT_EQ(FileBytes(path), before);
        }
    }
}

// Ended together (the session ends), two copies look and write one after the other: one
// replaces the file, the other finds it changed and writes beside it.
TEST(PlayerStore, CopiesSavingAtOnceTakeTurns) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(PutFileBytes(path, AnnaFile));
        TCopy a(OnePlace(path)), b(OnePlace(path));
        a.Load();
        b.Load();
        std::barrier start(2);
        TStoreSave savedA, savedB;
        std::thread ta([&] { start.arrive_and_wait(); savedA = a.SaveLevel(10, TSaveMoment::AtEnd); });
        std::thread tb([&] { start.arrive_and_wait(); savedB = b.SaveLevel(20, TSaveMoment::AtEnd); });
        ta.join();
        tb.join();
        EXPECT_TRUE(savedA.Saved && savedB.Saved);
        const int home = LevelIn(path), beside = LevelIn(path + QStringLiteral(".konflikt"));
        EXPECT_TRUE((home == 10 && beside == 20) || (home == 20 && beside == 10)) << home << " " << beside;
    }
}

// A file read with repairs whose backup cannot be made stays byte for byte: saves go to the
// data folder, or, where there is none, wait until the backup can be made.
TEST(PlayerStore, ARepairedFileWithoutABackupIsNotReplaced) {
    const QByteArray original = AnnaFile + QByteArray(7000, 'x');
    for (const bool dataFolder : {true, false}) {
        SCOPED_TRACE(dataFolder ? "with a data folder" : "without one");
        TTmpfs fs;
        if (!fs.Mounted())
            GTEST_SKIP() << fs.Reason();
        const QString path = fs.FilePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(PutFileBytes(path, original));
        ASSERT_GE(fs.FillLeaving(4096), 0);
        QTemporaryDir data;
        const QString elsewhere = data.filePath(QStringLiteral("Pegu/pegu.HSC"));
        TCopy copy(TPlayerFilePlace{path, path, dataFolder ? elsewhere : QString()});

        const TStoreLoad load = copy.Load();
        EXPECT_TRUE(load.Error.isEmpty());
        EXPECT_TRUE(load.Warning.contains(path)) << load.Warning.toStdString();
        EXPECT_TRUE(load.Warning.contains(QStringLiteral("kein Speicherplatz"))) << load.Warning.toStdString();
        if (dataFolder) {
            EXPECT_TRUE(load.Warning.contains(elsewhere)) << load.Warning.toStdString();
            for (TSaveMoment moment : {TSaveMoment::DuringPlay, TSaveMoment::AtEnd}) {
                const TStoreSave save = copy.SaveLevel(2, moment);
                EXPECT_TRUE(save.Saved);
                EXPECT_TRUE(save.Notice.isEmpty()) << save.Notice.toStdString();
            }
            EXPECT_EQ(LevelIn(elsewhere), 2);
        } else {
            EXPECT_TRUE(load.Warning.contains(QStringLiteral("bis dahin wird nicht gespeichert")))
                << load.Warning.toStdString();
            const TStoreSave first = copy.SaveLevel(2);
            EXPECT_FALSE(first.Saved);
            EXPECT_TRUE(first.Notice.contains(QStringLiteral("Sicherungskopie"))) << first.Notice.toStdString();
            EXPECT_TRUE(copy.SaveLevel(3).Notice.isEmpty());
            EXPECT_FALSE(copy.SaveLevel(4, TSaveMoment::AtEnd).Notice.isEmpty());
        }
        EXPECT_EQ(FileBytes(path), original);
        EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("pegu.HSC")});

        if (!dataFolder) {
            // With room for the backup the saves go home again.
            fs.Unfill();
            EXPECT_TRUE(copy.SaveLevel(5).Saved);
            EXPECT_EQ(FileBytes(path + QStringLiteral(".bak")), original);
            EXPECT_EQ(LevelIn(path), 5);
        }
    }
}

// The newer file was read from the data folder; the older one beside the program (perhaps
// other players) is kept as a backup before saves replace it, or left alone when none can be made.
TEST(PlayerStore, AFileThisCopyDidNotReadIsKeptBeforeItIsReplaced) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data.HSC"));
    ASSERT_TRUE(PutFileBytes(data, AnnaFile));
    {
        const QString beside = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(PutFileBytes(beside, BertFile));
        TCopy copy(TPlayerFilePlace{data, beside, data});
        copy.Load();
        const TStoreSave save = copy.SaveLevel(2);
        EXPECT_TRUE(save.Saved);
        EXPECT_TRUE(save.Notice.isEmpty()) << save.Notice.toStdString();
        EXPECT_EQ(FileBytes(beside + QStringLiteral(".bak")), BertFile);
        EXPECT_EQ(LevelIn(beside), 2);
    }

    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString beside = fs.FilePath(QStringLiteral("pegu.HSC"));
    const QByteArray big = BertFile + QByteArray(7000, 'x');
    ASSERT_TRUE(PutFileBytes(beside, big));
    ASSERT_GE(fs.FillLeaving(4096), 0);
    TCopy copy(TPlayerFilePlace{data, beside, data});
    copy.Load();
    const TStoreSave save = copy.SaveLevel(3);
    EXPECT_TRUE(save.Saved);
    EXPECT_TRUE(save.Notice.contains(beside) && save.Notice.contains(data)) << save.Notice.toStdString();
    EXPECT_EQ(FileBytes(beside), big);
    EXPECT_EQ(LevelIn(data), 3);
}

// Kept once: later saves replace this copy's own file without another backup, and so do all
// saves when the file went before the first one.
TEST(PlayerStore, AFileThisCopyDidNotReadIsKeptOnlyOnce) {
    for (const bool goneBeforeTheSave : {false, true}) {
        SCOPED_TRACE(goneBeforeTheSave ? "gone before the first save" : "still there");
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data.HSC"));
        const QString beside = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(PutFileBytes(data, AnnaFile));
        ASSERT_TRUE(PutFileBytes(beside, BertFile));
        TCopy copy(TPlayerFilePlace{data, beside, data});
        copy.Load();
        if (goneBeforeTheSave) {
            ASSERT_TRUE(QFile::remove(beside));
        }
        EXPECT_TRUE(copy.SaveLevel(2).Saved);
        EXPECT_TRUE(copy.SaveLevel(3).Saved);
        EXPECT_EQ(LevelIn(beside), 3);
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("pegu.HSC.*")}, QDir::Files | QDir::Hidden),
                  goneBeforeTheSave ? QStringList() : QStringList{QStringLiteral("pegu.HSC.bak")});
    }
}

TEST(PlayerStore, FailuresAreToldWhenTheyMatter) {
    QTemporaryDir dir;
    // A file where the folder of the player file should be: every save fails until it goes.
    const QString blocker = dir.filePath(QStringLiteral("Pegu"));
    const QString path = dir.filePath(QStringLiteral("Pegu/pegu.HSC"));
    auto block = [&](bool on) {
        QDir(blocker).removeRecursively();
        QFile::remove(blocker);
        if (on)
            PutFileBytes(blocker, "x");
    };
    block(true);
    TCopy copy(OnePlace(path));
    copy.Load();
    const struct Step {
        bool blocked;
        TSaveMoment moment;
        bool told;
    } steps[] = {
        {true, TSaveMoment::DuringPlay, true},   // the first failure
        {true, TSaveMoment::DuringPlay, false},  // no nagging after every level
        {true, TSaveMoment::AtEnd, true},        // the end is always told
        {false, TSaveMoment::DuringPlay, false},
        {true, TSaveMoment::DuringPlay, true},   // failing again after a success
    };
    int level = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(level);
        block(s.blocked);
        const TStoreSave save = copy.SaveLevel(++level, s.moment);
        EXPECT_EQ(save.Saved, !s.blocked);
        EXPECT_EQ(!save.Notice.isEmpty(), s.told) << save.Notice.toStdString();
        if (s.told) {
            EXPECT_TRUE(save.Notice.contains(QStringLiteral("Ist kein Verzeichnis"))) << save.Notice.toStdString();
        }
    }
}

// Saving beside a file another copy changed is a success: the next failure is told again.
TEST(PlayerStore, AFailureAfterASaveBesideAChangedFileIsTold) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("Pegu"));
    const QString path = dir.filePath(QStringLiteral("Pegu/pegu.HSC"));
    ASSERT_TRUE(PutFileBytes(blocker, "x"));
    TCopy copy(OnePlace(path));
    copy.Load();
    EXPECT_FALSE(copy.SaveLevel(2).Notice.isEmpty());

    // Another copy makes the folder and saves its players.
    ASSERT_TRUE(QFile::remove(blocker) && QDir().mkdir(blocker));
    ASSERT_TRUE(PutFileBytes(path, BertFile));
    ASSERT_TRUE(copy.SaveLevel(3).Saved);
    ASSERT_EQ(copy.Store.SavePath(), path + QStringLiteral(".konflikt"));

    ASSERT_TRUE(QDir(blocker).removeRecursively() && PutFileBytes(blocker, "x"));
    const TStoreSave save = copy.SaveLevel(4);
    EXPECT_FALSE(save.Saved);
    EXPECT_TRUE(save.Notice.contains(QStringLiteral("Ist kein Verzeichnis"))) << save.Notice.toStdString();
}

// A copy killed between writing its new file and renaming it leaves the new file behind;
// the next start clears it away, and nothing else.
TEST(PlayerStore, AKilledCopysLeftoversGoAtStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(PutFileBytes(path, AnnaFile));
    auto temp = [&](const char* file, qint64 pid, int n) {
        return dir.filePath(QStringLiteral(".%1.%2-%3.tmp").arg(QLatin1String(file)).arg(pid).arg(n));
    };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QFile half(temp("pegu.HSC", ::getpid(), 0));
        if (half.open(QIODevice::WriteOnly))
            half.write(AnnaFile.left(5));
        half.close();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QString killed = temp("pegu.HSC", child, 0);
    ASSERT_TRUE(QFile::exists(killed));

    const QString own = temp("pegu.HSC", ::getpid(), 3);       // this start cannot have written it
    const QString living = temp("pegu.HSC", ::getppid(), 0);   // its writer still runs
    const QString otherFile = temp("other.HSC", child, 0);
    const QString folder = temp("pegu.HSC", child, 1);
    for (const QString& p : {own, living, otherFile})
        ASSERT_TRUE(PutFileBytes(p, "x"));
    ASSERT_TRUE(QDir().mkdir(folder));

    TCopy copy(OnePlace(path));
    copy.Load();
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(living));
    EXPECT_TRUE(QFile::exists(otherFile));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(copy.State.CurrentPlayer->Name, QStringLiteral("anna"));
}
