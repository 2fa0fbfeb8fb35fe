// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures, drawn as vectors so they stay sharp on every screen.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace pegu {

enum class TGlyph { Player, Restart, Scores, Reset, Hint, Skip, Exit, Help, About };

// A 16 x 16 button glyph (crisp at the given device pixel ratio).
QIcon GlyphIcon(TGlyph glyph, qreal devicePixelRatio = 2.0);

// The curtain's title picture, 289 x 299 logical pixels, transparent around it.
QPixmap TitlePicture(qreal devicePixelRatio = 2.0);

}  // namespace pegu
