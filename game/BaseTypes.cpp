// SPDX-License-Identifier: GPL-3.0-or-later
// Squares, moves, the puzzle record and the board model of Pegu.
#include "BaseTypes.h"

#include <istream>
#include <ostream>
#include <string>

namespace pegu {

// ---- TMoveArray ------------------------------------------------------------

TMoveArray::TMoveArray(std::initializer_list<TMove> moves)
    : items_(std::make_shared<std::vector<TMove>>(moves)) {}

void TMoveArray::MakeUnique() {
    if (!items_)
        items_ = std::make_shared<std::vector<TMove>>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<std::vector<TMove>>(*items_);
}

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
    Moves = TMoveArray();
}

std::int32_t TPuzzle::BallCount() const {
    return Counts[2] + Counts[3] + Counts[4] + Counts[5] + Counts[6];
}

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
    const auto delta = static_cast<TSquareIndex>(rowOffset * GridSize + colOffset);
    for (int s = 1; s <= 6; ++s)
        for (int k = 0; k < Counts[s]; ++k)
            Lists[s][k] = static_cast<TSquareIndex>(Lists[s][k] + delta);
    for (TMove& move : Moves)
        for (TSquare* sq : {&move.From, &move.Over, &move.To}) {
            sq->Row += rowOffset;
            sq->Col += colOffset;
            sq->Index = static_cast<TSquareIndex>(sq->Index + delta);
        }
}

namespace {

std::uint8_t ReadByte(std::istream& in) {
    const int c = in.get();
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
    auto isBorder = [](int g) { return g <= 1 || g >= GridSize - 2; };
    for (int g = 0; g < GridSize; ++g)
        for (int h = 0; h < GridSize; ++h) {
            TSquare& sq = Squares[g * GridSize + h];
            sq.Row = g - 1;
            sq.Col = h - 1;
            sq.Index = static_cast<TSquareIndex>(g * GridSize + h);
            sq.State = (isBorder(g) || isBorder(h)) ? StateBorder : StateOutside;
        }
    SavedSquares = Squares;
}

void TBoard::Reset() {
    BallCount = 0;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            Squares[SquareIndexOf(r, c)].State = StateOutside;
}

TMoveArray TBoard::LegalMoves() const {
    TMoveArray moves;
    moves.Reserve(45);
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        if (Squares[i].State <= StateHole)
            continue;
        for (int d : Directions) {
            if (Squares[i + d].State > StateHole && Squares[i + 2 * d].State == StateHole)
                moves.Append(TMove{Squares[i], Squares[i + d], Squares[i + 2 * d]});
        }
    }
    return moves;
}

void TBoard::MakeMove(const TMove& move) {
    --BallCount;
    Squares[move.From.Index].State = StateHole;
    Squares[move.Over.Index].State = StateHole;
    Squares[move.To.Index].State = move.From.State;
}

void TBoard::UndoMove(const TMove& move) {
    ++BallCount;
    Squares[move.From.Index].State = move.From.State;
    Squares[move.Over.Index].State = move.Over.State;
    Squares[move.To.Index].State = move.To.State;
}

bool TBoard::IsStuck() const {
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i) {
        if (Squares[i].State <= StateHole)
            continue;
        for (int d : Directions)
            if (Squares[i + d].State > StateHole && Squares[i + 2 * d].State == StateHole)
                return false;
    }
    return true;
}

void TBoard::SaveState() {
    SavedSquares = Squares;
    SavedBallCount = BallCount;
}

void TBoard::RestoreState() {
    Squares = SavedSquares;
    BallCount = SavedBallCount;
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
            if (index >= GridCount || Squares[index].State == StateBorder)
                continue;
            Squares[index].State = static_cast<TSquareState>(s);
            if (s > StateHole)
                ++BallCount;
        }
}

void TBoard::StorePuzzle() {
    Puzzle->Clear();
    for (int i = FirstPlayIndex; i <= LastPlayIndex; ++i)
        Puzzle->AddSquare(Squares[i]);
    Puzzle->Trim();
}

}  // namespace pegu
