// SPDX-License-Identifier: GPL-3.0-or-later
// The board's sprite sheet: selection ring, tile and the five balls.
#include "BallSprites.h"

#include "KeyedSheet.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace pegu::assets {
namespace {

constexpr qreal Centre = BallCell / 2.0;  // 14.5: the middle of pixel 14

QColor Mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// A regular-looking octagon in the square [lo, hi] x [lo, hi], corners cut by `cut`.
QPolygonF Octagon(qreal lo, qreal hi, qreal cut) {
    return QPolygonF({{lo + cut, lo}, {hi - cut, lo}, {hi, lo + cut}, {hi, hi - cut},
                      {hi - cut, hi}, {lo + cut, hi}, {lo, hi - cut}, {lo, lo + cut}});
}

// Octagon of the tile shrunk by `inset` on every side, edges kept parallel.
QPolygonF TileOctagon(qreal inset) {
    constexpr qreal lo = 1, hi = 28, cut = 8;  // 27 pixels across, one-pixel margin
    return Octagon(lo + inset, hi - inset, cut - inset * (std::sqrt(2.0) - 1));
}

QImage BlankCell(int scale) {
    QImage img(BallCell * scale, BallCell * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

template <typename Draw>
QImage Render(int scale, Draw draw) {
    QImage img = BlankCell(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return img;
}

}  // namespace

void DrawTile(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);

    // Black outline, then the orange rim, lit from the top left.
    p.setBrush(QColor(0, 0, 0));
    p.drawPolygon(TileOctagon(0));
    QLinearGradient rim(1, 1, 28, 28);
    rim.setColorAt(0.0, QColor(255, 176, 64));
    rim.setColorAt(0.45, QColor(255, 128, 0));
    rim.setColorAt(1.0, QColor(214, 96, 0));
    p.setBrush(rim);
    p.drawPolygon(TileOctagon(1));

    // A thin dark groove separates the rim from the raised face.
    p.setBrush(QColor(122, 62, 8));
    p.drawPolygon(TileOctagon(3));

    QLinearGradient face(4, 4, 25, 25);
    face.setColorAt(0.0, QColor(246, 208, 120));
    face.setColorAt(0.5, QColor(214, 160, 72));
    face.setColorAt(1.0, QColor(164, 108, 40));
    p.setBrush(face);
    p.drawPolygon(TileOctagon(3.6));

    // The hole: a shallow dish, dark where the light cannot reach (top left).
    QLinearGradient dishRim(Centre - 7, Centre - 7, Centre + 7, Centre + 7);
    dishRim.setColorAt(0.0, QColor(120, 70, 18));
    dishRim.setColorAt(1.0, QColor(250, 214, 140));
    p.setBrush(dishRim);
    p.drawEllipse(QPointF(Centre, Centre), 7.5, 7.5);
    QRadialGradient dish(QPointF(Centre + 1, Centre + 1), 7, QPointF(Centre + 2, Centre + 2));
    dish.setColorAt(0.0, QColor(206, 150, 66));
    dish.setColorAt(1.0, QColor(150, 96, 32));
    p.setBrush(dish);
    p.drawEllipse(QPointF(Centre + 0.35, Centre + 0.35), 6.4, 6.4);
    p.restore();
}

void DrawBall(QPainter& p, const QColor& base) {
    constexpr qreal r = 9.5;  // 19 pixels across
    p.save();
    p.setPen(Qt::NoPen);

    // Soft shadow on the tile, down and to the right.
    const QPointF shadowCentre(Centre + 1.2, Centre + 1.5);
    QRadialGradient shadow(shadowCentre, r + 1.2);
    shadow.setColorAt(0.0, QColor(60, 30, 0, 140));
    shadow.setColorAt(0.8, QColor(60, 30, 0, 80));
    shadow.setColorAt(1.0, QColor(60, 30, 0, 0));
    p.setBrush(shadow);
    p.drawEllipse(shadowCentre, r + 1.2, r + 1.2);

    // Dark red-brown outline.
    p.setBrush(QColor(86, 28, 16));
    p.drawEllipse(QPointF(Centre, Centre), r, r);

    // Body: lit from the top left, falling off into the colour's own shade.
    const QColor light = Mix(base, Qt::white, 0.55);
    const QColor dark = Mix(base, Qt::black, 0.55);
    QRadialGradient body(QPointF(Centre, Centre), r - 0.9, QPointF(Centre - 3.2, Centre - 3.6));
    body.setColorAt(0.0, light);
    body.setColorAt(0.45, base);
    body.setColorAt(1.0, dark);
    p.setBrush(body);
    p.drawEllipse(QPointF(Centre, Centre), r - 0.9, r - 0.9);

    // Light bounced back from the tile along the lower edge.
    QRadialGradient bounce(QPointF(Centre + 2, Centre + 6), 5);
    bounce.setColorAt(0.0, QColor(255, 230, 170, 40));
    bounce.setColorAt(1.0, QColor(255, 230, 170, 0));
    p.setBrush(bounce);
    p.drawEllipse(QPointF(Centre, Centre), r - 0.9, r - 0.9);

    // Specular highlight.
    QRadialGradient spot(QPointF(Centre - 3.4, Centre - 3.9), 3.4);
    spot.setColorAt(0.0, QColor(255, 255, 255, 235));
    spot.setColorAt(0.5, QColor(255, 255, 255, 120));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.drawEllipse(QPointF(Centre - 3.4, Centre - 3.9), 3.4, 3.0);
    p.restore();
}

void DrawRing(QPainter& p) {
    // 21 pixels across: a yellow band with darker gold edges, so it reads on the golden tile.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 96, 0), 2.8));
    p.drawEllipse(QPointF(Centre, Centre), 9.1, 9.1);
    p.setPen(QPen(QColor(255, 255, 0), 1.6));
    p.drawEllipse(QPointF(Centre, Centre), 9.1, 9.1);
    p.restore();
}

QColor BallColour(int state) {
    switch (state) {
    case 2: return QColor(38, 86, 232);   // blue
    case 3: return QColor(36, 168, 52);   // green
    case 4: return QColor(222, 34, 30);   // red
    case 5: return QColor(20, 196, 214);  // cyan
    default: return QColor(208, 40, 196); // magenta
    }
}

QImage MakeBallSheet(int scale) {
    const QImage tile = Render(scale, [](QPainter& p) { DrawTile(p); });
    std::vector<QImage> cells;
    // Ring and balls are always shown on a tile, so their soft edges are blended with it here.
    cells.push_back(FlattenCell({Render(scale, [](QPainter& p) { DrawRing(p); }), tile, 110}));
    cells.push_back(FlattenCell({tile, QImage(), 128}));
    for (int state = 2; state <= 6; ++state) {
        const QColor base = BallColour(state);
        cells.push_back(FlattenCell({Render(scale, [&](QPainter& p) { DrawBall(p, base); }), tile, 8}));
    }
    return ComposeSheet(cells, BallCell * scale);
}

}  // namespace pegu::assets
