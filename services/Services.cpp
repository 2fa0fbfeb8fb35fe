// SPDX-License-Identifier: GPL-3.0-or-later
// Services: program name, shell, waits, fading, foreground, display test and busy cursor.
#include "Services.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace pegu {

// Only the last dot after the first character cuts: "game.old.exe" gives "game.old", while ".pegu"
// (dot at 0) and "pegu" (no dot, -1) stay whole.
QString ProgramNameFromPath(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    // A leading dot marks a hidden file here, not an extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString GetProgramName() {
    QString path;
    if (QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    // Before an application object exists Qt cannot tell the path, so the link Linux keeps to the
    // running executable is resolved instead.
    if (path.isEmpty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return ProgramNameFromPath(path);
}

bool ShellOpen(const QString& file) {
    if (file.trimmed().isEmpty())
        return false;
    QUrl url;
    // "://" decides between address and file. A file name is made absolute against the current
    // folder first, since a file URL needs a full path.
    if (file.contains(QLatin1String("://")))
        url = QUrl(file, QUrl::StrictMode);
    else
        url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void Delay(quint32 milliseconds) {
    QElapsedTimer clock; // monotonic, so a wait across midnight ends on time
    clock.start();
    if (milliseconds == 0)
        return;
    const qint64 total = milliseconds;
    // Without an application object there are no events to handle, so a plain sleep does.
    if (!QCoreApplication::instance()) {
        QThread::msleep(milliseconds);
        return;
    }
    // Each pass handles everything pending, then sleeps until the next event or the end of
    // the wait instead of spinning the processor.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 remaining = total - clock.elapsed();
        if (remaining <= 0)
            break;
        // The timer takes an int, and a quint32 wait can exceed it; sleeping at most an hour at a
        // time stays in range, and the loop goes round again for the rest.
        wake.start(static_cast<int>(qMin<qint64>(remaining, 1000 * 60 * 60)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (clock.elapsed() >= total)
            break;
    }
    wake.stop();
}

// Values run from 1 to count, or back from count to 1 for a fade-out, and only some are kept. With
// step 3 and count 10, a fade-in gives 3, 5, 7, 9 and the closing 10, a fade-out 8, 6, 4, 2.
QList<int> FadeAlphas(bool fadeIn, int step, int count) {
    QList<int> alphas;
    int counter = 1;
    for (int i = 1; i <= count; ++i) {
        const int value = fadeIn ? i : count + 1 - i;
        if (counter == step) {
            alphas.append(value & 0xFF);
            counter = 1;
        }
        // This also runs right after the reset, so the counter goes on from 2: the first alpha
        // comes after `step` values, the later ones step - 1 apart.
        ++counter;
    }
    if (fadeIn)
        alphas.append(count & 0xFF);
    return alphas;
}

void FadeWindow(QWidget* window, bool fadeIn, int step, int count) {
    if (!window)
        return;
    for (const int alpha : FadeAlphas(fadeIn, step, count)) {
        window->setWindowOpacity(alpha / 255.0);
        Delay(0);
    }
}

// Works on the top-level window that holds the given widget. The result can be false after the
// wait, because the window system may refuse the activation.
bool ForceForegroundWindow(QWidget* window) {
    if (!window)
        return false;
    QWidget* top = window->window();
    if (top->isMinimized())
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (top->isVisible() && top->isActiveWindow())
        return true;
    top->raise();
    top->activateWindow();
    // Activation reaches us as a window-system event; give it a moment to arrive.
    QDeadlineTimer deadline(300);
    while (!top->isActiveWindow() && !deadline.hasExpired()) {
        // Keys and clicks stay queued during the wait, so no handler of theirs runs in the middle
        // of this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!top->isActiveWindow())
            QThread::msleep(5);
    }
    return top->isActiveWindow();
}

bool IsDefaultDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen to ask, the normal 96 dots are assumed.
    if (!screen)
        return true;
    return qRound(screen->logicalDotsPerInchX()) == 96;
}

void SetBusyCursor(bool busy) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (busy) {
        // Override cursors form a stack. Changing the top one instead of pushing another keeps
        // repeated busy calls from piling up.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        // Empties the whole stack, so one call with false ends the hourglass however many calls
        // came before, and takes cursors set elsewhere with it.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace pegu
