// SPDX-License-Identifier: GPL-3.0-or-later
// TShader: a panel painted with one colour gradient or two mirrored halves, plus a caption.
#include "Shader.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pegu {

// Paints a panel as a row of flat colour bands that look like a gradient, with a caption on top.
// The setters store a value and request a repaint only when it differs; paintEvent then picks one
// gradient or two halves and leaves the bands to PaintGradient. RoundHalfEven serves both the
// colours and the positions of the bands. It works from the floor, so negative colour steps follow
// the same rule: -2.5 has floor -3, which is odd, and gives -2.
int RoundHalfEven(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5)
        return static_cast<int>(down) + 1;
    if (rest < 0.5)
        return static_cast<int>(down);
    const int d = static_cast<int>(down);
    return (d % 2 == 0) ? d : d + 1;
}

TShader::TShader(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void TShader::change(QColor& field, const QColor& value) {
    // Two "no colour" values are equal whatever they were built from.
    const bool same = (!field.isValid() && !value.isValid()) ||
                      (field.isValid() && value.isValid() && field.rgb() == value.rgb());
    if (same)
        return;
    field = value;
    update();
}

void TShader::setFromColor(const QColor& c) { change(fromColor_, c); }
void TShader::setToColor(const QColor& c) { change(toColor_, c); }
void TShader::setFromColorMirror(const QColor& c) { change(fromColorMirror_, c); }
void TShader::setToColorMirror(const QColor& c) { change(toColorMirror_, c); }

void TShader::setSteps(quint16 steps) {
    if (steps == steps_)
        return;
    steps_ = steps;
    update();
}

void TShader::setDirection(bool leftToRight) {
    if (leftToRight == direction_)
        return;
    direction_ = leftToRight;
    update();
}

QString TShader::Version() const {
    // One byte per part, highest first: 0x01040100 reads as 1.4.1.0. GetVersionNr is virtual, so a
    // subclass can report its own number here.
    const quint32 nr = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(nr >> 24)
        .arg((nr >> 16) & 0xFF)
        .arg((nr >> 8) & 0xFF)
        .arg(nr & 0xFF);
}

quint32 TShader::GetVersionNr() const { return (1u << 24) | (4u << 16) | (1u << 8) | 0u; }

void TShader::setCaption(const QString& text) {
    if (text == caption_)
        return;
    caption_ = text;
    update();
}

void TShader::setAlignment(Qt::Alignment horizontal) {
    // Vertical flags are dropped because paintEvent adds its own vertical centring.
    horizontal &= Qt::AlignHorizontal_Mask;
    if (horizontal == alignment_)
        return;
    alignment_ = horizontal;
    update();
}

QColor TShader::Color() const { return palette().color(QPalette::Window); }

void TShader::setColor(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    // The automatic background fill uses this palette colour, and setPalette brings about the
    // repaint itself.
    setPalette(pal);
}

void TShader::PaintGradient(QPainter& painter, const QRect& rect, const QColor& a,
                            const QColor& to, bool leftToRight) {
    if (!a.isValid() || rect.isEmpty())
        return;
    // Without an end colour the gradient runs into white.
    const QColor b = to.isValid() ? to : QColor(255, 255, 255);
    // The change per band, negative where the colour falls. From 0 to 255 it is about 1.99, so the
    // last band, 127, gets 253.
    const double dr = (b.red() - a.red()) / double(BandCount);
    const double dg = (b.green() - a.green()) / double(BandCount);
    const double db = (b.blue() - a.blue()) / double(BandCount);
    const int length = leftToRight ? rect.width() : rect.height();
    const double bandLength = length / double(BandCount);
    // Each band reaches one pixel past its nominal end, so neighbours overlap and never gap.
    const int reach = static_cast<int>(bandLength) + 1;
    const int start = leftToRight ? rect.left() : rect.top();
    const int end = start + length;

    for (int i = 0; i < BandCount; ++i) {
        const QColor colour(a.red() + RoundHalfEven(i * dr), a.green() + RoundHalfEven(i * dg),
                            a.blue() + RoundHalfEven(i * db));
        // Each start is worked out from the band number and not from the band before, so rounding
        // errors do not add up. At length 300 a band is 2.34 long and reaches 3 pixels: band 1
        // covers 2 to 4, band 2 starts at 5.
        const int from = start + RoundHalfEven(i * bandLength);
        // Keeps the overlap inside the rectangle; from here on this name is a pixel position and
        // hides the colour parameter.
        const int to = std::min(end, from + reach);
        // Bands can start at the very end: at length 64, band 127 starts at 63.5, rounded to 64,
        // and has no pixel left.
        if (to <= from)
            continue;
        if (leftToRight)
            painter.fillRect(QRect(from, rect.top(), to - from, rect.height()), colour);
        else
            painter.fillRect(QRect(rect.left(), from, rect.width(), to - from), colour);
    }
}

void TShader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    // Without a start colour the mirror colours are ignored as well, and the background shows.
    if (fromColor_.isValid()) {
        if (!fromColorMirror_.isValid()) {
            PaintGradient(painter, r, fromColor_, toColor_, direction_);
        } else if (direction_) {
            // The second half takes the odd pixel: a width of 101 splits into 50 and 51. Both
            // halves run in the same direction, so a symmetrical look needs the mirror colours
            // given in reverse.
            const int half = r.width() / 2;
            PaintGradient(painter, QRect(r.left(), r.top(), half, r.height()), fromColor_, toColor_,
                          true);
            PaintGradient(painter, QRect(r.left() + half, r.top(), r.width() - half, r.height()),
                          fromColorMirror_, toColorMirror_, true);
        } else {
            const int half = r.height() / 2;
            PaintGradient(painter, QRect(r.left(), r.top(), r.width(), half), fromColor_, toColor_,
                          false);
            PaintGradient(painter, QRect(r.left(), r.top() + half, r.width(), r.height() - half),
                          fromColorMirror_, toColorMirror_, false);
        }
    }
    // Drawn last so that the bands do not cover it.
    if (!caption_.isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::TextSingleLine | Qt::AlignVCenter | alignment_, caption_);
    }
}

}  // namespace pegu
