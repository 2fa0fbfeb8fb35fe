// SPDX-License-Identifier: GPL-3.0-or-later
// TGlassButton: a rounded, glossy push button for the program's own dialogs.
#include "GlassButton.h"

#include "DialogSupport.h"

#include <QPainter>
#include <QPainterPath>

namespace pegu {

namespace {
// Paints a push button in layers, from the gradient body through glow, shine and borders to the
// caption. The mouse handlers keep hovered_ and ask for a repaint, and paintEvent picks its
// colours from that flag and the pressed state. Painting and PaintedTexts share these flags,
// CaptionFont and CaptionRect, so the reported caption matches the one drawn at rest.
constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
}

TGlassButton::TGlassButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // A click does not take the keyboard focus, so keys keep going to the widget that had them.
    setFocusPolicy(Qt::NoFocus);
    setFont(DialogFont(QStringLiteral("Tahoma"), 13, true));
    setAttribute(Qt::WA_Hover);
}

// Fixed whatever the caption; a long caption is narrowed rather than widening the button.
QSize TGlassButton::sizeHint() const { return {80, 25}; }

// Replaces five colours at once with a single repaint; the caption colour keeps its value.
void TGlassButton::setColors(const QColor& back, const QColor& innerBorder,
                            const QColor& outerBorder, const QColor& glow, const QColor& shine) {
    backColor_ = back;
    innerBorderColor_ = innerBorder;
    outerBorderColor_ = outerBorder;
    glowColor_ = glow;
    shineColor_ = shine;
    update();
}

void TGlassButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TGlassButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TGlassButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    // Half a pixel inwards puts the one-pixel border lines on pixel centres, so antialiasing does
    // not smear them over two rows.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    const qreal radius = CornerRadius;

    // Body: the back colour sinking into the glow colour towards the bottom.
    QLinearGradient body(inner.topLeft(), inner.bottomLeft());
    const QColor top = down ? backColor_.darker(115) : backColor_;
    body.setColorAt(0.0, top);
    body.setColorAt(1.0, down ? glowColor_.darker(120) : glowColor_);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, radius - 1, radius - 1);
    p.fillPath(innerPath, body);

    // A soft light rising from the bottom edge, brighter under the mouse.
    QRadialGradient glow(QPointF(inner.center().x(), inner.bottom()), inner.width() * 0.6);
    QColor glowLight = hovered_ ? QColor(150, 205, 255) : backColor_.lighter(135);
    // Pressing outranks hovering here: the strong light shows only under the mouse with the button
    // up.
    glowLight.setAlpha(hovered_ && !down ? 200 : 90);
    glow.setColorAt(0.0, glowLight);
    // The same colour at alpha 0 makes the light fade out without shifting its hue.
    glowLight.setAlpha(0);
    glow.setColorAt(1.0, glowLight);
    p.save();
    // Keeps glow and shine inside the rounded corners. The restore below lifts the clip, which
    // would otherwise cut off the outer border.
    p.setClipPath(innerPath);
    p.fillRect(inner, glow);

    // The shine over the upper half.
    QRectF shineRect = inner.adjusted(1, 1, -1, 0);
    shineRect.setHeight(inner.height() * 0.5);
    QPainterPath shinePath;
    shinePath.addRoundedRect(shineRect, radius - 2, radius - 2);
    QLinearGradient shine(shineRect.topLeft(), shineRect.bottomLeft());
    QColor s = shineColor_;
    s.setAlpha(down ? 70 : (hovered_ ? 190 : 140));
    shine.setColorAt(0.0, s);
    s.setAlpha(down ? 15 : (hovered_ ? 70 : 35));
    shine.setColorAt(1.0, s);
    p.fillPath(shinePath, shine);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(innerBorderColor_, 1));
    p.drawPath(innerPath);
    p.setPen(QPen(hovered_ ? QColor(255, 255, 255) : outerBorderColor_, 1));
    p.drawRoundedRect(outer, radius, radius);

    // Caption: white on a one-pixel shadow in the caption colour.
    p.setFont(CaptionFont());
    // A pressed caption moves one pixel right and down, and its shadow moves with it.
    const QRect textRect = CaptionRect().translated(down ? 1 : 0, down ? 1 : 0);
    p.setPen(captionColor_);
    p.drawText(textRect.translated(1, 1), CaptionFlags, text());
    p.setPen(isEnabled() ? QColor(255, 255, 255) : QColor(200, 205, 215));
    p.drawText(textRect, CaptionFlags, text());
}

QRect TGlassButton::CaptionRect() const {
    // For a button of 80 x 25, end is 8 and the caption gets x = 8, width 62 and height 23. The
    // two extra pixels on the right take up the shadow and the pressed shift, so the text still
    // ends 8 pixels before the edge.
    const int end = CornerRadius - 2;
    return rect().adjusted(end, 0, -end - 2, -2);
}

QFont TGlassButton::CaptionFont() const {
    // Where the requested face is missing, a wider fallback is narrowed until the caption fits.
    return captionFit_.Font(font(), text(), CaptionRect().width());
}

// Reports the resting position, without the shift of a pressed button.
QList<TPaintedText> TGlassButton::PaintedTexts() const {
    return {{text(), CaptionFont(), CaptionRect(), CaptionFlags}};
}

}  // namespace pegu
