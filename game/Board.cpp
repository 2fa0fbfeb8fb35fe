// SPDX-License-Identifier: GPL-3.0-or-later
// The board model: the position, the jump rule and moves.
#include "Board.h"

#include <algorithm>

namespace pegu {

// Keeps a position as a flat grid of squares with a ball count beside it. A puzzle's lists are
// loaded into the squares, jumps are tested and played on them, and the result can be written back
// to the puzzle. Border squares around the playing area let a jump test look two squares ahead
// without a range check. Moves carry the squares as they stood beforehand, and undoing relies on
// that.
TBoard::TBoard() {
    auto isBorder = [](int g) { return g <= 1 || g >= GridSize - 2; };
    for (int g = 0; g < GridSize; ++g)
        for (int h = 0; h < GridSize; ++h) {
            TSquare& sq = squares_[g * GridSize + h];
            sq.Row = g - 1;
            sq.Col = h - 1;
            sq.Index = static_cast<TSquareIndex>(g * GridSize + h);
            // Grid coordinates 0 and 1 are both border, so 2 is the first playing one and becomes
            // row 1. A jump test upwards from there reads coordinate 0, still inside the array.
            sq.State = (isBorder(g) || isBorder(h)) ? StateBorder : StateOutside;
        }
    savedSquares_ = squares_;
}

void TBoard::Reset() {
    ballCount_ = 0;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            squares_[SquareIndexOf(r, c)].State = StateOutside;
}

void TBoard::SetSquare(TSquareIndex index, TSquareState state) {
    if (!InPlayArea(index))
        throw std::out_of_range("square " + std::to_string(index) + " is off the playing area");
    if (state < StateBorder || state > LastColour)
        throw std::invalid_argument("square state " + std::to_string(state) + " does not exist");
    TSquareState& current = squares_[index].State;
    // Only the change is counted, so this must run before the old state is overwritten: ball to
    // hole gives 0 - 1 = -1, one colour to another 1 - 1 = 0.
    ballCount_ += (state > StateHole) - (current > StateHole);
    current = state;
}

bool TBoard::CanJump(TSquareIndex from) const {
    if (!InPlayArea(from))
        return false;
    for (int d : Directions)
        if (Jumps(from, d))
            return true;
    return false;
}

std::optional<TMove> TBoard::MoveBetween(TSquareIndex from, TSquareIndex to) const {
    if (!InPlayArea(from) || !InPlayArea(to))
        return std::nullopt;
    for (int d : Directions)
        if (from + 2 * d == to && Jumps(from, d))
            return TMove{squares_[from], squares_[from + d], squares_[to]};
    return std::nullopt;
}

TMoveArray TBoard::LegalMoves() const {
    TMoveArray moves;
    moves.Reserve(45);
    // The index range also crosses the border squares between two rows; their state ranks below
    // StateHole, so the test skips them.
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        if (squares_[i].State <= StateHole)
            continue;
        for (int d : Directions) {
            if (Jumps(i, d))
                moves.Append(TMove{squares_[i], squares_[i + d], squares_[i + 2 * d]});
        }
    }
    return moves;
}

void TBoard::MakeMove(const TMove& move) {
    --ballCount_;
    squares_[move.From.Index].State = StateHole;
    squares_[move.Over.Index].State = StateHole;
    // The colour comes from the move, not the board, and legality is not tested here, so the move
    // must fit the current position.
    squares_[move.To.Index].State = move.From.State;
}

// Moves have to be undone last one first, since each puts back the three states recorded just
// before it was played.
void TBoard::UndoMove(const TMove& move) {
    ++ballCount_;
    squares_[move.From.Index].State = move.From.State;
    squares_[move.Over.Index].State = move.Over.State;
    squares_[move.To.Index].State = move.To.State;
}

bool TBoard::IsStuck() const {
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        if (squares_[i].State <= StateHole)
            continue;
        for (int d : Directions)
            if (Jumps(i, d))
                return false;
    }
    // Also reached with one ball or none, so a solved position counts as stuck too.
    return true;
}

void TBoard::SaveState() {
    savedSquares_ = squares_;
    savedBallCount_ = ballCount_;
}

void TBoard::RestoreState() {
    squares_ = savedSquares_;
    ballCount_ = savedBallCount_;
}

void TBoard::SetPuzzle(TPuzzle& puzzle) {
    Puzzle = &puzzle;
    LoadPuzzle();
}

void TBoard::LoadPuzzle() {
    Reset();
    if (!Puzzle)
        return;
    for (int s = 1; s <= 6; ++s)
        for (int k = 0; k < Puzzle->Counts[s]; ++k) {
            const TSquareIndex index = Puzzle->Lists[s][k];
            // A damaged record may name squares off the grid or on the border ring;
            // writing there would break every jump test, so such squares are left out.
            if (index >= GridCount || squares_[index].State == StateBorder)
                continue;
            squares_[index].State = static_cast<TSquareState>(s);
            if (s > StateHole)
                ++ballCount_;
        }
}

void TBoard::StorePuzzle() {
    Puzzle->Clear();
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i)
        Puzzle->AddSquare(squares_[i]);
    Puzzle->Trim();
}

bool SolutionReplays(const TPuzzle& puzzle) {
    if (!puzzle.HasSoundSquares())
        return false;
    TPuzzle start = puzzle;
    TBoard board;
    board.SetPuzzle(start);
    // Each jump removes one ball, so five balls need exactly four moves. The max makes an empty
    // board expect 0 moves instead of -1.
    if (puzzle.Moves.Length() != static_cast<std::size_t>(std::max(board.BallCount() - 1, 0)))
        return false;
    for (const TMove& move : puzzle.Moves) {
        if (!IsPlaySquare(move.From) || !IsPlaySquare(move.Over) || !IsPlaySquare(move.To))
            return false;
        const int step = move.Over.Index - move.From.Index;
        const bool isJump = std::find(TBoard::Directions.begin(), TBoard::Directions.end(), step) !=
                                TBoard::Directions.end() &&
                            move.To.Index - move.Over.Index == step;
        // MakeMove writes the recorded colour as it is; a move recording a hole there would remove
        // two balls but count one.
        if (!isJump || !board.HasBall(move.From.Index) || !board.HasBall(move.Over.Index) ||
            !board.IsHole(move.To.Index) || move.From.State < FirstColour ||
            move.From.State > LastColour)
            return false;
        board.MakeMove(move);
    }
    return board.BallCount() <= 1;
}

}  // namespace pegu
