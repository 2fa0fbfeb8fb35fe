// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the display checks, one copy per user, the bird's greeting and the main window.
#include "StartUp.h"

#include "DialogSupport.h"
#include "QuitSignals.h"
#include "Services.h"
#include "BirdWindow.h"

#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif
#ifdef PEGU_HAVE_XCB
#include <QGuiApplication>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace pegu {

// The reasons are the German source texts; StartErrorMessage shows them translated.
const QString DpiStartError = QStringLiteral(QT_TRANSLATE_NOOP("pegu::StartUp",
    "Das Programm läuft optimal bei einer DPI-Einstellung von \"96\"!\r\n"
    "Ändern Sie die Einstellung, wie nachfolgend beschrieben und\r\n"
    "starten sie anschließend Ihren Rechner sowie das Pogramm erneut!\r\n"
    "(Rechtsklick auf dem Desktop - im Menü \"Eigenschaften\" - Reiter \"Einstellungen\" - "
    "Schalter \"Erweitert\" - dpi-einstellung)"));

const QString ScreenStartError = QStringLiteral(QT_TRANSLATE_NOOP("pegu::StartUp",
    "Sie benötigen eine Bildschirmauflösung \r\n"
    "von mindestens 1024 x 768 Bildpunkten!\r\n"
    "Bitte ändern Sie diese in den Einstellungen der Systemsteuerung!"));

namespace {

const QByteArray ActivateRequest("activate\n");
const QByteArray ActivateAnswer("ok\n");

#ifdef PEGU_HAVE_XCB
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Asks for the focus with the server's current time. Qt stamps its own request with the time
// of the last event it saw, which the server or the window manager may find too old when
// another program took the focus since; a request from a second copy is such a case.
void ActivateOnX11(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const xcb_window_t win = xcb_window_t(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    const xcb_atom_t activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
    bool managed = false;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
            nullptr)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        managed = std::find(atoms, atoms + count, activeWindow) != atoms + count;
        free(reply);
    }
    if (managed) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = win;
        event.type = activeWindow;
        event.data.data32[0] = 2;  // on behalf of the user, like a task bar
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, win, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, win, XCB_CURRENT_TIME);
    }
    xcb_flush(c);
}
#endif

// True while a live process holds the lock file open under its exclusive lock. A lock file
// that no process holds in that way was left by a copy that died.
bool HeldByALiveProcess(const QString& lockPath) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;  // gone already: nobody holds it
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also lets go of the lock if we took it
    return held;
#else
    Q_UNUSED(lockPath);
    return true;  // elsewhere the lock's own stale test decides
#endif
}

// Restores the main window if minimised and activates the window that takes input.
void BringForward(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    // An open modal box takes the input: it comes up above the main window and gets the focus.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        window = modal;
    }
#ifdef PEGU_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window->windowHandle() &&
        window->windowHandle()->isExposed())
        ActivateOnX11(window);
#endif
    ForceForegroundWindow(window);
}

}  // namespace

// Qt 6 scales the whole interface to the screen and reports 96 dpi for every screen, so the
// dpi refusal cannot happen any more; it stays for the order of the checks. The size check
// still decides, on the screen's size in those scaled pixels.
QString CheckDisplay(bool defaultDpi, QSize screenSize) {
    if (!defaultDpi)
        return DpiStartError;
    if (screenSize.width() < 1024 || screenSize.height() < 768)
        return ScreenStartError;
    return {};
}

QString ForDisplay(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString StartErrorMessage(const QString& startError) {
    return QCoreApplication::translate("pegu::StartUp", "Programm wird nicht ausgeführt.%1%2%3")
        .arg(QStringLiteral("\r\n"), QStringLiteral("\r\n"),
             QCoreApplication::translate("pegu::StartUp", qUtf8Printable(startError)));
}

// ---- TInstanceGuard -------------------------------------------------------------------------

QString TInstanceGuard::InstanceName() {
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    user.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
#endif
    return QStringLiteral("TPeguForm-") + user;
}

QString TInstanceGuard::DefaultFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

TInstanceGuard::TInstanceGuard(const QString& folder) {
    const QDir dir(folder.isEmpty() ? DefaultFolder() : folder);
    lockPath_ = dir.filePath(InstanceName() + QStringLiteral(".lock"));
#ifdef Q_OS_UNIX
    serverPath_ = dir.filePath(InstanceName() + QStringLiteral(".socket"));
#else
    serverPath_ = InstanceName();
#endif
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            ReadRequest(socket);
        }
    });
}

TInstanceGuard::~TInstanceGuard() {
    server_.close();
    if (lock_)
        lock_->unlock();
}

TInstanceGuard::TAcquire TInstanceGuard::Acquire() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process is gone counts as stale, however long the game has run.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (lock_->error() != QLockFile::LockFailedError) {
            lock_.reset();
            return TAcquire::Unguarded;
        }
        // The lock's own stale test asks whether the recorded process id still runs under the
        // program's name; on a busy machine a killed copy's id can already belong to another
        // process (this very one, even). The kernel lock on the file goes with its holder.
        if (HeldByALiveProcess(lockPath_) || !lock_->removeStaleLockFile() || !lock_->tryLock(0))
            return TAcquire::Other;
    }
    Listen();
    return TAcquire::First;
}

