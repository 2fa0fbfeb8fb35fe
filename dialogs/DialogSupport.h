// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the program's own dialogs: fonts, text splitting, placement, dragging.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QStringList>

class QWidget;

namespace pegu {

// Colours shared by the message and about windows.
inline constexpr QColor DialogWindowColor{51, 94, 168};
inline constexpr QColor DialogLightColor{209, 225, 250};
inline constexpr QColor DialogTextBackColor{154, 123, 31};
inline constexpr QColor DialogNavy{0, 0, 128};

// A font of the given family and pixel height, falling back to the system's sans-serif.
QFont DialogFont(const QString& family, int pixelSize, bool bold = false);
// The regular small font that the dialogs measure their texts with.
QFont MeasureFont();
// The same font in bold, that the message and update windows show their texts in.
QFont BoldTextFont();

// Cuts leading and trailing blanks and control characters (every code up to U+0020).
QString TrimControl(const QString& text);
// Splits at CR LF, CR or LF; a final line end opens no further line, an empty text has none.
QStringList SplitLines(const QString& text);

// The main window, found by its object name "MainWindow"; nullptr when there is none.
QWidget* FindMainWindow();
// Centres window over the visible main window, otherwise on the screen.
void CentreWindow(QWidget* window);
// Tooltips of the whole program take the dialogs' light blue from the first dialog on.
void SetTooltipColour();

// Lets the user drag a frameless window by one of its widgets (its bottom bar): the window
// manager's own move where it offers one, otherwise the window follows the mouse.
class TBarDragger : public QObject {
public:
    TBarDragger(QWidget* handle, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool dragging_ = false;
    QPoint grabOffset_;
};

}  // namespace pegu
