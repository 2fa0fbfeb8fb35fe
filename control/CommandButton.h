// SPDX-License-Identifier: GPL-3.0-or-later
// A command button of the main window: its glyph always at the same place at the left, its
// caption aligned to the right, blanks and all, in a font that fits.
#pragma once

#include "TextFit.h"

#include <QPushButton>

namespace pegu {

class TCommandButton : public QPushButton, public IPaintsTexts {
    Q_OBJECT

public:
    // Where the glyph stands, from the left edge, and how far the caption keeps from the right.
    static constexpr int GlyphLeft = 5;
    static constexpr int TextRight = 5;
    static constexpr int CaptionFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic;

    TCommandButton(const QIcon& icon, const QString& caption, QWidget* parent);

    // The room the caption has, between glyph and right edge.
    QRect CaptionRect() const;
    // The font the caption is drawn in: the button's own, narrowed where it would not fit.
    QFont CaptionFont() const;
    // The caption as it is painted, for a check that it fits.
    QList<TPaintedText> PaintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable TCaptionFit captionFit_;
};

}  // namespace pegu
