// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb: SIGTERM with nowhere to save ends it at once, with the reason
// on standard error and no box waiting for a click, also when a box is already open.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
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

class QuitSignalXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(folder_.isValid());
        program_ = folder_.filePath(QStringLiteral("pegu"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEGU_EXECUTABLE), program_));
        QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
        const QString runtime = folder_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb_.waitForStarted(5000));
        QString display;
        ASSERT_TRUE(WaitUntil([&] {
            xvfb_.waitForReadyRead(100);
            display += QString::fromLatin1(xvfb_.readAllStandardOutput());
            return display.contains(QLatin1Char('\n'));
        }, 10000)) << "Xvfb did not start";

        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display.trimmed());
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void TearDown() override {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished(5000);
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

    QStringList Windows() {
        return XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(game_.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Starts the game so that no file of any size can be written: every save fails.
    void StartWithNowhereToSave() {
        game_.setProcessEnvironment(env_);
        game_.setWorkingDirectory(folder_.path());
        game_.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        game_.start(program_, {});
        ASSERT_TRUE(game_.waitForStarted(5000));
        // The main window is the one of its size; the bird is gone before it shows.
        ASSERT_TRUE(WaitUntil([&] { return !(main_ = MainWindow()).isEmpty(); }, 60000)) << "no main window";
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
        const QString err = QString::fromUtf8(game_.readAllStandardError());
        EXPECT_TRUE(err.contains(QStringLiteral("Die Spielerdatei konnte nicht gespeichert werden"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Datei zu groß"))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
    }

    QTemporaryDir folder_;
    QString program_;
    QProcessEnvironment env_;
    QProcess xvfb_;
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

}  // namespace
