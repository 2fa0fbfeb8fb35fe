// SPDX-License-Identifier: GPL-3.0-or-later
// The player file under real faults: a full disk, a write cut short, odd files in its place.
#include "FileBytes.h"
#include "FileAccess.h"
#include "PlayerRecords.h"
#include "PlayerFile.h"
#include "Tmpfs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <csignal>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pegu;
using namespace fixtures;

namespace {

// A file of a few hundred bytes: what is on disk before the save.
const QByteArray OldFile = Bytes({1, 2}) + Record("anna", 3, 120, TwoBallPuzzle) +
                           Record("J\xFCrgen", 1, -40) + Bytes({1}) + Record("anna", 4, 130);

// A state whose file needs about 8.5 KB: more than two pages of the file system.
void FillState(TGameState& state) {
    QByteArray data = Bytes({0, 250});
    for (int i = 0; i < 250; ++i)
        data += Record(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1(), i, i * 10,
                       TwoBallPuzzle);
    data += Bytes({0});
    ParsePlayerData(state, data);
    ASSERT_GT(SerializePlayerData(state).size(), 8192);
}

// Lowers the largest file this process may write, so that a write stops part of the way
// (EFBIG) exactly as on a disk that runs out while writing.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace

TEST(PlayerFileFaults, FullFileSystemKeepsTheOldFileAndSaysWhy) {
    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString path = fs.FilePath(QStringLiteral("pegu.HSC"));
    TGameState state;
    FillState(state);

    // Nothing free at all, and one page free while the new file needs three: the write
    // then stops part of the way.
    for (long long leave : {0LL, 4096LL}) {
        SCOPED_TRACE(leave);
        fs.Unfill();
        ASSERT_TRUE(test::PutFileBytes(path, OldFile));
        ASSERT_GE(fs.FillLeaving(leave), 0);
        ASSERT_LT(fs.Free(), 8192);

        QString error;
        EXPECT_FALSE(SavePlayerFile(state, path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("kein Speicherplatz"))) << error.toStdString();
        EXPECT_EQ(test::FileBytes(path), OldFile);
        EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("pegu.HSC")});  // no half-written file left
    }

    // With room again the same save goes through and reads back whole.
    fs.Unfill();
    QString error;
    ASSERT_TRUE(SavePlayerFile(state, path, &error)) << error.toStdString();
    EXPECT_EQ(test::FileBytes(path), SerializePlayerData(state));
}

TEST(PlayerFileFaults, WriteCutShortKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(test::PutFileBytes(path, OldFile));
    TGameState state;
    FillState(state);

    QString error;
    bool saved = true;
    {
        TFileSizeLimit limit(3000);
        saved = SavePlayerFile(state, path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QStringLiteral("Datei zu groß"))) << error.toStdString();
    EXPECT_EQ(test::FileBytes(path), OldFile);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pegu.HSC")});
}

TEST(PlayerFileFaults, SaveReasonsAreGermanAndNameTheRealCause) {
    QTemporaryDir dir;
    TGameState state;
    state.EnsureCurrentPlayer();

    // The data folder cannot be made because a file stands in its way: the reason is the
    // failed creation, not a missing file afterwards.
    ASSERT_TRUE(test::PutFileBytes(dir.filePath(QStringLiteral("plain")), "x"));
    QString error;
    EXPECT_FALSE(SavePlayerFile(state, dir.filePath(QStringLiteral("plain/Pegu/pegu.HSC")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Ordner"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Ist kein Verzeichnis"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("No such file"))) << error.toStdString();

    EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
    EXPECT_EQ(SystemErrorText(EROFS), QStringLiteral("Das Dateisystem ist nur lesbar"));
}

TEST(PlayerFileFaults, MissingFoldersAreMadeAndAFolderThatCannotBeMadeSaysWhy) {
    QTemporaryDir dir;
    TGameState state;
    state.EnsureCurrentPlayer();
    // A first start where even the data folder's parent is missing.
    const QString nested = dir.filePath(QStringLiteral("share/Pegu/pegu.HSC"));
    QString error;
    ASSERT_TRUE(SavePlayerFile(state, nested, &error)) << error.toStdString();
    EXPECT_EQ(test::FileBytes(nested), SerializePlayerData(state));

    // The folder itself cannot be made: its name is longer than any file system takes.
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('d')) + QStringLiteral("/pegu.HSC"));
    EXPECT_FALSE(SavePlayerFile(state, tooLong, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Ordner"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Dateiname zu lang"))) << error.toStdString();
}

