// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a window measured against the room its control shows it in: labels, push
// buttons, text fields, and controls that paint their own texts (IPaintsTexts).
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace pegu::test {

// One line for each text of the window's shown controls that does not fit: wider or taller
// than its control's contents, or than what the control's parents show of it. Empty when every
// text fits. Child windows are left to their own check.
QStringList TextsThatDoNotFit(const QWidget* window);

// True when the fonts in use are the game's own (DejaVu): the measures mean something only then.
bool MeasuringWithTheGamesFonts();

}  // namespace pegu::test
