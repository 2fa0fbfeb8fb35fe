// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for tests of the real program under a private X server, looked at with xdotool.
// Header only; needs Qt Core, GoogleTest and PEGU_EXECUTABLE.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pegu::test {

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class XvfbTest : public ::testing::Test {
protected:
    // A copy of the program in a folder of its own, since it keeps its player file beside
    // itself, and a private runtime folder, so that copies of other tests never meet it.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(folder_.isValid());
        program_ = folder_.filePath(QStringLiteral("pegu"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEGU_EXECUTABLE), program_));
        QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
        runtime_ = folder_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts the server on a display it picks itself. -noreset: by default the server resets
    // whenever its last client leaves, and refuses whoever connects meanwhile; each xdotool
    // call is such a client, so a program starting beside them would at times find no display.
    void StartX(const QString& screen = QStringLiteral("1280x1024x24")) {
        xvfb_.setStandardErrorFile(folder_.filePath(QStringLiteral("xvfb.log")));
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        ASSERT_TRUE(xvfb_.waitForStarted(5000));
        QString display;
        ASSERT_TRUE(WaitUntil([&] {
            xvfb_.waitForReadyRead(100);
            display += QString::fromLatin1(xvfb_.readAllStandardOutput());
            return display.contains(QLatin1Char('\n')) || xvfb_.state() == QProcess::NotRunning;
        }, 10000) && display.contains(QLatin1Char('\n')))
            << "Xvfb did not start: " << Log(QStringLiteral("xvfb.log"));
        display_ = QStringLiteral(":") + display.trimmed();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display_);
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pegu-no-sound"));
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.remove(QStringLiteral("QT_SCALE_FACTOR"));
    }

    // Every copy started here is ended before the server goes.
    void TearDown() override {
        for (const QPointer<QProcess>& p : started_) {
            if (p && p->state() != QProcess::NotRunning) {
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

    // Starts a copy of the program in its folder. Its standard error goes to a file of the given
    // name, read with Log(), since a pipe that nobody empties while the test polls would stop
    // the program; with no name it stays a pipe.
    void StartProgram(QProcess& process, const QString& errorLog = QStringLiteral("pegu.err")) {
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder_.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        if (!errorLog.isEmpty())
            process.setStandardErrorFile(folder_.filePath(errorLog));
        started_.emplace_back(&process);
        process.start(program_, {});
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    // A file of the test's folder as text, for a failure message.
    std::string Log(const QString& name) const {
        QFile file(folder_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(1 << 16)).toStdString() : std::string();
    }

    // How a copy stands, with what it wrote to standard error, for a failure message.
    std::string Report(const QProcess& process, const QString& errorLog = QStringLiteral("pegu.err")) const {
        const std::string state = process.state() == QProcess::NotRunning
                                      ? "ended with exit code " + std::to_string(process.exitCode())
                                      : "still running";
        return "; the program " + state + ", its standard error: " + Log(errorLog);
    }

    QString Run(const QString& tool, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(tool, args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString XDo(const QStringList& args) const { return Run(QStringLiteral("xdotool"), args); }

    QTemporaryDir folder_;
    QString program_, runtime_, display_;
    QProcessEnvironment env_;
    QProcess xvfb_;

private:
    std::vector<QPointer<QProcess>> started_;
};

}  // namespace pegu::test
