// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's player file under Xvfb: a stopped copy resumed after a newer one saved
// leaves the newer file alone, and a repaired file whose backup cannot be made is still there,
// byte for byte, after the game has closed.
#include "FileBytes.h"
#include "GameState.h"
#include "PlayerFile.h"
#include "XvfbTest.h"
#include "../players/Tmpfs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

using pegu::test::FileBytes;
using pegu::test::PutFileBytes;
using pegu::test::WaitUntil;

// A player file with the new player anna and no level yet: every copy that starts from it
// makes her first level, each its own.
QByteArray NewPlayerFile() {
    pegu::TGameState state;
    state.CurrentPlayer = state.PlayerList.Add(std::make_unique<pegu::TPlayer>(QStringLiteral("anna")));
    return pegu::SerializePlayerData(state);
}

class PlayerFileXvfb : public pegu::test::XvfbTest {
protected:
    QStringList Windows(const QProcess& process) {
        return XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(process.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QSize Size(const QString& id) {
        QSize size;
        for (const QString& line : XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split('\n')) {
            if (line.startsWith(QStringLiteral("WIDTH=")))
                size.setWidth(line.mid(6).toInt());
            if (line.startsWith(QStringLiteral("HEIGHT=")))
                size.setHeight(line.mid(7).toInt());
        }
        return size;
    }
    // The main window is the one of 474 pixels; the bird, its balloon and the boxes are smaller.
    bool HasMainWindow(const QProcess& process) {
        for (const QString& id : Windows(process))
            if (Size(id).width() == 474)
                return true;
        return false;
    }
    void WaitForMainWindow(QProcess& process, const QString& log) {
        ASSERT_TRUE(WaitUntil([&] { return process.waitForFinished(0) || HasMainWindow(process); }, 60000) &&
                    process.state() == QProcess::Running)
            << "no main window" << Report(process, log);
    }
    void TerminateAndWait(QProcess& process, const QString& log) {
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(15000)) << Report(process, log);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << Report(process, log);
    }
    QString FilePath(const QString& name = QStringLiteral("pegu.HSC")) const { return folder_.filePath(name); }
};

TEST_F(PlayerFileXvfb, AStoppedCopyResumedAfterANewerOneSavedLeavesTheNewerFileAlone) {
    ASSERT_TRUE(PutFileBytes(FilePath(), NewPlayerFile()));
    StartX();
    QProcess stale, newer;
    StartProgram(stale, QStringLiteral("stale.err"));
    WaitForMainWindow(stale, QStringLiteral("stale.err"));
    ASSERT_EQ(::kill(static_cast<pid_t>(stale.processId()), SIGSTOP), 0);

    // The stopped copy does not answer: the new one starts after its wait, and saves when it ends.
    StartProgram(newer, QStringLiteral("newer.err"));
    WaitForMainWindow(newer, QStringLiteral("newer.err"));
    TerminateAndWait(newer, QStringLiteral("newer.err"));
    const QByteArray theirs = FileBytes(FilePath());
    ASSERT_NE(theirs, NewPlayerFile());

    ::kill(static_cast<pid_t>(stale.processId()), SIGCONT);
    TerminateAndWait(stale, QStringLiteral("stale.err"));
    EXPECT_EQ(FileBytes(FilePath()), theirs);
    const QString beside = FilePath(QStringLiteral("pegu.HSC.konflikt"));
    pegu::TGameState mine;
    ASSERT_FALSE(pegu::LoadPlayerFile(mine, beside).Failed);
    ASSERT_NE(mine.CurrentPlayer, nullptr);
    EXPECT_EQ(mine.CurrentPlayer->Name, QStringLiteral("anna"));
    EXPECT_EQ(mine.CurrentPlayer->Level, 1);
    EXPECT_NE(FileBytes(beside), theirs);
    // Ended by a signal: said on standard error, with both paths.
    const QString said = QString::fromStdString(Log(QStringLiteral("stale.err")));
    EXPECT_TRUE(said.contains(FilePath() + QLatin1Char('\n')) && said.contains(beside)) << said.toStdString();
}

TEST_F(PlayerFileXvfb, ARepairedFileWhoseBackupCannotBeMadeOutlastsTheGame) {
    fixtures::TTmpfs fs("64m");
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    // The program lives on a nearly full disk, with its player file beside it.
    program_ = fs.FilePath(QStringLiteral("pegu"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PEGU_EXECUTABLE), program_));
    QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
    const QString path = fs.FilePath(QStringLiteral("pegu.HSC"));
    const QByteArray original = NewPlayerFile() + QByteArray(7000, 'x');
    ASSERT_TRUE(PutFileBytes(path, original));
    ASSERT_GE(fs.FillLeaving(4096), 0);
    StartX();
    const QString data = FilePath(QStringLiteral("data"));
    env_.insert(QStringLiteral("XDG_DATA_HOME"), data);

    QProcess game;
    StartProgram(game);
    // The warning comes before the main window, under the program's name, and waits for its
    // button (the bird and its balloon are called "Pegu").
    QString box;
    ASSERT_TRUE(WaitUntil([&] {
        box = XDo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(game.processId()), QStringLiteral("--name"),
                   QStringLiteral("^pegu$")})
                  .section(QLatin1Char('\n'), 0, 0);
        return !box.isEmpty() || game.state() == QProcess::NotRunning;
    }, 60000) && !box.isEmpty()) << "no warning" << Report(game);
    XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    XDo({QStringLiteral("key"), QStringLiteral("--window"), box, QStringLiteral("Return")});
    WaitForMainWindow(game, QStringLiteral("pegu.err"));
    TerminateAndWait(game, QStringLiteral("pegu.err"));

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_EQ(fs.Files(), QStringList({QStringLiteral("pegu"), QStringLiteral("pegu.HSC")}));
    pegu::TGameState saved;
    ASSERT_FALSE(pegu::LoadPlayerFile(saved, QDir(data).filePath(QStringLiteral("Pegu/pegu.HSC"))).Failed);
    ASSERT_NE(saved.CurrentPlayer, nullptr);
    EXPECT_EQ(saved.CurrentPlayer->Name, QStringLiteral("anna"));
    EXPECT_EQ(saved.CurrentPlayer->Level, 1);
}

}  // namespace
