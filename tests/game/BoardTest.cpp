// SPDX-License-Identifier: GPL-3.0-or-later
// Board model: grid, legal moves in their fixed order, moves, puzzles.
#include "Board.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Rows and columns count from 1 to 11 in these tests, while the grid is 15 wide with two border
// squares before the first row and column. The index is therefore (row + 1) * 15 + col + 1: (1, 1)
// gives 32, (5, 5) gives 96 and (11, 11) gives 192. One step right adds 1, one step down adds 15.
TSquareIndex At(int row, int col) { return SquareIndexOf(row, col); }

using test::BoardFromPicture;
using test::MoveText;
using test::Picture;

// Four balls around (5, 5) with a hole behind each neighbour: four moves.
const char* const Cross = R"(
    ...........
    ...........
    ....o......
    ....5......
    ...o23o....
    ....4......
    ....o......
    ...........
    ...........
    ...........
    ...........)";

// The expected squares of one move in 1-based rows and columns. The jumped square is spelled out,
// not derived as the midpoint, so a wrong Over in a move can't be hidden by the same arithmetic
// here.
struct Jump {
    int fromRow, fromCol, overRow, overCol, toRow, toCol;
};

// Checks positions only. States are left out, so a test that cares about colours must compare them
// itself. Index and Row/Col are compared separately because a square stores both and they could
// disagree.
void ExpectMove(const TMove& move, const Jump& j) {
    EXPECT_EQ(move.From.Index, At(j.fromRow, j.fromCol));
    EXPECT_EQ(move.Over.Index, At(j.overRow, j.overCol));
    EXPECT_EQ(move.To.Index, At(j.toRow, j.toCol));
    EXPECT_EQ(move.From.Row, j.fromRow);
    EXPECT_EQ(move.From.Col, j.fromCol);
    EXPECT_EQ(move.To.Row, j.toRow);
    EXPECT_EQ(move.To.Col, j.toCol);
}

}  // namespace

TEST(Board, ConstructionBuildsBorderRingsAndEmptyPlayingArea) {
    TBoard board;
    for (int g = 0; g < GridSize; ++g)
        for (int h = 0; h < GridSize; ++h) {
            const TSquare& sq = board.Squares()[g * GridSize + h];
            // The ring is two squares wide on each side, so a jump of two from an edge square
            // still lands inside the grid: from (1, 1) two rows up is (-1, 1), index 2.
            const bool border = g <= 1 || g >= 13 || h <= 1 || h >= 13;
            EXPECT_EQ(sq.State, border ? -1 : 0) << g << "," << h;
            EXPECT_EQ(sq.Index, g * GridSize + h);
            EXPECT_EQ(sq.Row, g - 1);
            EXPECT_EQ(sq.Col, h - 1);
        }
    // Literal numbers pin the layout independently of the loop's formula: 32 = 2 * 15 + 2 is row
    // 1, column 1.
    EXPECT_EQ(board.Squares()[32].Row, 1);
    EXPECT_EQ(board.Squares()[32].Col, 1);
    EXPECT_EQ(board.Squares()[0].Row, -1);
    EXPECT_EQ(board.Squares()[0].Col, -1);
    EXPECT_EQ(SquareIndexOf(1, 1), 32);
    EXPECT_EQ(SquareIndexOf(11, 11), 192);
    EXPECT_EQ(board.BallCount(), 0);
    EXPECT_EQ(board.Puzzle, nullptr);
}

TEST(Board, SquarePredicatesFollowTheState) {
    TBoard board;
    struct Case {
        TSquareState state;
        bool ball, hole, outside, free, inLevel;
    };
    // Free is not the opposite of ball: a border square (-1) holds no ball yet isn't free, while 0
    // and 1 both are. Outside covers both -1 and 0, and inLevel starts at 1.
    const Case cases[] = {
        {-1, false, false, true, false, false}, {0, false, false, true, true, false},
        {1, false, true, false, true, true},     {2, true, false, false, false, true},
        {6, true, false, false, false, true},
    };
    const TSquareIndex q = At(6, 6);
    for (const Case& c : cases) {
        board.SetSquare(q, c.state);
        EXPECT_EQ(board.HasBall(q), c.ball) << int(c.state);
        EXPECT_EQ(board.IsHole(q), c.hole) << int(c.state);
        EXPECT_EQ(board.IsOutside(q), c.outside) << int(c.state);
        EXPECT_EQ(board.IsFree(q), c.free) << int(c.state);
        EXPECT_EQ(board.InLevel(q), c.inLevel) << int(c.state);
        EXPECT_EQ(board.GetSquare(q).State, c.state);
    }
}

