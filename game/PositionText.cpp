// SPDX-License-Identifier: GPL-3.0-or-later
// Positions as text, 11 lines of 11 squares, and moves as row,column triples: for pegu-tool and tests.
#include "PositionText.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace pegu {

namespace {

// Converts between a board and its text form. ParsePosition reads line by line into a local array,
// returns the first fault with its line and column, both counted from 1, and fills the board only
// once 11 full rows are read. FormatPosition writes rows in the same characters, so its output can
// be parsed again.
TPositionError ErrorAt(int line, int column, std::string message) {
    return TPositionError{line, column, std::move(message)};
}

}  // namespace

std::optional<TPositionError> ParsePosition(const std::string& text, TBoard& board) {
    // Read everything first, so a faulty text leaves the board as it was.
    std::array<TSquareState, 11 * 11> states{};
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int row = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so errors point at the real line of the text, while row counts
        // board rows only.
        ++lineNumber;
        // getline leaves the carriage return of a CRLF line end, which would otherwise count as a
        // twelfth square.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // What generate prints after the level (its solution) is not part of the position.
        if (row == 11 && line.starts_with("moves "))
            break;
        if (row == 11)
            return ErrorAt(lineNumber, 1, "more than 11 rows");
        ++row;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            if (column > 11)
                return ErrorAt(lineNumber, column, "row longer than 11 squares");
            const char ch = line[i];
            TSquareState state;
            if (ch == '.')
                state = StateOutside;
            else if (ch == 'o')
                state = StateHole;
            else if (ch >= '2' && ch <= '6')
                state = static_cast<TSquareState>(ch - '0');
            else {
                // A plain char may be signed; without the cast a byte such as 0xE9 could be
                // negative and print as a longer hex number.
                const auto byte = static_cast<unsigned char>(ch);
                const bool printable = byte >= 0x20 && byte < 0x7f;
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", byte);
                const std::string shown = printable ? "unexpected '" + std::string(1, ch) + "'"
                                                    : std::string("unexpected control or non-ASCII byte ") + hex;
                return ErrorAt(lineNumber, column, shown + " (use . o 2 3 4 5 6)");
            }
            // Row and column count from 1 here: row 2, column 3 lands at 1 * 11 + 2 = 13.
            states[(row - 1) * 11 + (column - 1)] = state;
        }
        // The column named is the first missing square: a row of 9 squares reports column 10.
        if (line.size() < 11)
            return ErrorAt(lineNumber, static_cast<int>(line.size()) + 1,
                           "row has " + std::to_string(line.size()) + " squares, expected 11");
    }
    if (row < 11)
        return ErrorAt(lineNumber + 1, 1, "only " + std::to_string(row) + " rows, expected 11");
    board.Reset();
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            board.SetSquare(SquareIndexOf(r, c), states[(r - 1) * 11 + (c - 1)]);
    return std::nullopt;
}

std::string FormatPosition(const TBoard& board) {
    std::string text;
    for (int r = 1; r <= 11; ++r) {
        for (int c = 1; c <= 11; ++c) {
            const TSquareState s = board.Squares()[SquareIndexOf(r, c)].State;
            // Border and outside squares both become a dot, so the text does not tell them apart;
            // a ball of state 4 becomes '4'.
            text += s < StateHole ? '.' : s == StateHole ? 'o' : static_cast<char>('0' + s);
        }
        text += '\n';
    }
    return text;
}

std::string FormatMove(const TMove& move) {
    auto square = [](const TSquare& sq) { return std::to_string(sq.Row) + "," + std::to_string(sq.Col); };
    return square(move.From) + " " + square(move.Over) + " " + square(move.To);
}

}  // namespace pegu
