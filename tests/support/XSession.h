// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a private X server, with or without a window manager and a sound
// server, looked at with xdotool and by its pixels: what the tests under Xvfb and the window
// benchmark share. Needs no test framework; link pegu_test_xvfb.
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

#include <csignal>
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

class TXSession {
public:
    TXSession() = default;
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;
    virtual ~TXSession() { Stop(); }

    // What is missing for a session at all; empty when everything is there.
    static QString Missing() {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("needs Xvfb and xdotool");
        return {};
    }

    // A copy of the program in a folder of its own, since it keeps its player file beside
    // itself, and a private runtime folder, so that copies of other sessions never meet it.
    // Returns what went wrong, empty when nothing did.
    QString Prepare(const QString& executable) {
        if (!folder_.isValid())
            return QStringLiteral("no temporary folder");
        program_ = folder_.filePath(QStringLiteral("pegu"));
        if (!QFile::copy(executable, program_))
            return QStringLiteral("cannot copy ") + executable;
        QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
        runtime_ = folder_.filePath(QStringLiteral("runtime"));
        if (!QDir().mkpath(runtime_))
            return QStringLiteral("cannot make the runtime folder");
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return {};
    }

    // Starts the server on a display it picks itself. -noreset: by default the server resets
    // whenever its last client leaves, and refuses whoever connects meanwhile; each xdotool
    // call is such a client, so a program starting beside them would at times find no display.
    QString StartServer(const QString& screen = QStringLiteral("1280x1024x24")) {
        xvfb_.setStandardErrorFile(folder_.filePath(QStringLiteral("xvfb.log")));
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!xvfb_.waitForStarted(5000))
            return QStringLiteral("Xvfb did not start");
        QString display;
        if (!WaitUntil([&] {
                xvfb_.waitForReadyRead(100);
                display += QString::fromLatin1(xvfb_.readAllStandardOutput());
                return display.contains(QLatin1Char('\n')) || xvfb_.state() == QProcess::NotRunning;
            }, 10000) || !display.contains(QLatin1Char('\n')))
            return QStringLiteral("Xvfb did not start: ") + QString::fromStdString(Log(QStringLiteral("xvfb.log")));
        display_ = QStringLiteral(":") + display.trimmed();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display_);
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        // The program's settings stay in the session's folder.
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pegu-no-sound"));
        env_.remove(QStringLiteral("XAUTHORITY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.remove(QStringLiteral("QT_SCALE_FACTOR"));
        // The game's own German, whatever the desktop running the session speaks; a test of the
        // language sets its own.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env_.remove(QString::fromLatin1(variable));
        env_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        screen_ = std::make_unique<TXScreen>(display_.toStdString());
        if (!screen_->Connected())
            return QStringLiteral("cannot read the screen of ") + display_;
        return {};
    }

    // What is missing for a window manager; empty when it can run.
    static QString WindowManagerMissing() {
        for (const char* tool : {"openbox", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("needs openbox and xprop");
        return {};
    }

    // Starts openbox on the server, with a home of its own so that no user's configuration
    // reaches it, and waits until it manages windows.
    QString StartWindowManager() {
        const QString home = folder_.filePath(QStringLiteral("wm-home"));
        if (!QDir().mkpath(home))
            return QStringLiteral("cannot make the window manager's home");
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        windowManager_.setProcessEnvironment(env);
        windowManager_.setStandardOutputFile(QProcess::nullDevice());
        windowManager_.setStandardErrorFile(folder_.filePath(QStringLiteral("openbox.log")));
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!windowManager_.waitForStarted(5000))
            return QStringLiteral("openbox did not start");
        if (!WaitUntil([&] {
                return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                           .contains(QStringLiteral("window id")) ||
                       windowManager_.state() == QProcess::NotRunning;
            }, 10000) || windowManager_.state() != QProcess::Running)
            return QStringLiteral("openbox did not start: ") + QString::fromStdString(Log(QStringLiteral("openbox.log")));
        return {};
    }

    // A PulseAudio as a desktop starts it: its default configuration (which suspends an idle
    // sink), a home of its own, and the runtime folder the game looks in. The game's later
    // copies find it; the session's environment takes its home.
    QString StartPulseAudio() {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            return QStringLiteral("needs pulseaudio");
        const QString home = folder_.filePath(QStringLiteral("home"));
        if (!QDir().mkpath(home))
            return QStringLiteral("cannot make the sound server's home");
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("HOME"), home);
        pulse_.setProcessEnvironment(env);
        pulse_.setStandardOutputFile(QProcess::nullDevice());
        pulse_.setStandardErrorFile(folder_.filePath(QStringLiteral("pulse.log")));
        pulse_.start(QStringLiteral("pulseaudio"), {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1")});
        if (!pulse_.waitForStarted(5000))
            return QStringLiteral("PulseAudio did not start");
        if (!WaitUntil([&] {
                return QFile::exists(runtime_ + QStringLiteral("/pulse/native")) || pulse_.state() == QProcess::NotRunning;
            }, 20000) || pulse_.state() != QProcess::Running)
            return QStringLiteral("PulseAudio did not start: ") + QString::fromStdString(Log(QStringLiteral("pulse.log")));
        env_.remove(QStringLiteral("PULSE_SERVER"));
        env_.insert(QStringLiteral("HOME"), home);
        return {};
    }
    // Stops the sound server where it stands: it keeps its connections and never answers.
    bool StopPulseAudio() { return ::kill(static_cast<pid_t>(pulse_.processId()), SIGSTOP) == 0; }

    // Every copy started here is ended before the servers go.
    void Stop() {
        for (const QPointer<QProcess>& p : started_) {
            if (p && p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        started_.clear();
        if (pulse_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(pulse_.processId()), SIGCONT);
            pulse_.kill();
            pulse_.waitForFinished(5000);
        }
        for (QProcess* server : {&windowManager_, &xvfb_}) {
            if (server == &xvfb_)
                screen_.reset();
            if (server->state() != QProcess::NotRunning) {
                server->terminate();
                if (!server->waitForFinished(5000))
                    server->kill();
                server->waitForFinished(2000);
            }
        }
    }

    // Starts a copy of the program in its folder. Its standard error goes to a file of the given
    // name, read with Log(), since a pipe that nobody empties while the session polls would stop
    // the program; with no name it stays a pipe. Another program than the game (a demo of one
    // window) is started the same way. False when it did not start.
    bool StartProgram(QProcess& process, const QString& errorLog = QStringLiteral("pegu.err"),
                      const QString& executable = QString(), const QStringList& arguments = {}) {
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder_.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        if (!errorLog.isEmpty())
            process.setStandardErrorFile(folder_.filePath(errorLog));
        started_.emplace_back(&process);
        process.start(executable.isEmpty() ? program_ : executable, arguments);
        return process.waitForStarted(5000);
    }

    // A file of the session's folder as text, for a failure message.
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
            Failed(tool.toStdString() + ' ' + args.join(' ').toStdString() + " did not finish");
            p.kill();
            p.waitForFinished(1000);
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString XDo(const QStringList& args) const { return Run(QStringLiteral("xdotool"), args); }

    // A property of a window as xprop prints it, e.g. "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1";
    // "... not found." when the window has none.
    QString Property(const QString& id, const QString& name) const {
        return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name});
    }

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

protected:
    // A helper tool that hung; a test fails, a benchmark says so.
    virtual void Failed(const std::string& what) const { std::fprintf(stderr, "%s\n", what.c_str()); }

    QTemporaryDir folder_;
    QString program_, runtime_, display_;
    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess windowManager_;
    QProcess pulse_;

private:
    std::vector<QPointer<QProcess>> started_;
    std::unique_ptr<TXScreen> screen_;
};

}  // namespace pegu::test
