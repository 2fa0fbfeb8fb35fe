// SPDX-License-Identifier: GPL-3.0-or-later
// Boards as pictures for tests: 11 lines of 11 squares, '.' outside the level, 'o' an empty
// hole, '2' to '6' a ball of that colour. Lines may be indented; blank lines are skipped.
#pragma once

#include "Board.h"

#include <string>
#include <string_view>

namespace pegu::test {

// The picture in the form Picture prints: indentation and blank lines gone, one '\n' per row.
std::string Pic(std::string_view picture);

// Puts the pictured position on the board (its puzzle stays attached); throws
// std::invalid_argument, naming line and column, for a picture that is not 11 x 11 squares.
void SetPicture(TBoard& board, std::string_view picture);
TBoard BoardFromPicture(std::string_view picture);

// Makes the picture the start of the puzzle's level, with no solution.
void StorePicture(TPuzzle& puzzle, std::string_view picture);

// The board's playing area as a picture.
std::string Picture(const TBoard& board);

// A move as "row,col>row,col", from and to.
std::string MoveText(const TMove& move);

}  // namespace pegu::test
