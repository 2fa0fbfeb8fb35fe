// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle record and its stream format.
#include "Puzzle.h"

#include <istream>
#include <ostream>
#include <string>

namespace pegu {

// Keeps one level as six lists of square indexes, one for each state, plus a move list, and turns
// them into bytes and back. Counts[s] says how many entries of Lists[s] are in use; the list
// itself may be longer, so the loops here run to Counts and not to the list's size. AddSquare
// fills the lists and Trim cuts off the spare entries. SaveToStream and LoadFromStream share one
// layout: for each state a count byte and its indexes, then a move count byte and 12 bytes for
// each move.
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
    // Room is added GrowBy entries at a time: the first square makes an empty list 20 long, the
    // 21st makes it 40.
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
    // A negative offset wraps here, and the casts below wrap the sum back, so a shift of one row
    // up still lowers each index by GridSize.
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

bool TPuzzle::HasSoundSquares() const {
    // One table serves all six states, so a square filed twice is caught even when its two states
    // differ.
    std::array<bool, 256> named{};
    for (int s = 1; s <= 6; ++s) {
        // Must come before the inner loop, which would otherwise read past the end of a list
        // shorter than its count.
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

namespace {

std::uint8_t ReadByte(std::istream& in) {
    // Kept as an int so that a data byte of 255 differs from the end-of-file value.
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
    // Filled apart from Moves: if the stream ends early, Moves keeps its old value, though Counts
    // and Lists may already hold new data.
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

    // A level with 30 squares and 5 moves takes 6 + 30 + 1 + 60 = 97 bytes.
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

}  // namespace pegu
