// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a modal dialog from inside its own event loop, so that no test waits on a person.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "WindowWaiter.h"

#include <functional>

namespace driver {

// Runs drive once the dialog is shown; a dialog the driver left open is closed with the
// result -1, so the modal call always returns. Keep the result until the dialog has been shown.
[[nodiscard]] inline pegu::test::TWhenShown OnceShown(std::function<QDialog*()> dialog,
                                                      std::function<void(QDialog&)> drive) {
    return pegu::test::TWhenShown("the dialog", [dialog = std::move(dialog), drive = std::move(drive)] {
        QDialog* d = dialog();
        if (!d || !d->isVisible() || QApplication::activeModalWidget() != d)
            return false;
        drive(*d);
        if (d->isVisible())
            d->done(-1);
        return true;
    });
}

inline void Press(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

}  // namespace driver
