// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb: a second start hands over to the first; a killed copy blocks nothing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "XvfbTest.h"

#include <unistd.h>

namespace {

using pegu::test::WaitUntil;

class SingleInstanceXvfb : public pegu::test::XvfbTest {
protected:
    // The visible windows of the size of a main window, of one process or of all.
    QStringList MainWindows(qint64 pid = 0) {
        QStringList args{QStringLiteral("search"), QStringLiteral("--onlyvisible")};
        if (pid)
            args << QStringLiteral("--pid") << QString::number(pid);
        else
            args << QStringLiteral("--name") << QStringLiteral(".*");
        QStringList found;
        for (const QString& id : XDo(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString shape = XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
            int width = 0;
            for (const QString& line : shape.split(QLatin1Char('\n')))
                if (line.startsWith(QStringLiteral("WIDTH=")))
                    width = line.mid(6).toInt();
            // The root window has no process; every window of ours names its process.
            if (width >= 300 && !XDo({QStringLiteral("getwindowpid"), id}).isEmpty())
                found << id;
        }
        return found;
    }

    // Every visible window with its name and size, to tell what is on the screen.
    QString VisibleWindows() {
        QString all;
        const QStringList ids = XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral(".*")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids)
            all += XDo({QStringLiteral("getwindowname"), id}) + QStringLiteral(" | ") +
                   XDo({QStringLiteral("getwindowgeometry"), id}).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                   QLatin1Char('\n');
        return all;
    }

    QString Focus() { return XDo({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}); }

    // The focus lies on a main window of the process (its window may be made anew meanwhile).
    bool MainWindowActive(const QProcess& process) {
        const QString focus = Focus();
        return !focus.isEmpty() && MainWindows(process.processId()).contains(focus);
    }

    // Puts the keyboard focus on the bare desktop, away from every window.
    void FocusDesktop() {
        const QString where = XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"),
                                   QStringLiteral("2"), QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
        for (const QString& line : where.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("WINDOW=")))
                XDo({QStringLiteral("windowfocus"), line.mid(7)});
    }

    void Start(QProcess& process, const QString& errorLog) { StartProgram(process, errorLog); }

    // Starts a later copy and expects it to end by itself, silently and successfully.
    void StartSecondCopy() {
        QProcess second;
        Start(second, QStringLiteral("second.err"));
        ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy kept running"
                                                   << Report(second, QStringLiteral("second.err"));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << Report(second, QStringLiteral("second.err"));
    }

    QProcess first_;
    QProcess third_;
};

TEST_F(SingleInstanceXvfb, SecondStartBringsFirstForwardAndAKilledCopyBlocksNothing) {
    StartX();
    Start(first_, QStringLiteral("first.err"));
    ASSERT_TRUE(WaitUntil([&] {
        return first_.state() == QProcess::NotRunning || MainWindows(first_.processId()).size() == 1;
    }, 60000) && first_.state() == QProcess::Running)
        << "no main window" << Report(first_, QStringLiteral("first.err"));
    ASSERT_TRUE(WaitUntil([&] { return MainWindowActive(first_); }, 10000));

    FocusDesktop();
    ASSERT_FALSE(MainWindowActive(first_));
    StartSecondCopy();
    EXPECT_TRUE(WaitUntil([&] { return MainWindowActive(first_); }, 10000)) << "first window not active";
    EXPECT_EQ(MainWindows().size(), 1);
    EXPECT_EQ(first_.state(), QProcess::Running);

    // Killed without a chance to clean up: the lock stays behind.
    first_.kill();
    ASSERT_TRUE(first_.waitForFinished(5000));
    EXPECT_TRUE(QFile::exists(
        QDir(runtime_).filePath(QStringLiteral("TPeguForm-%1.lock").arg(::getuid()))));

    Start(third_, QStringLiteral("third.err"));
    // waitForFinished(0) lets the process object see an early end, with its code.
    ASSERT_TRUE(WaitUntil([&] {
        return third_.waitForFinished(0) || MainWindows(third_.processId()).size() == 1;
    }, 60000)) << "a new start after the kill did not come up; windows on the screen:\n"
               << VisibleWindows().toStdString();
    ASSERT_EQ(third_.state(), QProcess::Running)
        << "a new start after the kill ended by itself" << Report(third_, QStringLiteral("third.err"));

    // The new copy answers later ones again.
    ASSERT_TRUE(WaitUntil([&] { return MainWindowActive(third_); }, 10000));
    FocusDesktop();
    StartSecondCopy();
    EXPECT_TRUE(WaitUntil([&] { return MainWindowActive(third_); }, 10000));
    EXPECT_EQ(MainWindows().size(), 1);

    // A polite end closes the window normally, which writes the player file beside the program.
    third_.terminate();
    ASSERT_TRUE(third_.waitForFinished(10000));
    EXPECT_EQ(third_.exitCode(), 0) << Report(third_, QStringLiteral("third.err"));
    EXPECT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
}

}  // namespace
