// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the display checks, one copy per user, the bird's greeting and the main window.
#pragma once

#include "MainWindow.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QWidget;

namespace pegu {

extern const QString DpiStartError;
extern const QString ScreenStartError;

// The reason not to run on this display, empty when it will do; the first failing check decides.
QString CheckDisplay(bool defaultDpi, QSize screenSize);
// "Programm wird nicht ausgeführt.", an empty line, and the reason.
QString StartErrorMessage(const QString& startError);
// Message boxes show line ends as lines; a bare CR would show as a box.
QString ForDisplay(QString text);

// Makes sure one copy of the program runs per user. The first copy holds a lock file and
// listens on a local socket, both named after "TPeguForm" and the user, in the user's
// runtime folder; a later copy finds the lock taken and asks the first to come forward.
class TInstanceGuard : public QObject {
    Q_OBJECT

public:
    enum class TAcquire { First, Other, Unguarded };

    // folder: where lock and socket live; empty means the user's runtime folder.
    explicit TInstanceGuard(const QString& folder = {});
    ~TInstanceGuard() override;

    // First: this copy holds the lock and listens. Other: a copy is running. Unguarded: the
    // lock cannot be made at all (no writable folder); the program runs without the guard.
    TAcquire Acquire();
    // Asks the running copy to come to the front; true only when it answered in time.
    bool AskRunningToActivate(int timeoutMs = HandOverAnswerMs) const;
    // After an unanswered hand-over: takes a lock whose holder does not keep it (a stale
    // lock, a process id now used by another program) and listens; First when that worked,
    // otherwise Unguarded, and this copy runs without the guard.
    TAcquire TakeOver();
    // The whole decision of start-up: Other only when a running copy answered the
    // hand-over, so that a lock nobody answers for never keeps the user out.
    TAcquire AcquireOrHandOver(int answerMs = HandOverAnswerMs);
    // Gives up lock and socket at once, so that a copy started right after can run.
    void Release();
    // Releases the guard as soon as the window has closed, not only when the program ends.
    void ReleaseWhenClosed(QWidget* window);

    static constexpr int HandOverAnswerMs = 2000;

    // Called on the UI thread when a later copy asks this one to come forward.
    std::function<void()> OnActivate;

    QString LockPath() const { return lockPath_; }
    QString ServerPath() const { return serverPath_; }

    // "TPeguForm-<user id>".
    static QString InstanceName();
    // The user's runtime folder, or the temporary folder when there is none.
    static QString DefaultFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadRequest(class QLocalSocket* socket);
    void Listen();

    QString lockPath_;
    QString serverPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

// The exit code when the player file could not be saved at the end.
inline constexpr int SaveFailedExitCode = 1;

// The whole start-up and the message loop; returns the program's exit code.
int RunStartUp(QApplication& app, TMainWindowOptions options);

}  // namespace pegu
