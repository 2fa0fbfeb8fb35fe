// SPDX-License-Identifier: GPL-3.0-or-later
// The list of every picture the asset program draws.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace pegu::assets {

struct Picture {
    QString fileName;              // relative to the assets folder
    std::function<QImage()> draw;  // makes the finished image
};

// Add a new picture here, with its drawing function in a file of its own.
std::vector<Picture> AllPictures();

}  // namespace pegu::assets