TEST(PlayerFileFaults, SaveThroughALinkKeepsTheLink) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("elsewhere.HSC"));
    const QString link = dir.filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(test::PutFileBytes(real, OldFile));
    ASSERT_TRUE(QFile::link(real, link));
    TGameState state;
    state.EnsureCurrentPlayer();
    ASSERT_TRUE(SavePlayerFile(state, link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::FileBytes(real), SerializePlayerData(state));

    // A link to a file not made yet is written through as well: the link stays a link.
    QFile::remove(real);
    ASSERT_TRUE(SavePlayerFile(state, link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::FileBytes(real), SerializePlayerData(state));

    // A link to something that is no file is kept aside as a backup and a plain file takes
    // its place; the link's target is never touched.
    QFile::remove(link);
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, link));
    ASSERT_TRUE(SavePlayerFile(state, link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::FileBytes(link), SerializePlayerData(state));
    EXPECT_EQ(QFileInfo(link + ".bak").symLinkTarget(), fifo);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // The same for the FIFO itself standing where the file belongs.
    QFile::remove(link);
    ASSERT_TRUE(QFile::rename(fifo, link));
    ASSERT_TRUE(SavePlayerFile(state, link));
    EXPECT_EQ(test::FileBytes(link), SerializePlayerData(state));
    ASSERT_EQ(::lstat(QFile::encodeName(link + ".bak2").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// ---- odd things in place of the player file ------------------------------------------------

namespace {

// Runs the load on a thread; when it blocks (a FIFO without writer), a writer opens and
// closes the FIFO so the test ends with a failure instead of hanging.
TPlayerFileLoad LoadWithin(TGameState& state, const QString& path, int seconds, bool& inTime) {
    auto done = std::async(std::launch::async, [&] { return LoadPlayerFile(state, path); });
    inTime = done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
    if (!inTime) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return done.get();
}

}  // namespace

TEST(PlayerFileFaults, OnlyRegularFilesAreReadAndOthersAreKeptAside) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "Pipe"},
        {"link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         "Gerät"},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, "Ordner"},
        {"socket", [](const QString& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un at{};
             at.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(p);
             if (fd < 0 || name.size() >= int(sizeof at.sun_path))
                 return false;
             std::memcpy(at.sun_path, name.constData(), name.size());
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
             ::close(fd);  // the socket file stays
             return bound;
         },
         "Socket"},
        {"200 MB, sparse", [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(200LL * 1024 * 1024);
         },
         "zu groß"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(c.make(path));
        TGameState state;
        bool inTime = false;
        const TPlayerFileLoad load = LoadWithin(state, path, 20, inTime);
        EXPECT_TRUE(inTime) << "the load blocked";
        EXPECT_TRUE(load.Failed);
        EXPECT_TRUE(load.Reason.contains(QString::fromUtf8(c.reason))) << load.Reason.toStdString();
        EXPECT_EQ(state.PlayerList.Count(), 0);
        // Kept aside under the backup name, so the fresh start can write its own file.
        EXPECT_EQ(load.BackupPath, path + ".bak");
        EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
        EXPECT_TRUE(QFileInfo(path + ".bak").exists() || QFileInfo(path + ".bak").isSymLink());
    }
}

TEST(PlayerFileFaults, SizeLimitIsFourMebibytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    const QByteArray valid = Bytes({0, 1}) + Record("anna", 1, 1) + Bytes({0});
    for (qint64 size : {MaxPlayerFileBytes, MaxPlayerFileBytes + 1}) {
        SCOPED_TRACE(size);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        ASSERT_TRUE(test::PutFileBytes(path, valid + QByteArray(size - valid.size(), '\0')));
        TGameState state;
        const TPlayerFileLoad load = LoadPlayerFile(state, path);
        // At the limit the file is read (and kept as a backup for its extra bytes); above it, not.
        EXPECT_EQ(load.Failed, size > MaxPlayerFileBytes) << load.Reason.toStdString();
        EXPECT_EQ(state.PlayerList.Count(), size > MaxPlayerFileBytes ? 0 : 1);
    }
}

TEST(PlayerFileFaults, ReadingAFifoFailsAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.HSC"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray data;
    QString error;
    EXPECT_EQ(ReadRegularFile(fifo, MaxPlayerFileBytes, data, error), TReadResult::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("Pipe"))) << error.toStdString();
    EXPECT_EQ(ReadRegularFile(dir.filePath(QStringLiteral("none")), 10, data, error), TReadResult::Missing);
    EXPECT_EQ(ReadRegularFile(fifo + QStringLiteral("/below"), 10, data, error), TReadResult::Missing);
}

// Looked at again just before the rename: only a regular file is replaced, and with NewOnly
// nothing. What stands there stays, and the new file beside it goes.
TEST(PlayerFileFaults, ReplaceFileLeavesWhatItMustNotReplace) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        TReplace mode;
        mode_t kind;
    } cases[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         TReplace::Any, S_IFIFO},
        {"link to a file",
         [](const QString& p) { return test::PutFileBytes(p + ".real", OldFile) && QFile::link(p + ".real", p); },
         TReplace::Any, S_IFLNK},
        {"file, new only", [](const QString& p) { return test::PutFileBytes(p, OldFile); }, TReplace::NewOnly,
         S_IFREG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(c.make(path));
        QString error;
        EXPECT_FALSE(ReplaceFile(path, QByteArrayLiteral("new"), error, c.mode));
        EXPECT_FALSE(error.isEmpty());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
        if (c.kind != S_IFIFO) {
            EXPECT_EQ(test::FileBytes(path), OldFile);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".tmp")),
                  QStringList());
    }
}