TEST(Board, SetSquareKeepsTheBallCountInStep) {
    // Every change of one square, from each state to each other, next to balls already there.
    const TSquareState states[] = {StateBorder, StateOutside, StateHole, 2, 3, 6};
    // Recounts from the grid itself, so the board's running count is checked against something
    // that doesn't depend on it.
    auto countBalls = [](const TBoard& board) {
        int n = 0;
        for (const TSquare& sq : board.Squares())
            n += sq.State > StateHole;
        return n;
    };
    const TSquareIndex q = At(6, 6);
    for (TSquareState from : states)
        for (TSquareState to : states) {
            // A new board for each of the 36 pairs keeps an error in one transition from leaking
            // into the next. (6, 6) starts outside the level and touches the balls at (5, 6) and
            // (6, 5).
            TBoard board = BoardFromPicture(Cross);
            board.SetSquare(q, from);
            // Checked before the second change, so a count that was already wrong isn't blamed on
            // the transition from one state to the other.
            ASSERT_EQ(board.BallCount(), countBalls(board)) << int(from);
            // A copy of the whole grid with one state altered: the comparison then also catches a
            // write to some other square, or a changed index, row or column.
            auto expected = board.Squares();
            expected[q].State = to;
            board.SetSquare(q, to);
            EXPECT_EQ(board.Squares(), expected) << int(from) << " -> " << int(to);
            EXPECT_EQ(board.BallCount(), countBalls(board)) << int(from) << " -> " << int(to);
        }

    // Corners of the playing area are in it; the border ring, the grid's end and bad states are
    // refused and change nothing.
    TBoard board = BoardFromPicture(Cross);
    // Each corner gains a ball and loses it again, so the count must return to the four balls of
    // the cross. The corners end as holes, which is why the reference copy is taken only after
    // this loop.
    for (TSquareIndex corner : {At(1, 1), At(1, 11), At(11, 1), At(11, 11)}) {
        board.SetSquare(corner, 4);
        board.SetSquare(corner, StateHole);
    }
    EXPECT_EQ(board.BallCount(), 4);
    const auto before = board.Squares();
    // The four neighbours of the corners are 31, 43, 17 and 207, all in the border ring. Though 31
    // and 43 share a grid row with playing squares, they must be refused as well, so a check on
    // the grid's bounds alone would not be enough.
    for (TSquareIndex off : {TSquareIndex{0}, TSquareIndex(At(1, 1) - 1), TSquareIndex(At(1, 11) + 1),
                             TSquareIndex(At(1, 1) - GridSize), TSquareIndex(At(11, 11) + GridSize),
                             TSquareIndex{GridCount - 1}, TSquareIndex{GridCount}, TSquareIndex{255}})
        EXPECT_THROW(board.SetSquare(off, 2), std::out_of_range) << int(off);
    // The square is valid here, so only the state can be refused. A bad state throws a different
    // type from a bad index, and callers can tell the two apart.
    for (int bad : {StateBorder - 1, LastColour + 1, 127})
        EXPECT_THROW(board.SetSquare(At(6, 6), static_cast<TSquareState>(bad)), std::invalid_argument) << bad;
    EXPECT_EQ(board.Squares(), before);
    EXPECT_EQ(board.BallCount(), 4);
}

