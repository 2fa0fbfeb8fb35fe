// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb: SIGTERM with nowhere to save ends it at once, with the reason
// on standard error and no box waiting for a click, also when a box is already open; closed
// by the player, it says so in a box. Either way it ends with a failure.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "XvfbTest.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using pegu::test::WaitUntil;

class QuitSignalXvfb : public pegu::test::XvfbTest {
protected:
    QStringList Windows() {
        return XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(game_.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts the game so that no file of any size can be written: every save fails.
    void StartWithNowhereToSave() {
        StartX();
        game_.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        StartProgram(game_, {});  // no file can grow: its standard error stays a pipe
        // The main window is the one of its size; the bird is gone before it shows.
        ASSERT_TRUE(WaitUntil([&] {
            return !(main_ = MainWindow()).isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000) && !main_.isEmpty())
            << "no main window; standard error: " << game_.readAllStandardError().toStdString();
    }

    QString MainWindow() {
        // The bird's balloon can be as wide, never as tall.
        for (const QString& id : Windows()) {
            const QString shape = XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
            int width = 0, height = 0;
            for (const QString& line : shape.split(QLatin1Char('\n'))) {
                if (line.startsWith(QStringLiteral("WIDTH=")))
                    width = line.mid(6).toInt();
                if (line.startsWith(QStringLiteral("HEIGHT=")))
                    height = line.mid(7).toInt();
            }
            if (width >= 400 && height >= 350)
                return id;
        }
        return {};
    }

    void TerminateAndExpectAQuietEnd() {
        ::kill(static_cast<pid_t>(game_.processId()), SIGTERM);
        ASSERT_TRUE(game_.waitForFinished(15000)) << "still running: a box waits for a click";
        EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game_.exitCode(), 1);
        const QString err = QString::fromUtf8(game_.readAllStandardError());
        EXPECT_TRUE(err.contains(QStringLiteral("Die Spielerdatei konnte nicht gespeichert werden"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Datei zu groß"))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
    }

    QProcess game_;
    QString main_;
};

TEST_F(QuitSignalXvfb, SigtermWithNowhereToSaveEndsAtOnce) {
    StartWithNowhereToSave();
    TerminateAndExpectAQuietEnd();
}

TEST_F(QuitSignalXvfb, SigtermWhileABoxIsOpenEndsAtOnce) {
    StartWithNowhereToSave();
    // F1 opens the rules box, which waits for a click.
    XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main_});
    XDo({QStringLiteral("key"), QStringLiteral("--window"), main_, QStringLiteral("F1")});
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList windows = Windows();
        return std::any_of(windows.begin(), windows.end(), [&](const QString& id) { return id != main_; });
    }, 20000)) << "the rules box did not open";
    TerminateAndExpectAQuietEnd();
}

TEST_F(QuitSignalXvfb, ClosedWithNowhereToSaveItSaysSoAndFails) {
    StartWithNowhereToSave();
    int x = 0, y = 0;
    for (const QString& line : XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), main_}).split('\n')) {
        if (line.startsWith(QStringLiteral("X=")))
            x = line.mid(2).toInt();
        if (line.startsWith(QStringLiteral("Y=")))
            y = line.mid(2).toInt();
    }
    // The close button at the right end of the window's own title bar.
    XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x + 474 - 16),
         QString::number(y + 13), QStringLiteral("click"), QStringLiteral("1")});
    QString box;
    ASSERT_TRUE(WaitUntil([&] {
        box = XDo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(game_.processId()), QStringLiteral("--name"),
                   QStringLiteral("^pegu$")})
                  .section(QLatin1Char('\n'), 0, 0);
        return !box.isEmpty() || game_.state() == QProcess::NotRunning;
    }, 20000) && !box.isEmpty()) << "no box after closing";
    XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    XDo({QStringLiteral("key"), QStringLiteral("--window"), box, QStringLiteral("Return")});
    ASSERT_TRUE(game_.waitForFinished(15000)) << "still running after the box";
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
}

}  // namespace
