// SPDX-License-Identifier: GPL-3.0-or-later
// Rotation of the generator's outlines.
#include "BoardMasks.h"

namespace pegu {

void TransformMask(const TBoardMask& source, int turn, TBoardMask& dest) {
    auto at = [](int row, int col) { return (row - 1) * MaskSide + (col - 1); };
    TBoardMask result{};
    for (int r = 1; r <= MaskSide; ++r)
        for (int c = 1; c <= MaskSide; ++c) {
            int destRow = r, destCol = c;
            switch (turn) {
            case 0: destRow = 12 - c; destCol = r; break;
            case 1: destRow = 12 - r; destCol = 12 - c; break;
            case 2: destRow = c; destCol = 12 - r; break;
            default: break;
            }
            result[at(destRow, destCol)] = source[at(r, c)];
        }
    // Built aside first, so source and dest may be the same mask.
    dest = result;
}

}  // namespace pegu