// ---- files read with repairs ----------------------------------------------------------------

TEST(PlayerFileFaults, RepairedFilesAreBackedUpBeforeTheFirstSave) {
    QByteArray badSolution = TwoBallPuzzle;
    badSolution[10] = 12;  // the first move starts in row 12, off the board
    const QByteArray players = Bytes({0, 1}) + Record("anna", 3, 120, TwoBallPuzzle);
    struct Case {
        const char* what;
        QByteArray data;
        int highScores;
    } cases[] = {
        {"bytes after the last record", OldFile + "xyz", 1},
        {"high-score count damaged from 2 to 0",
         players + Bytes({0}) + Record("anna", 4, 130) + Record("bert", 2, 20), 0},
        {"the same name twice", Bytes({0, 2}) + Record("anna", 3, 120) + Record("ANNA", 5, 500) + Bytes({0}),
         0},
        {"a solution off the board", Bytes({0, 1}) + Record("anna", 3, 120, badSolution) + Bytes({0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
        ASSERT_TRUE(test::PutFileBytes(path + ".bak", "an earlier backup"));
        ASSERT_TRUE(test::PutFileBytes(path, c.data));

        TGameState state;
        const TPlayerFileLoad load = LoadPlayerFile(state, path);
        EXPECT_FALSE(load.Failed) << load.Reason.toStdString();
        EXPECT_TRUE(load.Repaired);
        EXPECT_EQ(state.HighScores.Count(), c.highScores);
        EXPECT_EQ(load.BackupPath, path + ".bak2");
        EXPECT_EQ(test::FileBytes(path + ".bak2"), c.data);
        EXPECT_EQ(test::FileBytes(path + ".bak"), QByteArray("an earlier backup"));

        state.EnsureCurrentPlayer();
        ASSERT_TRUE(SavePlayerFile(state, path));
        EXPECT_EQ(test::FileBytes(path + ".bak2"), c.data);
    }
}

TEST(PlayerFileFaults, AFileReadAsItStandsGetsNoBackup) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(test::PutFileBytes(path, OldFile));
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path);
    EXPECT_FALSE(load.Failed);
    EXPECT_FALSE(load.Repaired);
    EXPECT_TRUE(load.BackupPath.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pegu.HSC")});
}

TEST(PlayerFileFaults, BackupOfARepairThatCannotBeWrittenIsReported) {
    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString path = fs.FilePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(test::PutFileBytes(path, OldFile + "xyz"));
    ASSERT_GE(fs.FillLeaving(0), 0);
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path);
    EXPECT_FALSE(load.Failed);
    EXPECT_TRUE(load.Repaired);
    EXPECT_TRUE(load.BackupPath.isEmpty());
    EXPECT_TRUE(load.BackupError.contains(QStringLiteral("kein Speicherplatz"))) << load.BackupError.toStdString();
    EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("pegu.HSC")});
}

