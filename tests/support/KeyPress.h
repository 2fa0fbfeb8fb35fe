// SPDX-License-Identifier: GPL-3.0-or-later
// A key pressed on a widget, sent straight to it as widget tests do.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pegu {

inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

}  // namespace pegu
