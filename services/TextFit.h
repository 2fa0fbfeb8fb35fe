// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that fit their controls whatever font the system has: narrowed first, then cut short with
// "…", never clipped in the middle of a glyph.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace pegu {

// How far a font is narrowed, and then made smaller, before a text is cut short: in percent of
// its width, and of its height.
inline constexpr int NarrowestStretch = 75;
inline constexpr int SmallestSize = 75;

struct TFittedText {
    QFont Font;
    QString Text;       // as shown: the lines joined by "\n", those too long cut short with "…"
    bool Cut = false;   // true when the text had to be cut short
};

// The largest font from `font` in which every line of `text` is at most `width` pixels wide:
// narrowed down to NarrowestStretch first, then smaller down to SmallestSize; lines that do not
// fit even then are cut short with "…".
TFittedText FitText(const QFont& font, const QString& text, int width);

// Shows a text in a label of one line so that it fits the label's room (its width, and no more
// than its parent shows of it); the whole text becomes the tooltip when it had to be cut short.
void SetFittedText(QLabel* label, const QString& text);

// The width a widget can show text in: its contents, within what its parent shows of it.
int VisibleTextWidth(const QWidget* widget);

}  // namespace pegu