// ---- where the file is found -------------------------------------------------------------------

TEST(PlayerFileFaults, AFileInAReadOnlyProgramFolderIsReadAndTheNewerOneWins) {
    TTmpfs program("1m");
    if (!program.Mounted())
        GTEST_SKIP() << program.Reason();
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString data = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                             .filePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(data.startsWith(home.path()));

    const QString beside = program.FilePath(QStringLiteral("pegu.HSC"));
    ASSERT_TRUE(test::PutFileBytes(beside, OldFile));
    ASSERT_TRUE(program.MakeReadOnly());

    // Read where it is; saves go to the data folder.
    TPlayerFilePlace place = LocatePlayerFile(program.Path(), QStringLiteral("pegu"));
    EXPECT_EQ(place.Load, beside);
    EXPECT_EQ(place.Save, data);
    TGameState state;
    ASSERT_FALSE(LoadPlayerFile(state, place.Load).Failed);
    EXPECT_EQ(state.PlayerList.Count(), 2);
    state.CurrentPlayer->Points = 999;
    QString error;
    ASSERT_TRUE(SavePlayerFile(state, place.Save, &error)) << error.toStdString();
    EXPECT_EQ(test::FileBytes(beside), OldFile);

    // Both there: the newer is read, whichever place it is in.
    const QDateTime besideTime = QFileInfo(beside).lastModified();
    for (int seconds : {60, -60}) {
        SCOPED_TRACE(seconds);
        QFile saved(data);
        ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
        ASSERT_TRUE(saved.setFileTime(besideTime.addSecs(seconds), QFileDevice::FileModificationTime));
        saved.close();
        place = LocatePlayerFile(program.Path(), QStringLiteral("pegu"));
        EXPECT_EQ(place.Load, seconds > 0 ? data : beside);
        EXPECT_EQ(place.Save, data);
    }

    // Something that is no file never wins over a player file.
    QFile::remove(data);
    ASSERT_EQ(::mkfifo(QFile::encodeName(data).constData(), 0600), 0);
    EXPECT_EQ(LocatePlayerFile(program.Path(), QStringLiteral("pegu")).Load, beside);

    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

TEST(PlayerFileFaults, AWritableProgramFolderKeepsTheFileBesideTheProgram) {
    QTemporaryDir program;
    const QString beside = program.filePath(QStringLiteral("pegu.HSC"));
    TPlayerFilePlace place = LocatePlayerFile(program.path(), QStringLiteral("pegu"));
    EXPECT_EQ(place.Load, beside);
    EXPECT_EQ(place.Save, beside);
    ASSERT_TRUE(test::PutFileBytes(beside, OldFile));
    place = LocatePlayerFile(program.path(), QStringLiteral("pegu"));
    EXPECT_EQ(place.Load, beside);
    EXPECT_EQ(place.Save, beside);
}
