// SPDX-License-Identifier: GPL-3.0-or-later
// Positions as text, 11 lines of 11 squares, and moves as row,column triples: for pegu-tool and tests.
#pragma once

#include "Board.h"

#include <optional>
#include <string>

namespace pegu {

struct TPositionError {
    int Line = 0;
    int Column = 0;
    std::string Message;
};

// Reads a position: '.' not in the level, 'o' an empty hole, '2' to '6' a ball of that colour.
// Empty lines and lines starting with '#' are skipped; a trailing carriage return is allowed.
// A line "moves K" after the 11 rows ends the position: the solution that generate prints
// after its level is not read.
// On error, board is left as it was.
std::optional<TPositionError> ParsePosition(const std::string& text, TBoard& board);

std::string FormatPosition(const TBoard& board);

// "fromRow,fromCol overRow,overCol toRow,toCol"
std::string FormatMove(const TMove& move);

}  // namespace pegu
