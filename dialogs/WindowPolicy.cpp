// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's windows stand to its main window.
#include "WindowPolicy.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace pegu {

TWindowPolicy::TWindowPolicy(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
    qApp->installEventFilter(this);
}

TWindowPolicy::~TWindowPolicy() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TWindowPolicy::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !main_ || widget == main_ || !widget->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        // Every other window of the program stays above the main window.
        QWindow* handle = widget->windowHandle();
        const Qt::WindowType type = widget->windowType();
        if (handle && main_->windowHandle() && !handle->transientParent() && type != Qt::Popup &&
            type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop)
            handle->setTransientParent(main_->windowHandle());
    } else if (event->type() == QEvent::Hide && widget->isModal()) {
        // Without a window manager nobody else would give the main window the keyboard back.
        QTimer::singleShot(0, main_, [main = main_] {
            if (main && main->isVisible() && !main->isMinimized() && !QApplication::activeModalWidget() &&
                !QApplication::activeWindow())
                main->activateWindow();
        });
    }
    return false;
}

}  // namespace pegu
