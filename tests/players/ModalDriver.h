// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a modal dialog from inside its own event loop, so that no test waits on a person.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace driver {

// Runs drive once the dialog's loop is running; a dialog the driver left open is closed
// with the result -1, so the modal call always returns.
inline void OnceShown(std::function<QDialog*()> dialog, std::function<void(QDialog&)> drive) {
    QTimer::singleShot(0, [dialog, drive] {
        QDialog* d = dialog();
        if (!d)
            return;
        drive(*d);
        if (d->isVisible())
            d->done(-1);
    });
}

inline void Press(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

}  // namespace driver