TEST(Board, LegalMovesComeInSquareThenDirectionOrder) {
    const TBoard board = BoardFromPicture(Cross);

    // Squares come in rising index order, so (5, 5) at 96 precedes (5, 6) at 97. Within a square,
    // down comes before right and right before up. The balls at (4, 5) and (6, 5) add nothing,
    // since each would land on the other.
    const TMoveArray moves = board.LegalMoves();
    ASSERT_EQ(moves.Length(), 4u);
    ExpectMove(moves[0], {5, 5, 6, 5, 7, 5});
    ExpectMove(moves[1], {5, 5, 5, 6, 5, 7});
    ExpectMove(moves[2], {5, 5, 4, 5, 3, 5});
    ExpectMove(moves[3], {5, 6, 5, 5, 5, 4});
    // A listed move carries the states from before the jump: ball 2 over ball 4 into hole 1.
    // Making and undoing moves is tested against these recorded states.
    EXPECT_EQ(moves[0].From.State, 2);
    EXPECT_EQ(moves[0].Over.State, 4);
    EXPECT_EQ(moves[0].To.State, 1);
    EXPECT_FALSE(board.IsStuck());
}

TEST(Board, OnlyAnEmptyHoleIsATarget) {
    for (TSquareState behind : {StateOutside, StateBorder, TSquareState{3}}) {
        TBoard board = BoardFromPicture(R"(
            ...........
            ...........
            ...........
            ...........
            ....22.....
            ...........
            ...........
            ...........
            ...........
            ...........
            ...........)");
        // Only the square behind the pair varies. To the left, (5, 4) is outside the level, so the
        // ball at (5, 6) can't jump back and any move found would have to land on (5, 7).
        board.SetSquare(At(5, 7), behind);
        EXPECT_TRUE(board.LegalMoves().empty()) << int(behind);
        EXPECT_TRUE(board.IsStuck()) << int(behind);
    }
}

TEST(Board, StuckPositions) {
    const TBoard single = BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        .....2o....
        ...........
        ...........
        ...........
        ...........
        ...........)");
    // A hole beside a ball isn't enough; with no second ball there is nothing to jump over.
    EXPECT_TRUE(single.IsStuck());

    const TBoard apart = BoardFromPicture(R"(
        ...........
        .3o3o3o3o3.
        .ooooooooo.
        .3o3o3o3o3.
        .ooooooooo.
        .3o3o3o3o3.
        .ooooooooo.
        .3o3o3o3o3.
        .ooooooooo.
        .3o3o3o3o3.
        ...........)");  // balls that touch no other ball, with holes all around
    EXPECT_TRUE(apart.IsStuck());
    EXPECT_TRUE(apart.LegalMoves().empty());

    // No balls at all also counts as stuck, so being stuck alone doesn't tell a finished game from
    // a blocked one.
    TBoard empty;
    EXPECT_TRUE(empty.IsStuck());
}

TEST(Board, ListsEveryMoveBeyondFortyFive) {
    // Three bands of two ball rows between hole rows: every ball jumps once, up or down.
    const TBoard board = BoardFromPicture(R"(
        ooooooooooo
        22222222222
        33333333333
        ooooooooooo
        44444444444
        55555555555
        ooooooooooo
        66666666666
        22222222222
        ooooooooooo
        ...........)");
    const TMoveArray moves = board.LegalMoves();
    // Six ball rows of 11 give 66 moves. Row 2 jumps down over row 3 into row 4, row 3 jumps up
    // over row 2 into row 1, and the other bands do the same. Sideways jumps fail because the ball
    // rows are full.
    ASSERT_EQ(moves.Length(), 66u);
    // Strictly rising start squares also prove that no ball is listed twice, which holds here
    // because each has just one move.
    for (std::size_t i = 1; i < moves.Length(); ++i)
        EXPECT_LT(moves[i - 1].From.Index, moves[i].From.Index);
    ExpectMove(moves[0], {2, 1, 3, 1, 4, 1});
    ExpectMove(moves[65], {9, 11, 8, 11, 7, 11});
}

TEST(Board, MakeAndUndoRestoreEveryStateAndTheCount) {
    TBoard board = BoardFromPicture(Cross);
    const auto before = board.Squares();
    const int count = board.BallCount();

    // The list is built once from the starting position, so every later move is valid only if the
    // undo before it restored the board completely.
    for (const TMove& move : board.LegalMoves()) {
        board.MakeMove(move);
        EXPECT_EQ(board.BallCount(), count - 1);
        EXPECT_EQ(board.Squares()[move.From.Index].State, StateHole);
        EXPECT_EQ(board.Squares()[move.Over.Index].State, StateHole);
        // The landing square takes the colour of the jumping ball. The colour of the jumped ball
        // is no longer on the grid at this point, yet the undo must bring it back.
        EXPECT_EQ(board.Squares()[move.To.Index].State, move.From.State);
        board.UndoMove(move);
        EXPECT_EQ(board.Squares(), before);
        EXPECT_EQ(board.BallCount(), count);
    }
}

