// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for tests of the real program under a private X server, looked at with xdotool and
// by its pixels, with or without a window manager. Needs PEGU_EXECUTABLE; link pegu_test_xvfb.
#pragma once

#include "MainWindowPlaces.h"
#include "XScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
        // The program's settings stay in the test's folder.
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pegu-no-sound"));
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // The game's own German, whatever the desktop running the tests speaks; a test of the
        // language sets its own.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env_.remove(QString::fromLatin1(variable));
        env_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        screen_ = std::make_unique<TXScreen>(display_.toStdString());
        ASSERT_TRUE(screen_->Connected()) << "cannot read the screen of " << display_.toStdString();
    }

    // Starts openbox on the server, with a home of its own so that no user's configuration
    // reaches it, and waits until it manages windows. Without openbox the test is skipped:
    // callers check IsSkipped().
    void StartWindowManager() {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            GTEST_SKIP() << "needs openbox and xprop";
        const QString home = folder_.filePath(QStringLiteral("wm-home"));
        ASSERT_TRUE(QDir().mkpath(home));
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        windowManager_.setProcessEnvironment(env);
        windowManager_.setStandardOutputFile(QProcess::nullDevice());
        windowManager_.setStandardErrorFile(folder_.filePath(QStringLiteral("openbox.log")));
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(windowManager_.waitForStarted(5000));
        ASSERT_TRUE(WaitUntil([&] {
            return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains(QStringLiteral("window id")) ||
                   windowManager_.state() == QProcess::NotRunning;
        }, 10000) && windowManager_.state() == QProcess::Running)
            << "openbox did not start: " << Log(QStringLiteral("openbox.log"));
    }

    // A property of a window as xprop prints it, e.g. "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1";
    // "... not found." when the window has none.
    QString Property(const QString& id, const QString& name) const {
        return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name});
    }

    // A rectangle of the screen, as 0xRRGGBB pixels row by row.
    std::vector<std::uint32_t> Grab(const QRect& r) const {
        return screen_ ? screen_->Grab(r.x(), r.y(), r.width(), r.height()) : std::vector<std::uint32_t>();
    }
    std::uint32_t Pixel(const QPoint& at) const { return screen_ ? screen_->Pixel(at.x(), at.y()) : 0xFFFFFFFFu; }

    // True when the main window at `origin` has its curtain up and standing still: its edge
    // lies where a raised curtain's edge lies, in two looks some milliseconds apart.
    bool CurtainUp(const QPoint& origin) const {
        const QPoint edge = origin + places::CurtainEdgeUp;
        auto up = [&] {
            return Pixel(edge) == places::CurtainEdgeColour &&
                   Pixel(edge + QPoint(0, 1)) != places::CurtainEdgeColour;
        };
        if (!up())
            return false;
        QThread::msleep(30);
        return up();
    }
    // The board of the main window at `origin`, as pixels.
    std::vector<std::uint32_t> BoardPixels(const QPoint& origin) const {
        return Grab(places::Board.translated(origin));
    }

    // Every copy started here is ended before the server goes.
    void TearDown() override {
        for (const QPointer<QProcess>& p : started_) {
            if (p && p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        if (windowManager_.state() != QProcess::NotRunning) {
            windowManager_.terminate();
            if (!windowManager_.waitForFinished(5000))
                windowManager_.kill();
            windowManager_.waitForFinished(2000);
        }
        screen_.reset();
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
    // Another program than the game (a demo of one window) is started the same way.
    void StartProgram(QProcess& process, const QString& errorLog = QStringLiteral("pegu.err"),
                      const QString& executable = QString(), const QStringList& arguments = {}) {
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder_.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        if (!errorLog.isEmpty())
            process.setStandardErrorFile(folder_.filePath(errorLog));
        started_.emplace_back(&process);
        process.start(executable.isEmpty() ? program_ : executable, arguments);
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
        if (!p.waitForFinished(10000)) {
            ADD_FAILURE() << tool.toStdString() << ' ' << args.join(' ').toStdString() << " did not finish";
            p.kill();
            p.waitForFinished(1000);
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString XDo(const QStringList& args) const { return Run(QStringLiteral("xdotool"), args); }

    // A window's title exactly, blanks at its ends included.
    QString Name(const QString& id) const {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
        p.waitForFinished(5000);
        QString name = QString::fromUtf8(p.readAllStandardOutput());
        if (name.endsWith(QLatin1Char('\n')))
            name.chop(1);
        return name;
    }
    // The visible windows of a process.
    QStringList WindowsOf(const QProcess& process) const {
        return XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(process.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QRect Geometry(const QString& id) const {
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& line : XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split('\n')) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QStringLiteral("X="))) x = value.toInt();
            if (line.startsWith(QStringLiteral("Y="))) y = value.toInt();
            if (line.startsWith(QStringLiteral("WIDTH="))) w = value.toInt();
            if (line.startsWith(QStringLiteral("HEIGHT="))) h = value.toInt();
        }
        return QRect(x, y, w, h);
    }
    QString Focus() const { return XDo({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}); }
    // A visible window of the process of exactly this size, or empty.
    QString WindowOfSize(const QProcess& process, const QSize& size) const {
        for (const QString& id : WindowsOf(process))
            if (Geometry(id).size() == size)
                return id;
        return {};
    }
    // Clicks at a point of the screen.
    void ClickAt(const QPoint& p, int repeat = 1) const {
        // No --sync: it waits for the pointer to move, for ever when it is already there.
        XDo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat), QStringLiteral("--delay"),
             QStringLiteral("60"), QStringLiteral("1")});
    }

    QTemporaryDir folder_;
    QString program_, runtime_, display_;
    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess windowManager_;

private:
    std::vector<QPointer<QProcess>> started_;
    std::unique_ptr<TXScreen> screen_;
};

}  // namespace pegu::test
