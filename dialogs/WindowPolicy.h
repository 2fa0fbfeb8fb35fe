// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's windows stand to its main window, program-wide: every other window stays
// above it (also under a window manager), and when a box or dialog closes, the main window takes
// the keyboard back, as the desktop gives it back on other systems.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pegu {

class TWindowPolicy : public QObject {
public:
    // Watches every window of the application from now on, for the life of `mainWindow`.
    explicit TWindowPolicy(QWidget* mainWindow);
    ~TWindowPolicy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> main_;
};

}  // namespace pegu
