// SPDX-License-Identifier: GPL-3.0-or-later
// The board's sprite sheet: selection ring, tile and the five balls.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace pegu::assets {

// Logical size of one cell; the sheet at scale s has cells of BallCell * s pixels.
inline constexpr int BallCell = 29;

// Each function paints one picture into a BallCell x BallCell area in logical units
// (the painter may be scaled), centred on the cell.
void DrawRing(QPainter& p);
void DrawTile(QPainter& p);
void DrawBall(QPainter& p, const QColor& base);

// The five ball colours of the square states 2 to 6: blue, green, red, cyan, magenta.
QColor BallColour(int state);

// The whole sheet: seven cells side by side (ring, tile, five balls), 24 bits, magenta key.
QImage MakeBallSheet(int scale);

}  // namespace pegu::assets
