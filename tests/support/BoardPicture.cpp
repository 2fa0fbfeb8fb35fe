// SPDX-License-Identifier: GPL-3.0-or-later
// Boards as pictures for tests, on top of the game's own position text.
#include "BoardPicture.h"

#include "PositionText.h"

#include <stdexcept>

namespace pegu::test {

std::string Pic(std::string_view picture) {
    std::string out;
    std::size_t start = 0;
    // At the last line `end` becomes the picture's size, so `start` ends one past it and the loop
    // stops, with or without a closing '\n'.
    while (start <= picture.size()) {
        std::size_t end = picture.find('\n', start);
        if (end == std::string_view::npos)
            end = picture.size();
        std::string_view line = picture.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            // For "  .o. \r" the first kept index is 2 and the last 4, giving length 3; `first`
            // was found, so a last one exists.
            line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
            out.append(line).push_back('\n');
        }
        start = end + 1;
    }
    return out;
}

void SetPicture(TBoard& board, std::string_view picture) {
    // The parser sees the text after Pic, so the line and column in the message count without
    // blank lines and indentation.
    if (const auto error = ParsePosition(Pic(picture), board))
        throw std::invalid_argument("picture line " + std::to_string(error->Line) + ", column " +
                                    std::to_string(error->Column) + ": " + error->Message);
}

TBoard BoardFromPicture(std::string_view picture) {
    TBoard board;
    SetPicture(board, picture);
    return board;
}

void StorePicture(TPuzzle& puzzle, std::string_view picture) {
    TBoard maker;
    // Attached before the picture is set, so that StorePuzzle has a puzzle to write to; a bad
    // picture throws before that.
    maker.SetPuzzle(puzzle);
    SetPicture(maker, picture);
    maker.StorePuzzle();
}

std::string Picture(const TBoard& board) { return FormatPosition(board); }

// Row 3, column 4 to row 3, column 6 gives "3,4>3,6", the numbers as stored.
std::string MoveText(const TMove& move) {
    auto square = [](const TSquare& s) { return std::to_string(s.Row) + "," + std::to_string(s.Col); };
    return square(move.From) + ">" + square(move.To);
}

}  // namespace pegu::test
