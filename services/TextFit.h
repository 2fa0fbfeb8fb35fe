// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that fit their controls whatever font the system has: narrowed first, then cut short with
// "…", never clipped in the middle of a glyph.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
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

// A caption as shown: "&" marks the underlined letter and is not drawn, "&&" stands for "&".
QString WithoutMnemonic(const QString& text);

// The font a control paints its own caption in: the control's font narrowed until the caption,
// without its "&", fits the width of its room. The last answer is kept, as every paint asks.
class TCaptionFit {
public:
    const QFont& Font(const QFont& font, const QString& caption, int width);

private:
    bool fitted_ = false;
    QFont font_;
    QString caption_;
    int width_ = 0;
    QFont shown_;
};

// Gives a push button a caption that fits beside its icon in the room its style leaves: the
// button's font narrowed, the caption cut short only when even that is too wide (its
// mnemonic is then lost; the whole caption becomes the tooltip).
void SetFittedText(QPushButton* button, const QString& text);

// A text as a control paints it itself: in this font, with these text flags (alignment,
// mnemonic, word wrap), in this room of the control.
struct TPaintedText {
    QString Text;
    QFont Font;
    QRect Room;
    int Flags = Qt::AlignLeft | Qt::AlignVCenter;
};

// Controls that paint their own texts list them as they paint them, so that each text can be
// measured against its room.
class IPaintsTexts {
public:
    virtual ~IPaintsTexts() = default;
    virtual QList<TPaintedText> PaintedTexts() const = 0;
};

}  // namespace pegu
