// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a ball jumping over another into the hole behind it.
#include "AppIcon.h"

#include "BallSprites.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pegu::assets {

QImage MakeAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / 96.0, size / 96.0);  // drawn on a 96-unit square

    // Green felt in a wooden frame.
    QLinearGradient wood(0, 0, 96, 96);
    wood.setColorAt(0, QColor(170, 120, 60));
    wood.setColorAt(1, QColor(90, 55, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(2, 2, 92, 92), 16, 16);
    QLinearGradient felt(0, 8, 0, 88);
    felt.setColorAt(0, QColor(110, 150, 74));
    felt.setColorAt(1, QColor(70, 104, 48));
    p.setBrush(felt);
    p.drawRoundedRect(QRectF(8, 8, 80, 80), 11, 11);

    // Three tiles in a row, each a 29-unit cell as on the board.
    const qreal cell = 29, top = 50;
    const qreal left = (96 - 3 * cell) / 2;
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(left + i * cell, top);
        DrawTile(p);
        if (i == 1)
            DrawBall(p, BallColour(4));  // the red ball that is jumped over
        p.restore();
    }

    // The jumping blue ball in mid-air, with its path.
    QPainterPath path;
    path.moveTo(left + cell / 2, top + 6);
    path.quadTo(48, 4, left + 2.5 * cell, top + 6);
    p.setPen(QPen(QColor(255, 250, 220, 210), 3, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.save();
    p.translate(48 - cell / 2, 12);
    p.scale(1.15, 1.15);
    p.translate(-cell * 0.075, -cell * 0.075);
    DrawBall(p, BallColour(2));
    p.restore();
    p.end();
    return image;
}

}  // namespace pegu::assets
