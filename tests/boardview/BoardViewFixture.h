// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for the board view tests: where squares are drawn and how cells must look.
#pragma once

#include "BoardView.h"
#include "BoardPicture.h"

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace pegu::test {

// Middle of a square's cell in control coordinates.
inline QPoint CellCentre(int row, int col) {
    return QPoint(8 + (col - 1) * 29 + 14, 8 + (row - 1) * 29 + 14);
}

// What the control shows, without any background painted under it by Qt.
inline QImage Render(QWidget& view, QRgb underneath = qRgb(1, 2, 3)) {
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(underneath);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

inline QImage Cell(const QImage& image, int row, int col, int cellPixels = 29) {
    const int scale = cellPixels / 29;
    return image.copy(scale * (8 + (col - 1) * 29), scale * (8 + (row - 1) * 29), cellPixels, cellPixels);
}

// The cell a square must show, built from the committed sheet: background, tile, ball, ring.
inline QImage ExpectedCell(const QImage& sheet, QColor background, TSquareState state, bool ring) {
    const int n = sheet.height();
    const QRgb key = sheet.pixel(0, 0);
    QImage cell(n, n, QImage::Format_RGB32);
    cell.fill(background);
    auto layer = [&](int sheetCell) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const QRgb p = sheet.pixel(sheetCell * n + x, y);
                if (p != key)
                    cell.setPixel(x, y, p);
            }
    };
    layer(1);
    if (state >= FirstColour)
        layer(state);
    if (ring)
        layer(0);
    return cell;
}

// Empty when both pictures agree pixel for pixel; otherwise where they first differ.
inline std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                       QColor(a.pixel(x, y)).name().toStdString() + " vs " +
                       QColor(b.pixel(x, y)).name().toStdString();
    return {};
}

// Records the cue tones instead of playing them.
struct ToneRecorder {
    std::vector<std::tuple<int, int, int>> tones;
    ToneRecorder() {
        SetTonePlayer([this](qint32 f, qint32 d, quint8 a) { tones.emplace_back(f, d, a); });
    }
    ~ToneRecorder() { SetTonePlayer({}); }
};

inline const std::tuple<int, int, int> ClickTone{1200, 5, 5};

}  // namespace pegu::test
