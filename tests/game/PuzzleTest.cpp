// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle record: filing squares, shifting, and the byte-exact stream format.
#include "Board.h"
#include "PlayerRecords.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace pegu;

namespace {

// Balls at (5,5) colour 2 and (5,6) colour 3, a hole at (5,7), solved by one jump.
TPuzzle TwoBallLevel() {
    TBoard board;
    TPuzzle puzzle;
    // The board must know its puzzle before StorePuzzle, which files the squares there.
    board.SetPuzzle(puzzle);
    board.SetSquare(SquareIndexOf(5, 5), 2);
    board.SetSquare(SquareIndexOf(5, 6), 3);
    board.SetSquare(SquareIndexOf(5, 7), 1);
    // The only hole is at (5,7), so the list of legal moves holds exactly the one jump that solves
    // the level.
    const TMoveArray moves = board.LegalMoves();
    board.StorePuzzle();
    puzzle.SetMoves(moves);
    return puzzle;
}

// Its record, as the player file holds it.
const std::string TwoBallBytes = fixtures::TwoBallPuzzle.toStdString();

// Returns the record as raw bytes; an exception from writing passes through to the test.
std::string Save(const TPuzzle& puzzle) {
    std::ostringstream out(std::ios::binary);
    puzzle.SaveToStream(out);
    return out.str();
}

}  // namespace

TEST(Puzzle, EmptyPuzzleIsSevenZeroBytes) {
    TPuzzle puzzle;
    EXPECT_EQ(puzzle.BallCount(), 0);
    // Six counts, one for each state from 1 to 6, and the number of moves, a byte each.
    EXPECT_EQ(Save(puzzle), std::string(7, '\0'));

    // Loads over a filled puzzle, to show that old squares and moves do not survive.
    TPuzzle loaded = TwoBallLevel();
    std::istringstream in(std::string(7, '\0'), std::ios::binary);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.BallCount(), 0);
    EXPECT_TRUE(loaded.Moves.empty());
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(loaded.Lists[s].empty());
}

TEST(Puzzle, WritesTheTwentyTwoByteExample) {
    // The 22 bytes are the seven counts, one index for each of the three squares, and 12 bytes for
    // the single move.
    EXPECT_EQ(Save(TwoBallLevel()), TwoBallBytes);
}

TEST(Puzzle, ReadsTheTwentyTwoByteExample) {
    std::istringstream in(TwoBallBytes + "tail", std::ios::binary);
    TPuzzle puzzle;
    puzzle.LoadFromStream(in);
    EXPECT_EQ(puzzle.Counts[1], 1);
    EXPECT_EQ(puzzle.Counts[2], 1);
    EXPECT_EQ(puzzle.Counts[3], 1);
    EXPECT_EQ(puzzle.Count(4) + puzzle.Count(5) + puzzle.Count(6), 0);
    EXPECT_EQ(puzzle.BallCount(), 2);
    // Index of (5,7): (5 + 1) * 15 + 7 + 1 = 98.
    EXPECT_EQ(puzzle.Square(1, 0), 98);
    ASSERT_EQ(puzzle.Moves.Length(), 1u);
    EXPECT_EQ(puzzle.Moves[0].From.Row, 5);
    EXPECT_EQ(puzzle.Moves[0].Over.Index, 0x61);
    EXPECT_EQ(puzzle.Moves[0].To.State, 1);
    EXPECT_EQ(puzzle.Moves[0], TwoBallLevel().Moves[0]);
    // Exactly 22 bytes were taken.
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "tail");
    EXPECT_EQ(Save(puzzle), TwoBallBytes);
}

TEST(Puzzle, TruncatedStreamRaisesAReadError) {
    // Cuts the record at every length from 0 to 21. Even an empty stream is an error, since an
    // empty puzzle still takes seven bytes.
    for (std::size_t length = 0; length < TwoBallBytes.size(); ++length) {
        std::istringstream in(TwoBallBytes.substr(0, length), std::ios::binary);
        TPuzzle puzzle;
        EXPECT_THROW(puzzle.LoadFromStream(in), EStreamReadError) << length;
    }
}

