// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures, drawn as vectors so they stay sharp on every screen.
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace pegu {

namespace {

// Takes its size in logical pixels and rounds the device size up, so a fractional ratio never cuts
// off the edge: 289 at 1.25 gives 361.25, hence 362 device pixels. With the ratio set on the
// pixmap, painters go on using logical coordinates.
QPixmap Canvas(int w, int h, qreal dpr) {
    QPixmap pixmap(static_cast<int>(std::ceil(w * dpr)), static_cast<int>(std::ceil(h * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Shades a ball by placing the gradient's centre up and left of the middle, so the light seems to
// come from there. Pen and brush stay changed on return; callers set their own before drawing on.
void Ball(QPainter& p, QPointF centre, qreal r, QColor colour) {
    QRadialGradient g(centre + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
    g.setColorAt(0.0, colour.lighter(190));
    g.setColorAt(0.35, colour);
    g.setColorAt(1.0, colour.darker(220));
    p.setPen(QPen(QColor(70, 30, 20), r * 0.12));
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

// Coordinates are logical pixels in a 16 x 16 square. Arc angles are in sixteenths of a degree,
// hence the factors of 16, counted counter-clockwise from three o'clock.
void DrawGlyph(QPainter& p, TGlyph glyph) {
    const QColor ink(60, 40, 20);
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case TGlyph::Player:
        p.setBrush(QColor(70, 110, 190));
        p.setPen(QPen(QColor(30, 50, 100), 1.0));
        p.drawEllipse(QPointF(8, 5), 3.2, 3.2);
        // Only the upper half of the ellipse is drawn, closed by a flat edge at y = 14.
        p.drawChord(QRectF(2.5, 9, 11, 10), 0, 180 * 16);
        break;
    case TGlyph::Restart: {
        p.setPen(QPen(QColor(30, 120, 60), 2.0, Qt::SolidLine, Qt::RoundCap));
        // Runs from 60 to 350 degrees, leaving a gap of 70 degrees at the upper right for the
        // arrowhead.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 60));
        p.drawPolygon(QPolygonF({QPointF(9.5, 0.8), QPointF(13.8, 3.6), QPointF(9.2, 6.3)}));
        break;
    }
    case TGlyph::Scores: {
        p.setPen(QPen(QColor(120, 80, 0), 1.0));
        QLinearGradient g(0, 0, 16, 0);
        g.setColorAt(0, QColor(255, 225, 90));
        g.setColorAt(1, QColor(200, 140, 10));
        p.setBrush(g);
        QPainterPath cup;
        cup.moveTo(4, 2);
        cup.lineTo(12, 2);
        cup.cubicTo(12, 8, 10, 10, 8, 10);
        cup.cubicTo(6, 10, 4, 8, 4, 2);
        p.drawPath(cup);
        p.drawRect(QRectF(7, 10, 2, 3));
        p.drawRect(QRectF(4.5, 13, 7, 2));
        p.setBrush(Qt::NoBrush);
        // The handles are the left half of one circle and the right half of another, so both bulge
        // away from the cup.
        p.drawArc(QRectF(1.5, 3, 4, 4), 90 * 16, 180 * 16);
        p.drawArc(QRectF(10.5, 3, 4, 4), 270 * 16, 180 * 16);
        break;
    }
    case TGlyph::Reset: {
        p.setPen(QPen(QColor(170, 60, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path;
        path.moveTo(13, 12);
        path.cubicTo(13, 5, 8, 4, 4, 6);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 60, 30));
        p.drawPolygon(QPolygonF({QPointF(1.5, 6.8), QPointF(6.5, 2.6), QPointF(6.8, 9.2)}));
        break;
    }
    case TGlyph::Hint: {
        QRadialGradient g(QPointF(7, 5), 7);
        g.setColorAt(0, QColor(255, 250, 190));
        g.setColorAt(1, QColor(240, 190, 30));
        p.setBrush(g);
        p.setPen(QPen(QColor(140, 100, 0), 1.0));
        p.drawEllipse(QPointF(8, 6.5), 4.8, 4.8);
        p.setBrush(QColor(120, 120, 130));
        // Drawn after the bulb, whose lower edge at 11.3 it overlaps slightly, leaving no gap.
        p.drawRect(QRectF(6, 11, 4, 3.5));
        break;
    }
    case TGlyph::Skip:
        p.setPen(QPen(QColor(40, 80, 160), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 3), QPointF(8, 8), QPointF(3, 13)}));
        p.drawPolyline(QPolygonF({QPointF(8, 3), QPointF(13, 8), QPointF(8, 13)}));
        break;
    case TGlyph::Exit:
        p.setPen(QPen(QColor(170, 30, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
        // Starts at 120 degrees and ends at 420, that is 60, so the gap is centred at the top
        // where the stroke enters.
        p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
        break;
    case TGlyph::Help:
    case TGlyph::About: {
        p.setPen(QPen(QColor(250, 230, 170), 1.2));
        p.setBrush(QColor(120, 80, 30));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // A size in pixels follows the canvas; one in points would vary with the screen's
        // resolution.
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter,
                   glyph == TGlyph::Help ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    }
}

}  // namespace

QIcon GlyphIcon(TGlyph glyph, qreal devicePixelRatio) {
    QPixmap pixmap = Canvas(16, 16, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, glyph);
    // Painting ends before the icon takes its copy of the pixmap.
    p.end();
    return QIcon(pixmap);
}

QPixmap TitlePicture(qreal dpr) {
    constexpr int W = 289, H = 299;
    QPixmap pixmap = Canvas(W, H, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The name, gold on a dark outline.
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setStyleHint(QFont::Serif);
    title.setBold(true);
    title.setPixelSize(72);
    QPainterPath name;
    name.addText(0, 0, title, QStringLiteral("Pegu"));
    const QRectF nb = name.boundingRect();
    // Outlines need not begin at x = 0, so the left bearing is subtracted: with left 4 and width
    // 181 the shift is 50, and the name covers 54 to 235, centred in 289. The baseline lands at y
    // = 78.
    name.translate((W - nb.width()) / 2 - nb.left(), 78);
    QLinearGradient gold(0, 20, 0, 80);
    gold.setColorAt(0, QColor(255, 240, 160));
    gold.setColorAt(0.5, QColor(230, 170, 40));
    gold.setColorAt(1, QColor(150, 90, 10));
    p.setPen(QPen(QColor(50, 25, 5), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(name);

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(250, 235, 190));
    p.drawText(QRectF(0, 88, W, 24), Qt::AlignCenter, QStringLiteral("Solo Halma"));

    // A cross of balls: the classic board, one hole in the middle.
    const QColor colours[] = {QColor(40, 90, 220), QColor(40, 170, 60), QColor(210, 40, 40),
                              QColor(40, 190, 200), QColor(200, 50, 190)};
    const qreal cell = 23, r = 9.5;
    // Centre of the top left square, set so that column 3 falls on the picture's middle: 144.5 -
    // 69 = 75.5.
    const QPointF origin(W / 2.0 - 3 * cell, 132);
    int k = 0;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            // Leaves out the four 2 x 2 corners, so 33 of the 49 squares remain.
            const bool inCross = (row >= 2 && row <= 4) || (col >= 2 && col <= 4);
            if (!inCross)
                continue;
            const QPointF c = origin + QPointF(col * cell, row * cell);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            // The shadow goes down first, shifted right and down, so that the ball or hole covers
            // all but its rim.
            p.drawEllipse(c + QPointF(1.5, 2), r + 1, r + 1);
            if (row == 3 && col == 3) {
                p.setBrush(QColor(60, 35, 10));
                p.drawEllipse(c, r * 0.7, r * 0.7);
                continue;
            }
            // Only balls advance k, not the hole. Steps of 3 modulo 5 give successive balls in a
            // row different colours: the top row takes entries 0, 3 and 1.
            Ball(p, c, r, colours[(k++ * 3 + row) % 5]);
        }
    return pixmap;
}

}  // namespace pegu
