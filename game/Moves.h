// SPDX-License-Identifier: GPL-3.0-or-later
// Squares of the board's grid, moves, and the move list shared by reference.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace pegu {

// Index of a square of the 15 x 15 grid, row by row. Arithmetic wraps at 256 on purpose.
using TSquareIndex = std::uint8_t;

// -1 border (or masked out while generating), 0 not in the level, 1 empty hole, 2..6 a ball.
using TSquareState = std::int8_t;

inline constexpr int GridSize = 15;
inline constexpr int GridCount = GridSize * GridSize;
inline constexpr TSquareIndex FirstPlayIndex = 32;  // row 1, column 1
inline constexpr TSquareIndex LastPlayIndex = 192;  // row 11, column 11

inline constexpr TSquareState StateBorder = -1;
inline constexpr TSquareState StateOutside = 0;
inline constexpr TSquareState StateHole = 1;
inline constexpr TSquareState FirstColour = 2;
inline constexpr TSquareState LastColour = 6;

// Row and column 1..11 of the playing area to the grid index.
constexpr TSquareIndex SquareIndexOf(int row, int col) {
    return static_cast<TSquareIndex>((row + 1) * GridSize + (col + 1));
}

// Row and column of a grid index; 0 and 12 (-1 and 13) are the border rings.
constexpr int RowOf(TSquareIndex index) { return index / GridSize - 1; }
constexpr int ColOf(TSquareIndex index) { return index % GridSize - 1; }

// A square of rows and columns 1 to 11, not of the border rings.
constexpr bool InPlayArea(TSquareIndex index) {
    return RowOf(index) >= 1 && RowOf(index) <= 11 && ColOf(index) >= 1 && ColOf(index) <= 11;
}

struct TSquare {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    TSquareIndex Index = 0;
    TSquareState State = 0;

    friend bool operator==(const TSquare&, const TSquare&) = default;
};

struct TMove {
    TSquare From;
    TSquare Over;
    TSquare To;

    friend bool operator==(const TMove&, const TMove&) = default;
};

// A move list shared by reference: copies of the handle see the same elements.
// Changing the length of a shared list first gives this handle its own copy,
// so a list handed on earlier keeps its contents.
class TMoveArray {
public:
    TMoveArray() = default;
    explicit TMoveArray(std::size_t length) { SetLength(length); }
    TMoveArray(std::initializer_list<TMove> moves);

    std::size_t Length() const { return items_ ? items_->size() : 0; }
    std::size_t size() const { return Length(); }
    bool empty() const { return Length() == 0; }
    void SetLength(std::size_t length);
    void Append(const TMove& move);
    void Reserve(std::size_t capacity);

    TMove& operator[](std::size_t i) { return (*items_)[i]; }
    const TMove& operator[](std::size_t i) const { return (*items_)[i]; }

    TMove* begin() { return items_ ? items_->data() : nullptr; }
    TMove* end() { return items_ ? items_->data() + items_->size() : nullptr; }
    const TMove* begin() const { return items_ ? items_->data() : nullptr; }
    const TMove* end() const { return items_ ? items_->data() + items_->size() : nullptr; }

    // True when both handles refer to the same list.
    bool SharesWith(const TMoveArray& other) const { return items_ && items_ == other.items_; }

    // Compares contents, not identity.
    friend bool operator==(const TMoveArray& a, const TMoveArray& b);

private:
    void MakeUnique();
    std::shared_ptr<std::vector<TMove>> items_;
};

struct TBall {
    TSquareIndex Index = 0;
    std::uint8_t Colour = 0;
};
using TBallArray = std::vector<TBall>;

// A square record that names itself truly: its row and column are those of its index, in the
// playing area. Squares read from a file may break this.
constexpr bool IsPlaySquare(const TSquare& square) {
    return InPlayArea(square.Index) && square.Row == RowOf(square.Index) && square.Col == ColOf(square.Index);
}

}  // namespace pegu