TEST(Puzzle, ShiftMovesSquaresAndMoves) {
    TPuzzle puzzle = TwoBallLevel();
    // One row down adds 15 to an index and two columns left take 2 away, so each grows by 13: the
    // hole goes from 98 to 111.
    puzzle.Shift(1, -2);
    EXPECT_EQ(puzzle.Square(1, 0), 111);
    const TMove& m = puzzle.Moves[0];
    for (const TSquare* sq : {&m.From, &m.Over, &m.To})
        EXPECT_EQ(sq->Row, 6);
    EXPECT_EQ(m.From.Col, 3);
    EXPECT_EQ(m.Over.Col, 4);
    EXPECT_EQ(m.To.Col, 5);
    EXPECT_EQ(m.From.Index, 109);
    EXPECT_EQ(m.Over.Index, 110);
    EXPECT_EQ(m.To.Index, 111);
    // Shifting changes places only; the states stay.
    EXPECT_EQ(m.From.State, 2);
    EXPECT_EQ(m.To.State, 1);
}

TEST(Puzzle, AddSquareIgnoresOutsideAndGrowsByTwenty) {
    TPuzzle puzzle;
    // States 0 and -1 belong to no list, so these squares are dropped without an error.
    puzzle.AddSquare(TSquare{1, 1, 32, 0});
    puzzle.AddSquare(TSquare{1, 1, 32, -1});
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(puzzle.Count(s), 0);
        EXPECT_TRUE(puzzle.Lists[s].empty());
    }

    std::vector<std::size_t> lengths;
    for (int k = 0; k < 21; ++k) {
        puzzle.AddSquare(TSquare{1, 1, static_cast<TSquareIndex>(32 + k), 4});
        // Records the slots, not the squares in use: 20 from the first square on, 40 once the 21st
        // no longer fits. Loops over a list must therefore stop at Count, not at its size.
        lengths.push_back(puzzle.Lists[4].size());
    }
    EXPECT_EQ(lengths.front(), 20u);
    EXPECT_EQ(lengths[19], 20u);
    EXPECT_EQ(lengths.back(), 40u);
    EXPECT_EQ(puzzle.Count(4), 21);
    puzzle.Trim();
    EXPECT_EQ(puzzle.Lists[4].size(), 21u);
    // Trimming keeps the contents: the last square added has index 32 + 20 = 52.
    EXPECT_EQ(puzzle.Square(4, 20), 52);
}

TEST(Puzzle, SetMovesSharesTheArray) {
    TPuzzle puzzle;
    TMoveArray moves(2);
    puzzle.SetMoves(moves);
    // Written through the outside handle after SetMoves, yet seen in the puzzle.
    moves[1].To.Index = 77;
    EXPECT_EQ(puzzle.Moves[1].To.Index, 77);
    EXPECT_TRUE(puzzle.Moves.SharesWith(moves));

    // A length change gives the changing handle its own list; the other keeps its contents.
    moves.SetLength(5);
    EXPECT_EQ(puzzle.Moves.Length(), 2u);
    EXPECT_FALSE(puzzle.Moves.SharesWith(moves));
}

TEST(Puzzle, ClearEmptiesEverything) {
    TPuzzle puzzle = TwoBallLevel();
    puzzle.Clear();
    EXPECT_EQ(puzzle.BallCount(), 0);
    EXPECT_TRUE(puzzle.Moves.empty());
    EXPECT_EQ(Save(puzzle), std::string(7, '\0'));
}

TEST(Puzzle, RefusesCountsTheFormatCannotHold) {
    TPuzzle big;
    // The same square 256 times will do, as AddSquare does not look for duplicates. A count is
    // stored in one byte, so 255 is the most it can hold.
    for (int k = 0; k < 256; ++k)
        big.AddSquare(TSquare{1, 1, 32, 1});
    std::ostringstream out(std::ios::binary);
    EXPECT_THROW(big.SaveToStream(out), EStreamWriteError);
    // The counts must be checked before the first byte goes out, or a refused puzzle would leave
    // half a record in the stream.
    EXPECT_TRUE(out.str().empty());

    TPuzzle manyMoves;
    manyMoves.SetMoves(TMoveArray(256));
    // The number of moves has the same one-byte limit. The stream is reused and must still be
    // empty afterwards.
    EXPECT_THROW(manyMoves.SaveToStream(out), EStreamWriteError);
    EXPECT_TRUE(out.str().empty());
}
