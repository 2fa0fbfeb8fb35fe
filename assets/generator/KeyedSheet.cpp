// SPDX-License-Identifier: GPL-3.0-or-later
// Turns antialiased pictures into cells of a colour-keyed, 24-bit sprite sheet.
#include "KeyedSheet.h"

#include <QPainter>

namespace pegu::assets {

// Keeps or drops each pixel by the coverage of its own picture, then takes its colour from that
// picture blended over the underlay. ComposeSheet pastes the resulting opaque cells in vector
// order, cell i starting at x = i * cellPixels.
QImage FlattenCell(const KeyedCell& cell) {
    const QImage picture = cell.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage blended = picture;
    if (!cell.underlay.isNull()) {
        blended = cell.underlay.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&blended);
        p.drawImage(0, 0, picture);
    }
    const QImage straight = blended.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = KeyColour.rgb();

    QImage out(picture.size(), QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Tests the picture's alpha, not the blend's: an opaque underlay would give every
            // pixel 255 and no cut-out. With minAlpha 8, alpha 7 becomes key and 8 stays.
            if (qAlpha(picture.pixel(x, y)) < cell.minAlpha) {
                out.setPixel(x, y, key);
                continue;
            }
            QRgb c = straight.pixel(x, y) | 0xff000000u;
            if ((c & 0xffffffu) == (key & 0xffffffu))
                c = qRgb(254, 0, 255);
            out.setPixel(x, y, c);
        }
    return out;
}

QImage ComposeSheet(const std::vector<QImage>& flatCells, int cellPixels) {
    QImage sheet(cellPixels * static_cast<int>(flatCells.size()), cellPixels, QImage::Format_RGB888);
    sheet.fill(KeyColour);
    QPainter p(&sheet);
    for (std::size_t i = 0; i < flatCells.size(); ++i)
        p.drawImage(static_cast<int>(i) * cellPixels, 0, flatCells[i]);
    // Painting must be finished before the sheet's pixels are written directly.
    p.end();
    // The view reads the key from this pixel; no picture may reach it.
    sheet.setPixel(0, 0, KeyColour.rgb());
    return sheet;
}

}  // namespace pegu::assets
