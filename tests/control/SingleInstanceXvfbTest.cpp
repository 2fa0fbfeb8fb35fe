// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb: a second start hands over to the first; a killed copy blocks nothing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

class SingleInstanceXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(folder_.isValid());

        // Pegu keeps its player file beside itself: run a copy that lives in our folder.
        program_ = folder_.filePath(QStringLiteral("pegu"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEGU_EXECUTABLE), program_));
        QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
        runtime_ = folder_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // A screen large enough for the game; Xvfb tells which display it took.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb_.waitForStarted(5000));
        ASSERT_TRUE(WaitUntil([&] {
            xvfb_.waitForReadyRead(100);
            display_ += QString::fromLatin1(xvfb_.readAllStandardOutput());
            return display_.contains(QLatin1Char('\n'));
        }, 10000)) << "Xvfb did not start";
        display_ = QStringLiteral(":") + display_.trimmed();

        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display_);
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void TearDown() override {
        for (QProcess* p : {&first_, &third_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            if (!xvfb_.waitForFinished(5000))
                xvfb_.kill();
            xvfb_.waitForFinished(2000);
        }
    }

    QString XDo(const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(QStringLiteral("xdotool"), args);
        tool.waitForFinished(5000);
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }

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

    void Start(QProcess& process) {
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder_.path());
        process.start(program_, {});
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    // Starts a later copy and expects it to end by itself, silently and successfully.
    void StartSecondCopy() {
        QProcess second;
        Start(second);
        ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy kept running";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }

    QTemporaryDir folder_;
    QString program_;
    QString runtime_;
    QString display_;
    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess first_;
    QProcess third_;
};

TEST_F(SingleInstanceXvfb, SecondStartBringsFirstForwardAndAKilledCopyBlocksNothing) {
    Start(first_);
    ASSERT_TRUE(WaitUntil([&] { return MainWindows(first_.processId()).size() == 1; }, 60000))
        << "no main window";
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

    Start(third_);
    // waitForFinished(0) lets the process object see an early end, with its code and output.
    ASSERT_TRUE(WaitUntil([&] {
        return third_.waitForFinished(0) || MainWindows(third_.processId()).size() == 1;
    }, 60000)) << "a new start after the kill did not come up; windows on the screen:\n"
               << VisibleWindows().toStdString();
    ASSERT_EQ(third_.state(), QProcess::Running)
        << "a new start after the kill ended by itself with code " << third_.exitCode() << ": "
        << third_.readAllStandardError().toStdString();

    // The new copy answers later ones again.
    ASSERT_TRUE(WaitUntil([&] { return MainWindowActive(third_); }, 10000));
    FocusDesktop();
    StartSecondCopy();
    EXPECT_TRUE(WaitUntil([&] { return MainWindowActive(third_); }, 10000));
    EXPECT_EQ(MainWindows().size(), 1);

    // A polite end closes the window normally, which writes the player file beside the program.
    third_.terminate();
    ASSERT_TRUE(third_.waitForFinished(10000));
    EXPECT_EQ(third_.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
}

}  // namespace
