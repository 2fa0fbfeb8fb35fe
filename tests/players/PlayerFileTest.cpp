// SPDX-License-Identifier: GPL-3.0-or-later
// The player file on disk: byte-exact round trips, damaged files kept, atomic writes.
#include "FileBytes.h"
#include "PlayerRecords.h"
#include "PlayerFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pegu;
using namespace fixtures;

namespace {

using test::FileBytes;

// Puts chosen bytes on disk as a player file, loads them into a TGameState and compares the state,
// the bytes saved again and any backup. The bytes run in a fixed order: index of the current
// player, number of players, their records, number of high scores, their records. Damaged input is
// cut or altered along that order, and refused saves must leave the earlier file as it was. A
// failed assertion in WriteFile leaves only the helper, so the calling test goes on with the
// failure recorded.
void WriteFile(const QString& path, const QByteArray& data) { ASSERT_TRUE(test::PutFileBytes(path, data)); }

// Two players in sorted order, the second current, and two high-score entries.
const QByteArray SampleFile =
    Bytes({1, 2}) + Record("anna", 3, 120, TwoBallPuzzle) + Record("J\xFCrgen", 1, -40) +
    Bytes({2}) + Record("J\xFCrgen", 9, 900) + Record("anna", 4, 130);

class PlayerFile : public ::testing::Test {
protected:
    // Each test gets a fresh folder, removed with the fixture, so backups from one test cannot
    // change the names in another.
    QTemporaryDir dir;
    QString path() const { return dir.filePath("Pegu.HSC"); }
};

}  // namespace

TEST_F(PlayerFile, ReadsAndWritesByteForByte) {
    // The sample is already sorted and its index is valid, so saving has nothing to rearrange and
    // the bytes can match exactly.
    WriteFile(path(), SampleFile);
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path());
    EXPECT_FALSE(load.Failed) << load.Reason.toStdString();
    ASSERT_EQ(state.PlayerList.Count(), 2);
    ASSERT_NE(state.CurrentPlayer, nullptr);
    EXPECT_EQ(state.CurrentPlayer->Name, QStringLiteral("Jürgen"));
    EXPECT_EQ(state.PlayerList.Players(0)->Puzzle.BallCount(), 2);
    ASSERT_EQ(state.HighScores.Count(), 2);
    EXPECT_EQ(state.HighScores.Points(0), 900);

    QString error;
    ASSERT_TRUE(SavePlayerFile(state, path(), &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path()), SampleFile);
}

TEST_F(PlayerFile, UnsortedPlayersAreWrittenSortedWithTheIndexFollowing) {
    // Index 0 means Zora. Sorting ignores case, so bert comes first, although the byte for Z is
    // smaller than the one for b; Zora moves to place 1 and the index written has to become 1.
    const QByteArray unsorted = Bytes({0, 2}) + Record("Zora", 1, 1) + Record("bert", 2, 2) +
                                Bytes({0});
    TGameState state;
    ParsePlayerData(state, unsorted);
    EXPECT_EQ(SerializePlayerData(state),
              Bytes({1, 2}) + Record("bert", 2, 2) + Record("Zora", 1, 1) + Bytes({0}));
}

TEST_F(PlayerFile, FirstStartWithoutAFile) {
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path());
    // A missing file is a normal first start, not a failure: the state is just empty.
    EXPECT_FALSE(load.Failed);
    EXPECT_EQ(state.PlayerList.Count(), 0);
    EXPECT_EQ(state.CurrentPlayer, nullptr);

    // With no player in the list this adds one named Unbekannt and makes it current, which gives
    // the leading 0, 1 in the file below.
    state.EnsureCurrentPlayer()->Level = 1;
    ASSERT_TRUE(SavePlayerFile(state, path()));
    EXPECT_EQ(FileBytes(path()), Bytes({0, 1}) + Record("Unbekannt", 1, 0) + Bytes({0}));
}