TEST(Board, MakeMoveUsesTheRecordedColour) {
    TBoard board = BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ....34o....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");
    TMove move = board.LegalMoves()[0];
    // The board still holds colour 3 at (5, 5). The 6 that lands shows that the colour is taken
    // from the move and not read from the grid, so a move must be made on the position it was
    // listed for.
    move.From.State = 6;
    board.MakeMove(move);
    EXPECT_EQ(board.Squares()[At(5, 7)].State, 6);
}

TEST(Board, RestoreStateBringsBackTheSavedPosition) {
    TBoard board = BoardFromPicture(R"(
        ...........
        ...........
        ...........
        ...........
        ...o23o....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");
    board.SaveState();
    const auto saved = board.Squares();
    // The jump removes a ball, leaving one, so the restore has to bring back the count as well as
    // the squares.
    board.MakeMove(board.LegalMoves()[0]);
    board.RestoreState();
    EXPECT_EQ(board.Squares(), saved);
    EXPECT_EQ(board.BallCount(), 2);

    // Before any save, a restore gives the empty board with its grid intact.
    TBoard fresh;
    const auto empty = fresh.Squares();
    fresh.SetSquare(At(6, 6), 2);
    fresh.RestoreState();
    EXPECT_EQ(fresh.Squares(), empty);
    EXPECT_EQ(fresh.BallCount(), 0);
}

TEST(Board, LoadPuzzleSetsTheStartAndCountsBalls) {
    TPuzzle puzzle;
    test::StorePicture(puzzle, R"(
        ...........
        ...........
        ...........
        ...ooo.....
        ...225.....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");

    TBoard board;
    board.SetSquare(At(9, 9), 4);  // stale position is wiped
    // Setting the puzzle also loads it: no separate load call follows, yet the position is in
    // place. The board keeps a pointer to the caller's puzzle, so the puzzle must live as long as
    // the board uses it.
    board.SetPuzzle(puzzle);
    EXPECT_EQ(board.Puzzle, &puzzle);
    EXPECT_EQ(board.BallCount(), 3);
    int inLevel = 0;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            inLevel += board.InLevel(At(r, c));
    // Three holes and three balls. The stale ball at (9, 9) would make it seven.
    EXPECT_EQ(inLevel, 6);
    EXPECT_EQ(board.Squares()[At(5, 6)].State, 5);
    EXPECT_EQ(board.Squares()[At(9, 9)].State, 0);
}

TEST(Board, StoreThenLoadReproducesThePosition) {
    TPuzzle puzzle;
    TBoard board;
    // This must come before the picture is set, because setting a puzzle loads it and would wipe
    // the position. It also ties the board to the record that the store writes to.
    board.SetPuzzle(puzzle);
    test::SetPicture(board, R"(
        ...........
        ..62o......
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        .........3.
        ..........o)");
    board.SetSquare(At(7, 7), StateBorder);  // a masked square comes back as 0
    // Gives the puzzle a move list that belongs to the old position, so the test can see that
    // storing a new position empties it.
    puzzle.SetMoves(TMoveArray(3));
    // Loading rebuilds the level from its lists, which hold states 1 to 6 only. The border state
    // at (7, 7) has no list to go to, so that one square is expected to differ.
    const auto expected = [&] {
        auto sq = board.Squares();
        sq[At(7, 7)].State = 0;
        return sq;
    }();

    board.StorePuzzle();
    EXPECT_TRUE(puzzle.Moves.empty());
    // List 1 holds the holes by index, in rising order: 51 for (2, 5), then 192 for (11, 11). Each
    // list's length must match the count kept beside it.
    EXPECT_EQ(puzzle.Lists[1], (std::vector<TSquareIndex>{At(2, 5), At(11, 11)}));
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(puzzle.Lists[s].size(), static_cast<std::size_t>(puzzle.Counts[s]));

    // Turns the ball of colour 6 into a hole, so the load has to restore something; without this,
    // a load that did nothing would differ only at the masked square.
    board.SetSquare(At(2, 3), 1);
    board.LoadPuzzle();
    EXPECT_EQ(board.Squares(), expected);
    EXPECT_EQ(board.BallCount(), 3);
}

TEST(Board, LoadPuzzleSkipsSquaresOffThePlayingArea) {
    // A damaged record must not write past the grid or over the border ring.
    TPuzzle puzzle;
    puzzle.Counts[2] = 3;
    // 250 lies beyond the 225 squares and 0 is a border corner. Both are dropped one by one, and
    // the good entry after them is still loaded, so the ball count follows the squares set and not
    // the record's count of 3.
    puzzle.Lists[2] = {250, 0, At(6, 6)};
    TBoard board;
    board.SetPuzzle(puzzle);
    EXPECT_EQ(board.BallCount(), 1);
    EXPECT_EQ(board.Squares()[0].State, StateBorder);
}

TEST(Board, AnswersWhichSquaresCanJumpAndWhere) {
    // (5,5) jumps three ways and (5,6) one; (4,5) and (6,5) face each other over (5,5), so
    // neither can land. Holes and squares outside the level never jump.
    const TBoard board = BoardFromPicture(Cross);
    struct Case {
        int row, col;
        bool canJump;
    };
    for (const Case& c : {Case{5, 5, true}, Case{5, 6, true}, Case{4, 5, false}, Case{6, 5, false},
                          Case{3, 5, false}, Case{1, 1, false}}) {
        EXPECT_EQ(board.CanJump(At(c.row, c.col)), c.canJump) << c.row << "," << c.col;
    }
    // Border squares and indexes off the playing area never jump and never throw.
    for (int index : {0, 16, 31, 47, 193, 224, 225, 255})
        EXPECT_FALSE(board.CanJump(static_cast<TSquareIndex>(index))) << index;

    // Every legal move, and nothing else, is found between its two squares.
    for (const TMove& move : board.LegalMoves()) {
        // Only the two end squares are passed in; the jumped square and all three states must be
        // found from the board for the result to equal the listed move.
        const auto found = board.MoveBetween(move.From.Index, move.To.Index);
        ASSERT_TRUE(found.has_value()) << MoveText(move);
        EXPECT_EQ(*found, move);
    }
    struct Miss {
        TSquareIndex from, to;
        const char* why;
    };
    // A straight jump changes the index by 2 or 30. The diagonal from 96 to 128 differs by 32 and
    // must fail, while 0 to 30 has the right distance but starts and ends in the border, so
    // distance alone can't decide.
    for (const Miss& m : {Miss{At(5, 5), At(5, 3), "no ball between"},
                          Miss{At(5, 5), At(5, 6), "one step"},
                          Miss{At(5, 5), At(7, 7), "diagonal"},
                          Miss{At(4, 5), At(6, 5), "target holds a ball"},
                          Miss{At(3, 5), At(5, 5), "from a hole"},
                          Miss{At(5, 10), At(5, 12), "past the edge"},
                          Miss{0, 30, "off the playing area"}})
        EXPECT_FALSE(board.MoveBetween(m.from, m.to).has_value()) << m.why;
}

TEST(Board, PicturesRoundTrip) {
    const char* const picture = R"(
        ...........
        ..62o......
        ...........
        ...ooo.....
        ...225.....
        ...........
        ...........
        ...........
        ...........
        .........3.
        ..........o)";
    const TBoard board = BoardFromPicture(picture);
    // The literal carries a leading line break and indentation, so it goes through Pic before
    // being compared with the picture drawn from the board.
    EXPECT_EQ(Picture(board), test::Pic(picture));
    EXPECT_EQ(board.BallCount(), 6);
    // A picture of the wrong size is refused, so a mistyped one fails its test loudly and doesn't
    // yield a partly filled board.
    EXPECT_THROW(BoardFromPicture("...."), std::invalid_argument);
}
