// SPDX-License-Identifier: GPL-3.0-or-later
// Squares, moves, the puzzle record and the board model of Pegu.
#include "BaseTypes.h"

#include "Solver.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

namespace pegu {

// ---- TMoveArray ------------------------------------------------------------

TMoveArray::TMoveArray(std::initializer_list<TMove> moves)
    : items_(std::make_shared<std::vector<TMove>>(moves)) {}

// Run before each change of length. A handle without a list gets an empty one, a shared list is
// copied. Writing an element through operator[] does not come through here, so the handles that
// share the list all see it.
void TMoveArray::MakeUnique() {
    if (!items_)
        items_ = std::make_shared<std::vector<TMove>>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<std::vector<TMove>>(*items_);
}

// Asking for the current length still detaches a shared list; only a sole owner returns early.
void TMoveArray::SetLength(std::size_t length) {
    if (length == Length() && items_ && items_.use_count() == 1)
        return;
    MakeUnique();
    items_->resize(length);
}

void TMoveArray::Append(const TMove& move) {
    MakeUnique();
    items_->push_back(move);
}

void TMoveArray::Reserve(std::size_t capacity) {
    MakeUnique();
    items_->reserve(capacity);
}

bool operator==(const TMoveArray& a, const TMoveArray& b) {
    if (a.Length() != b.Length())
        return false;
    for (std::size_t i = 0; i < a.Length(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// ---- TPuzzle ---------------------------------------------------------------

void TPuzzle::Clear() {
    for (int s = 1; s <= 6; ++s) {
        Counts[s] = 0;
        Lists[s].clear();
    }
    // A new handle instead of emptying the list in place, so other handles to the old list keep
    // their moves.
    Moves = TMoveArray();
}

std::int32_t TPuzzle::BallCount() const {
    return Counts[2] + Counts[3] + Counts[4] + Counts[5] + Counts[6];
}

// Files holes and balls only; a square left out becomes StateOutside again in LoadPuzzle. The
// lists grow 20 entries at a time, so until Trim only Counts tells how many entries are real: the
// 21st square finds size 20 <= count 20 and grows the list to 40.
void TPuzzle::AddSquare(const TSquare& square) {
    if (square.State < StateHole)
        return;
    const int s = square.State;
    auto& list = Lists[s];
    if (list.size() <= static_cast<std::size_t>(Counts[s]))
        list.resize(list.size() + GrowBy);
    list[Counts[s]] = square.Index;
    ++Counts[s];
}

void TPuzzle::Trim() {
    for (int s = 1; s <= 6; ++s)
        if (Lists[s].size() > static_cast<std::size_t>(Counts[s]))
            Lists[s].resize(Counts[s]);
}

void TPuzzle::Shift(std::int32_t rowOffset, std::int32_t colOffset) {
    // One row is 15 indexes. A negative offset wraps to 8 bits and wraps back in the sum: one row
    // up is -15, stored as 241, and 47 + 241 = 288 becomes 32. Nothing checks the range, so the
    // caller must keep the level inside the playing area.
    const auto delta = static_cast<TSquareIndex>(rowOffset * GridSize + colOffset);
    for (int s = 1; s <= 6; ++s)
        for (int k = 0; k < Counts[s]; ++k)
            Lists[s][k] = static_cast<TSquareIndex>(Lists[s][k] + delta);
    // The moves change in place, so each handle sharing this list sees them shifted.
    for (TMove& move : Moves)
        for (TSquare* sq : {&move.From, &move.Over, &move.To}) {
            sq->Row += rowOffset;
            sq->Col += colOffset;
            sq->Index = static_cast<TSquareIndex>(sq->Index + delta);
        }
}

namespace {

// A move stores row, column and index separately, so they must also agree: row 1, column 1 needs
// index (1 + 1) * 15 + (1 + 1) = 32.
bool IsPlaySquare(const TSquare& sq) {
    return sq.Row >= 1 && sq.Row <= 11 && sq.Col >= 1 && sq.Col <= 11 &&
           sq.Index == SquareIndexOf(sq.Row, sq.Col);
}

}  // namespace

bool TPuzzle::HasSoundSquares() const {
    // One table for all six states, so a square filed both as a hole and as a ball fails too. It
    // has 256 entries to take any 8-bit index.
    std::array<bool, 256> named{};
    for (int s = 1; s <= 6; ++s) {
        if (Counts[s] < 0 || static_cast<std::size_t>(Counts[s]) > Lists[s].size())
            return false;
        for (int k = 0; k < Counts[s]; ++k) {
            const TSquareIndex index = Lists[s][k];
            if (!InPlayArea(index) || named[index])
                return false;
            named[index] = true;
        }
    }
    return true;
}

bool TPuzzle::SolutionReplays() const {
    if (!HasSoundSquares())
        return false;
    // SetPuzzle wants a puzzle it may change and the board keeps a pointer to it, so the replay
    // works on a copy declared before the board.
    TPuzzle start = *this;
    TBoard board;
    board.SetPuzzle(start);
    // Each jump removes exactly one ball, so n balls need n - 1 moves; an empty level needs none.
    if (Moves.Length() != static_cast<std::size_t>(std::max(board.BallCount() - 1, 0)))
        return false;
    for (const TMove& move : Moves) {
        if (!IsPlaySquare(move.From) || !IsPlaySquare(move.Over) || !IsPlaySquare(move.To))
            return false;
        const int step = move.Over.Index - move.From.Index;
        const bool isJump = std::find(TBoard::Directions.begin(), TBoard::Directions.end(), step) !=
                                TBoard::Directions.end() &&
                            move.To.Index - move.Over.Index == step;
        // MakeMove checks nothing and puts From.State on the landing square, so legality and the
        // colour are tested here first.
        if (!isJump || !board.HasBall(move.From.Index) || !board.HasBall(move.Over.Index) ||
            !board.IsHole(move.To.Index) || move.From.State < FirstColour ||
            move.From.State > LastColour)
            return false;
        board.MakeMove(move);
    }
    return board.BallCount() <= 1;
}

namespace {

std::uint8_t ReadByte(std::istream& in) {
    const int c = in.get();
    // The int result keeps the end of the stream apart from a byte of 255.
    if (c == std::char_traits<char>::eof())
        throw EStreamReadError("Puzzle record ends early");
    return static_cast<std::uint8_t>(c);
}

void ReadBytes(std::istream& in, std::uint8_t* dest, std::size_t count) {
    if (count == 0)
        return;
    in.read(reinterpret_cast<char*>(dest), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in.gcount()) != count)
        throw EStreamReadError("Puzzle record ends early");
}

void WriteByte(std::ostream& out, std::uint8_t value) { out.put(static_cast<char>(value)); }

TSquare UnpackSquare(const std::uint8_t* b) {
    TSquare sq;
    sq.Row = b[0];
    sq.Col = b[1];
    sq.Index = b[2];
    sq.State = static_cast<TSquareState>(b[3]);
    return sq;
}

void PackSquare(std::ostream& out, const TSquare& sq) {
    WriteByte(out, static_cast<std::uint8_t>(sq.Row));
    WriteByte(out, static_cast<std::uint8_t>(sq.Col));
    WriteByte(out, sq.Index);
    WriteByte(out, static_cast<std::uint8_t>(sq.State));
}

}  // namespace

// The record is six lists for states 1 to 6, each a count byte and its indexes, then a count of
// moves and 12 bytes for each move. One hole, two balls and one move take 6 + 3 + 1 + 12 = 22
// bytes. Values are not checked here; HasSoundSquares and SolutionReplays do that. After
// EStreamReadError the lists may be partly replaced while Moves is still the old one.
void TPuzzle::LoadFromStream(std::istream& in) {
    for (int s = 1; s <= 6; ++s) {
        const std::uint8_t count = ReadByte(in);
        Counts[s] = count;
        Lists[s].assign(count, 0);
        ReadBytes(in, Lists[s].data(), count);
    }
    const std::uint8_t moveCount = ReadByte(in);
    TMoveArray moves(moveCount);
    for (std::size_t i = 0; i < moveCount; ++i) {
        std::uint8_t b[12];
        ReadBytes(in, b, sizeof b);
        moves[i] = TMove{UnpackSquare(b), UnpackSquare(b + 4), UnpackSquare(b + 8)};
    }
    Moves = moves;
}

void TPuzzle::SaveToStream(std::ostream& out) const {
    // Refuse before writing anything, so a stream never holds half a record.
    for (int s = 1; s <= 6; ++s)
        if (Counts[s] < 0 || Counts[s] > 255)
            throw EStreamWriteError("Puzzle has " + std::to_string(Counts[s]) +
                                    " squares of state " + std::to_string(s) +
                                    "; a record holds at most 255");
    if (Moves.Length() > 255)
        throw EStreamWriteError("Puzzle has " + std::to_string(Moves.Length()) +
                                " moves; a record holds at most 255");

    for (int s = 1; s <= 6; ++s) {
        WriteByte(out, static_cast<std::uint8_t>(Counts[s]));
        for (int k = 0; k < Counts[s]; ++k)
            WriteByte(out, Lists[s][k]);
    }
    WriteByte(out, static_cast<std::uint8_t>(Moves.Length()));
    for (const TMove& move : Moves) {
        PackSquare(out, move.From);
        PackSquare(out, move.Over);
        PackSquare(out, move.To);
    }
}

// ---- TBoard ----------------------------------------------------------------

TBoard::TBoard() {
    // Two border rings, g = 0, 1, 13 and 14, because a jump looks two squares ahead: from row 1 (g
    // = 2) upwards it reads g = 0, still on the grid.
    auto isBorder = [](int g) { return g <= 1 || g >= GridSize - 2; };
    for (int g = 0; g < GridSize; ++g)
        for (int h = 0; h < GridSize; ++h) {
            TSquare& sq = squares_[g * GridSize + h];
            sq.Row = g - 1;
            sq.Col = h - 1;
            sq.Index = static_cast<TSquareIndex>(g * GridSize + h);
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
    // The difference is +1 when a ball appears, -1 when one goes and 0 when a ball only changes
    // colour.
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
    // The sum is an int and cannot wrap: from 62 to 32 matches only d = -15, with 47 as the square
    // jumped over.
    for (int d : Directions)
        if (from + 2 * d == to && Jumps(from, d))
            return TMove{squares_[from], squares_[from + d], squares_[to]};
    return std::nullopt;
}

// The order, by square index and then by Directions, decides which solution Solve finds first, so
// it must stay fixed.
TMoveArray TBoard::LegalMoves() const {
    TMoveArray moves;
    moves.Reserve(45);
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        // The index range also crosses the border columns between rows; their state of -1 skips
        // them here.
        if (squares_[i].State <= StateHole)
            continue;
        for (int d : Directions) {
            if (Jumps(i, d))
                moves.Append(TMove{squares_[i], squares_[i + d], squares_[i + 2 * d]});
        }
    }
    return moves;
}

// The move must be legal in the present position; it is not checked, and the ball's colour comes
// from the move, not from the board.
void TBoard::MakeMove(const TMove& move) {
    --ballCount_;
    squares_[move.From.Index].State = StateHole;
    squares_[move.Over.Index].State = StateHole;
    squares_[move.To.Index].State = move.From.State;
}

// Puts back the three states recorded in the move, so moves must be undone in reverse order.
void TBoard::UndoMove(const TMove& move) {
    ++ballCount_;
    squares_[move.From.Index].State = move.From.State;
    squares_[move.Over.Index].State = move.Over.State;
    squares_[move.To.Index].State = move.To.State;
}

// Also true for an empty board or a single last ball, so a win has to be told apart by the ball
// count.
bool TBoard::IsStuck() const {
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        if (squares_[i].State <= StateHole)
            continue;
        for (int d : Directions)
            if (Jumps(i, d))
                return false;
    }
    return true;
}

// There is one slot, and a second save overwrites it. Only squares and ball count are kept, not
// Solved or SolverMoves.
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
    Solved = false;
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

// Needs a puzzle. Clear drops its solution too, so moves for the stored position must be set
// afterwards.
void TBoard::StorePuzzle() {
    Puzzle->Clear();
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i)
        Puzzle->AddSquare(squares_[i]);
    Puzzle->Trim();
}

// ---- Solver ------------------------------------------------------------------

void TBoard::Solve() { SolveStats = SolveFast(*this); }

}  // namespace pegu
