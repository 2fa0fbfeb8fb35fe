// SPDX-License-Identifier: GPL-3.0-or-later
// TGlassButton: a rounded, glossy push button for the program's own dialogs.
#pragma once

#include "TextFit.h"

#include <QAbstractButton>
#include <QColor>

namespace pegu {

class TGlassButton : public QAbstractButton, public IPaintsTexts {
    Q_OBJECT

public:
    static constexpr int CornerRadius = 10;

    explicit TGlassButton(const QString& caption = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QColor BackColor() const { return backColor_; }
    QColor OuterBorderColor() const { return outerBorderColor_; }
    QColor InnerBorderColor() const { return innerBorderColor_; }
    QColor GlowColor() const { return glowColor_; }
    QColor ShineColor() const { return shineColor_; }
    QColor CaptionColor() const { return captionColor_; }
    void setColors(const QColor& back, const QColor& innerBorder, const QColor& outerBorder,
                   const QColor& glow, const QColor& shine);

    // True while the mouse is over the button: the shine brightens.
    bool IsHighlighted() const { return hovered_; }

    // The caption's room between the rounded ends, less the pixel of its shadow and the pixel
    // it moves while pressed; its font, narrowed where the caption would not fit.
    QRect CaptionRect() const;
    QFont CaptionFont() const;
    QList<TPaintedText> PaintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor backColor_{58, 110, 165};
    QColor innerBorderColor_{58, 110, 165};
    QColor outerBorderColor_{209, 225, 250};
    QColor glowColor_{53, 106, 142};
    QColor shineColor_{255, 255, 255};
    QColor captionColor_{0, 64, 128};
    bool hovered_ = false;
    mutable TCaptionFit captionFit_;
};

}  // namespace pegu