void TInstanceGuard::Listen() {
    // We hold the lock, so a socket left at our place belongs to a copy that died.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(serverPath_)) {
        QLocalServer::removeServer(serverPath_);
        server_.listen(serverPath_);
    }
}

TInstanceGuard::TAcquire TInstanceGuard::TakeOver() {
    // A live copy keeps a lock on its lock file; only a file nobody holds can be removed.
    if (lock_ && lock_->removeStaleLockFile() && lock_->tryLock(0)) {
        Listen();
        return TAcquire::First;
    }
    lock_.reset();
    return TAcquire::Unguarded;
}

TInstanceGuard::TAcquire TInstanceGuard::AcquireOrHandOver(int answerMs) {
    const TAcquire acquired = Acquire();
    if (acquired != TAcquire::Other || AskRunningToActivate(answerMs))
        return acquired;
    return TakeOver();
}

void TInstanceGuard::Release() {
    server_.close();
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

void TInstanceGuard::ReleaseWhenClosed(QWidget* window) { window->installEventFilter(this); }

bool TInstanceGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        // The close may still be refused; look once it has been handled.
        QPointer<QWidget> window(qobject_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, window] {
            if (window && !window->isVisible())
                Release();
        });
    }
    return QObject::eventFilter(watched, event);
}

void TInstanceGuard::ReadRequest(QLocalSocket* socket) {
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(64);
    // The answer tells the asking copy that this one is alive and comes forward.
    if (line == ActivateRequest)
        socket->write(ActivateAnswer);
    socket->disconnectFromServer();
    if (line == ActivateRequest && OnActivate)
        OnActivate();
}

bool TInstanceGuard::AskRunningToActivate(int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    // The first copy may be between taking the lock and listening; try for a moment.
    do {
        QLocalSocket socket;
        socket.connectToServer(serverPath_);
        if (socket.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed())))) {
            socket.write(ActivateRequest);
            // A copy that hangs still accepts the connection; only its answer counts.
            bool answered = socket.waitForBytesWritten(qMax(1, timeoutMs - int(clock.elapsed())));
            while (answered && !socket.canReadLine())
                answered = clock.elapsed() < timeoutMs &&
                           socket.waitForReadyRead(qMax(1, timeoutMs - int(clock.elapsed())));
            answered = answered && socket.readLine(64) == ActivateAnswer;
            socket.abort();
            return answered;
        }
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

// ---- RunStartUp -----------------------------------------------------------------------------

int RunStartUp(QApplication& app, TMainWindowOptions options) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QString startError = CheckDisplay(IsDefaultDpi(), area.size());

    TInstanceGuard guard;
    // Another copy that answers comes forward, and this one ends without a word.
    if (guard.AcquireOrHandOver() == TInstanceGuard::TAcquire::Other)
        return 0;

    if (!TrimControl(startError).isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, GetProgramName(),
                        ForDisplay(StartErrorMessage(startError)), QMessageBox::Ok);
        box.exec();
        return 1;
    }

    // The sound server is asked in the background while the bird comes up, unless the player has
    // switched sound off: then it is not contacted at all.
    SetSoundEnabled(SoundSettingOn());
    StartSoundSystem();
    const QPoint centre(area.x() + area.width() / 2, area.y() + area.height() / 2);
    QCursor::setPos(centre);

    std::unique_ptr<TMainWindow> form;
    {
        // The bird stands while the main window is built and goes, also when that fails.
        auto bird = std::make_unique<TBirdWindow>();
        bird->move(centre);
        bird->setEnabled(true);
        bird->show();
        bird->Speak(QCoreApplication::translate("pegu::StartUp", "Hallo"), true);
        QThread::msleep(100);
        bird->Speak(GetSystemInformation() + QStringLiteral("\r\n") +
                        QCoreApplication::translate("pegu::StartUp", "Bitte warten!"),
                    false);
        bird->repaint();
        form = std::make_unique<TMainWindow>(std::move(options));
        bird->repaint();
    }

    TMainWindow* main = form.get();
    guard.OnActivate = [main] { BringForward(main); };
    guard.ReleaseWhenClosed(main);
    // An end asked for by the system saves without asking anyone and does not wait for a
    // click, also when a box is open.
    InstallQuitSignals([main] {
        main->EndOnRequest();
        QCoreApplication::exit(0);  // a failed save turns into the exit status below
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, main, [main](QSessionManager&) {
        main->SaveAtSessionEnd();
    });
    main->show();
    const int code = app.exec();
    // Progress that could not be saved at the end is a failure, however the window closed.
    return code == 0 && main->EndSaveFailed() ? SaveFailedExitCode : code;
}

}  // namespace pegu
