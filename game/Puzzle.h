// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle record: one level's start squares filed by state, its solution, and its bytes.
#pragma once

#include "Moves.h"

#include <iosfwd>
#include <stdexcept>

namespace pegu {

// A puzzle stream that ends early.
class EStreamReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A puzzle that the 8-bit counts of the stream format cannot hold.
class EStreamWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One level: its start squares filed by state, and its solution.
class TPuzzle {
public:
    TPuzzle() { Clear(); }
    virtual ~TPuzzle() = default;

    TMoveArray Moves;
    std::array<std::int32_t, 7> Counts{};                  // indexed by state 1..6
    std::array<std::vector<TSquareIndex>, 7> Lists{};      // indexed by state 1..6

    void Clear();
    std::int32_t BallCount() const;
    std::int32_t Count(int state) const { return Counts[state]; }
    TSquareIndex Square(int state, int k) const { return Lists[state][k]; }
    void AddSquare(const TSquare& square);
    void Trim();
    void SetMoves(const TMoveArray& moves) { Moves = moves; }
    void Shift(std::int32_t rowOffset, std::int32_t colOffset);

    // Every square lies in the playing area and is named once. A record read from a file
    // may break this; such a level cannot be played as stored.
    bool HasSoundSquares() const;

    // Binary record; the streams must be opened in binary mode.
    void LoadFromStream(std::istream& in);
    void SaveToStream(std::ostream& out) const;

    static constexpr std::size_t GrowBy = 20;
};

}  // namespace pegu