TEST_F(PlayerFile, DamagedFilesStartFreshAndAreKept) {
    struct Case {
        const char* what;
        QByteArray data;
        int highScoresKept;
    } cases[] = {
        {"empty file", QByteArray(), 0},
        {"ends inside the players", SampleFile.left(20), 0},
        {"name longer than 31 bytes", Bytes({0, 1}) + Record(QByteArray(32, 'x'), 1, 1) + Bytes({0}),
         0},
        {"no high-score count", Bytes({0, 1}) + Record("anna", 1, 1), 0},
        {"ends inside the high scores", SampleFile.left(SampleFile.size() - 3), 1},
    };
    // Any break drops all the players, even those read whole, but high scores read before the
    // break stay. In the last case the missing 3 bytes spoil only the second entry, so one of two
    // is kept.
    for (const Case& c : cases) {
        // A folder for each case, or the second backup would find .bak taken and get another name.
        QTemporaryDir folder;
        const QString file = folder.filePath("Pegu.HSC");
        WriteFile(file, c.data);

        TGameState state;
        const TPlayerFileLoad load = LoadPlayerFile(state, file);
        EXPECT_TRUE(load.Failed) << c.what;
        EXPECT_FALSE(load.Reason.isEmpty()) << c.what;
        EXPECT_EQ(state.PlayerList.Count(), 0) << c.what;
        EXPECT_EQ(state.CurrentPlayer, nullptr) << c.what;
        EXPECT_EQ(state.HighScores.Count(), c.highScoresKept) << c.what;

        EXPECT_EQ(load.BackupPath, file + ".bak") << c.what;
        EXPECT_EQ(FileBytes(load.BackupPath), c.data) << c.what;
        // The damaged file is moved and not copied, which leaves its place free for a new one.
        EXPECT_FALSE(QFile::exists(file)) << c.what;
    }
}

TEST_F(PlayerFile, AnEarlierBackupIsNotOverwritten) {
    WriteFile(path() + ".bak", "older");
    // One byte is enough to fail: an index with no player count after it.
    WriteFile(path(), "\x01");
    TGameState state;
    const TPlayerFileLoad load = LoadPlayerFile(state, path());
    EXPECT_TRUE(load.Failed);
    EXPECT_EQ(load.BackupPath, path() + ".bak2");
    EXPECT_EQ(FileBytes(path() + ".bak"), QByteArray("older"));
    EXPECT_EQ(FileBytes(path() + ".bak2"), QByteArray("\x01"));
}

TEST_F(PlayerFile, LoadingStartsFromAnEmptyState) {
    // Index 255 points past the single player. That does not fail the load; it only leaves no
    // current player.
    WriteFile(path(), Bytes({255, 1}) + Record("anna", 1, 1) + Bytes({0}));
    TGameState state;
    // Fills the state first, so that anything not cleared by the load would show up in the counts
    // below.
    state.EnsureCurrentPlayer();
    state.HighScores.AddEntry(TPlayer("old"));
    EXPECT_FALSE(LoadPlayerFile(state, path()).Failed);
    EXPECT_EQ(state.PlayerList.Count(), 1);
    EXPECT_EQ(state.CurrentPlayer, nullptr);
    EXPECT_EQ(state.HighScores.Count(), 0);
}

TEST_F(PlayerFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    TGameState state;
    state.EnsureCurrentPlayer();

    // A folder that cannot be created: its parent is a file.
    WriteFile(dir.filePath("plain"), "x");
    QString error;
    EXPECT_FALSE(SavePlayerFile(state, dir.filePath("plain/Pegu.HSC"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A state the file cannot hold leaves the file as it was.
    WriteFile(path(), SampleFile);
    // These characters are not in Windows-1252, so the state cannot be written, and the message
    // has to name the player concerned.
    state.PlayerList.Add(std::make_unique<TPlayer>(QStringLiteral("日本")));
    error.clear();
    EXPECT_FALSE(SavePlayerFile(state, path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("日本"))) << error.toStdString();
    EXPECT_EQ(FileBytes(path()), SampleFile);
    // The two files are plain and the player file itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no leftovers
}

TEST_F(PlayerFile, UnwritableFolderFailsWithoutTouchingTheFile) {
    WriteFile(path(), SampleFile);
    // Only the folder loses its write permission, not the file: the save must fail because nothing
    // new can be created beside it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(dir.filePath("probe"));
    // Some users, such as root, can write regardless of the permission bits; the probe finds that
    // out by trying.
    const bool folderStillWritable = probe.open(QIODevice::WriteOnly);
    if (folderStillWritable) {
        probe.remove();
        // Given back before the skip, which leaves the test at once, so that the temporary folder
        // can be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    TGameState state;
    state.EnsureCurrentPlayer();
    QString error;
    EXPECT_FALSE(SavePlayerFile(state, path(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Needed again for the clean-up of the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(FileBytes(path()), SampleFile);
}

TEST_F(PlayerFile, PathBesideTheProgramOrInTheDataFolder) {
    EXPECT_EQ(PlayerFilePath(dir.path(), "Pegu"), QDir(dir.path()).filePath("Pegu.HSC"));

    // Test mode points the standard locations away from the user's real data folder. It holds for
    // the whole process, so it is switched off again at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    WriteFile(dir.filePath("plain"), "x");
    // A plain file given as the program folder cannot hold the player file, so the path falls back
    // to the data folder.
    EXPECT_EQ(PlayerFilePath(dir.filePath("plain"), "Pegu"), QDir(data).filePath("Pegu.HSC"));
    QStandardPaths::setTestModeEnabled(false);
}
