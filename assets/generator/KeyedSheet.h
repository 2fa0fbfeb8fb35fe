// SPDX-License-Identifier: GPL-3.0-or-later
// Turns antialiased pictures into cells of a colour-keyed, 24-bit sprite sheet.
#pragma once

#include <QColor>
#include <QImage>
#include <vector>

namespace pegu::assets {

// Magenta marks every pixel of a sheet that belongs to no picture.
inline const QColor KeyColour(255, 0, 255);

// A picture drawn at the sheet's scale, with the surface it will always be shown on.
// Pixels of `picture` with less coverage than `minAlpha` become the key colour; the others are
// blended over `underlay` (when given), so edges stay smooth without any alpha in the sheet.
struct KeyedCell {
    QImage picture;      // ARGB32 premultiplied, cellPixels x cellPixels
    QImage underlay;     // optional, same size; null when the surface is unknown
    int minAlpha = 128;  // 0..255
};

// Flattens one cell: opaque RGB pixels and key colour. A picture pixel that happens to equal the
// key colour is nudged by one step so that it never turns transparent.
QImage FlattenCell(const KeyedCell& cell);

// Lays the cells side by side into an RGB888 sheet whose top-left pixel is the key colour.
QImage ComposeSheet(const std::vector<QImage>& flatCells, int cellPixels);

}  // namespace pegu::assets
