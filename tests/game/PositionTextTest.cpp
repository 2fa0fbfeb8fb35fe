// SPDX-License-Identifier: GPL-3.0-or-later
// Position text: 11 lines of 11 squares read and written, errors with line and column, moves.
#include "PositionText.h"
#include "PositionTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace pegu;

namespace {

using test::Empty11;
using test::Lines;
using test::TwoBalls;

}  // namespace

TEST(PositionText, ReadsAndWritesTheSameText) {
    TBoard board;
    // The parser returns an error or nothing, so a false result means the text was read.
    ASSERT_FALSE(ParsePosition(TwoBalls(), board));
    EXPECT_EQ(board.BallCount(), 2);
    EXPECT_EQ(board.Squares()[SquareIndexOf(5, 5)].State, 2);
    EXPECT_EQ(board.Squares()[SquareIndexOf(5, 6)].State, 3);
    EXPECT_TRUE(board.IsHole(SquareIndexOf(5, 7)));
    // The row has a hole on either side of the balls, at columns 4 and 7. Empty rows come back as
    // dots, and each row ends in a newline.
    EXPECT_EQ(FormatPosition(board), Lines(4) + "...o23o....\n" + Lines(6));

    // Windows line ends and a missing last newline are fine too.
    std::string crlf;
    for (int r = 1; r <= 11; ++r)
        crlf += std::string(r == 1 ? "o2o4o5o6o3o" : "...........") + (r < 11 ? "\r\n" : "");
    // The board still holds the two balls from before; a count of 5 rather than 7 shows that
    // reading replaces the whole position.
    ASSERT_FALSE(ParsePosition(crlf, board));
    EXPECT_EQ(board.BallCount(), 5);
}

TEST(PositionText, ErrorsNameLineAndColumn) {
    struct Case {
        std::string text;
        int line, column;
    };
    const std::vector<Case> cases = {
        {"# c\n" + Lines(2) + "....x......\n" + Lines(8), 4, 5},  // unknown character
        {Lines(3) + "..1........\n" + Lines(7), 4, 3},             // state digits other than 2..6
        {Lines(3) + "...........7\n" + Lines(7), 4, 12},           // row too long
        {Lines(3) + "....\n" + Lines(7), 4, 5},                    // row too short
        {Lines(12), 12, 1},                                         // a row too many
        {Lines(10), 11, 1},                                         // a row missing
        {"", 1, 1},
        {Lines(2) + " ..........\n" + Lines(8), 3, 1},              // blank is not empty
    };
    for (const Case& test : cases) {
        TBoard board;
        // One ball beforehand, so that a board left alone differs from one that was cleared.
        board.SetSquare(SquareIndexOf(6, 6), 4);
        const auto error = ParsePosition(test.text, board);
        ASSERT_TRUE(error) << test.text;
        EXPECT_EQ(error->Line, test.line) << test.text;
        EXPECT_EQ(error->Column, test.column) << test.text;
        // With twelve rows the first eleven are fine by themselves, so squares may reach the board
        // only once the whole text has passed.
        EXPECT_EQ(board.BallCount(), 1);  // untouched
        EXPECT_EQ(board.Squares()[SquareIndexOf(6, 6)].State, 4);
    }
}

TEST(PositionText, ErrorMessagesShowTheFaultyByte) {
    // Printable characters are quoted, other bytes given in hex. Of a two-byte character only the
    // first byte is named. A surplus 7 is reported as a row too long, although 7 is no valid
    // square either.
    const std::pair<std::string, std::string> cases[] = {
        {Lines(3) + "....x......\n" + Lines(7), "unexpected 'x' (use . o 2 3 4 5 6)"},
        {Lines(3) + "..\t........\n" + Lines(7), "unexpected control or non-ASCII byte 0x09 (use . o 2 3 4 5 6)"},
        {Lines(3) + "..\xC3\x84.......\n" + Lines(7), "unexpected control or non-ASCII byte 0xC3 (use . o 2 3 4 5 6)"},
        {Lines(3) + "....\n" + Lines(7), "row has 4 squares, expected 11"},
        {Lines(3) + "...........7\n" + Lines(7), "row longer than 11 squares"},
        {Lines(12), "more than 11 rows"},
        {Lines(10), "only 10 rows, expected 11"},
    };
    for (const auto& [text, message] : cases) {
        TBoard board;
        const auto error = ParsePosition(text, board);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->Message, message);
    }
}

TEST(PositionText, MovesAsRowColumnTriples) {
    TBoard board;
    ASSERT_FALSE(ParsePosition(TwoBalls(), board));
    // Each ball can jump the other into the hole beyond it. The jump from the lower index, (5,5),
    // comes first in the list.
    const TMoveArray moves = board.LegalMoves();
    ASSERT_EQ(moves.Length(), 2u);
    EXPECT_EQ(FormatMove(moves[0]), "5,5 5,6 5,7");
    EXPECT_EQ(FormatMove(moves[1]), "5,6 5,5 5,4");
}
