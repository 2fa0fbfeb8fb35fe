// SPDX-License-Identifier: GPL-3.0-or-later
// The list of every picture the asset program draws.
#include "Pictures.h"

#include "AppIcon.h"
#include "BallSprites.h"

namespace pegu::assets {

// Pairs each output name with a function, so nothing is drawn until the caller runs it. The @2x
// sheet is drawn afresh at scale 2, with 58-pixel cells, not enlarged from the first.
std::vector<Picture> AllPictures() {
    return {
        {QStringLiteral("balls.png"), [] { return MakeBallSheet(1); }},
        {QStringLiteral("balls@2x.png"), [] { return MakeBallSheet(2); }},
        {QStringLiteral("icons/pegu-48.png"), [] { return MakeAppIcon(48); }},
        {QStringLiteral("icons/pegu-64.png"), [] { return MakeAppIcon(64); }},
        {QStringLiteral("icons/pegu-128.png"), [] { return MakeAppIcon(128); }},
        {QStringLiteral("icons/pegu-256.png"), [] { return MakeAppIcon(256); }},
    };
}

}  // namespace pegu::assets
