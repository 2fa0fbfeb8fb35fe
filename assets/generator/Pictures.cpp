// SPDX-License-Identifier: GPL-3.0-or-later
// The list of every picture the asset program draws.
#include "Pictures.h"

#include "BallSprites.h"

namespace pegu::assets {

std::vector<Picture> AllPictures() {
    return {
        {QStringLiteral("balls.png"), [] { return MakeBallSheet(1); }},
        {QStringLiteral("balls@2x.png"), [] { return MakeBallSheet(2); }},
    };
}

}  // namespace pegu::assets
