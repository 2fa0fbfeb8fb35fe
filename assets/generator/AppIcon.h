// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a ball jumping over another into the hole behind it.
#pragma once

#include <QImage>

namespace pegu::assets {

// The icon at size x size pixels, with transparency.
QImage MakeAppIcon(int size);

}  // namespace pegu::assets
