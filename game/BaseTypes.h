// SPDX-License-Identifier: GPL-3.0-or-later
// Squares, moves, the puzzle record and the board model of Pegu.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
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

// A square of rows and columns 1 to 11, not of the border rings.
constexpr bool InPlayArea(TSquareIndex index) {
    const int row = index / GridSize - 1;
    const int col = index % GridSize - 1;
    return row >= 1 && row <= 11 && col >= 1 && col <= 11;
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
    // The stored solution replays as legal jumps from the start down to one ball.
    bool SolutionReplays() const;

    // Binary record; the streams must be opened in binary mode.
    void LoadFromStream(std::istream& in);
    void SaveToStream(std::ostream& out) const;

    static constexpr std::size_t GrowBy = 20;
};

// The extent of a level in the playing area, rows and columns 1 to 11.
struct TBoundingBox {
    int FirstRow = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int LastCol = 0;

    friend bool operator==(const TBoundingBox&, const TBoundingBox&) = default;
};

// What one search did. Positions counts every move made while searching.
struct TSolveStats {
    std::uint64_t Positions = 0;
    std::uint64_t DeadHits = 0;   // positions skipped because they were already known to be dead
    std::uint64_t DeadProofs = 0; // positions skipped because a quick proof showed them dead
    bool Aborted = false;         // the reference search ran out of its position budget
};

// One position of the game, with the level generator and the solver.
class TBoard {
public:
    TBoard();

    TPuzzle* Puzzle = nullptr;  // not owned
    TMoveArray SolverMoves;
    bool Solved = false;
    std::int32_t Depth = 0;

    // The position is read here and changed only through the board's own operations, so the
    // ball count always agrees with the squares (the hint and the win test rely on it).
    std::int32_t BallCount() const { return ballCount_; }
    const std::array<TSquare, GridCount>& Squares() const { return squares_; }

    // Empties the playing area.
    void Reset();
    // Gives one square of the playing area a new state (StateBorder masks it out) and keeps
    // the ball count in step. Throws std::out_of_range for a square off the playing area and
    // std::invalid_argument for a state outside StateBorder .. LastColour.
    void SetSquare(TSquareIndex index, TSquareState state);

    TSquare GetSquare(TSquareIndex index) const { return squares_[index]; }
    bool HasBall(TSquareIndex index) const { return squares_[index].State > StateHole; }
    bool IsHole(TSquareIndex index) const { return squares_[index].State == StateHole; }
    bool IsOutside(TSquareIndex index) const { return squares_[index].State < StateHole; }
    bool IsFree(TSquareIndex index) const {
        const TSquareState s = squares_[index].State;
        return s == StateOutside || s == StateHole;
    }
    bool InLevel(TSquareIndex index) const { return squares_[index].State >= StateHole; }

    // The jump rule, asked by everyone who needs it (move list, stuck test, the view, keys).
    // Can the ball on this square jump now? False for anything but a ball of the playing area.
    bool CanJump(TSquareIndex from) const;
    // The jump from one square to another, when it is legal now.
    std::optional<TMove> MoveBetween(TSquareIndex from, TSquareIndex to) const;

    TMoveArray LegalMoves() const;
    void MakeMove(const TMove& move);
    void UndoMove(const TMove& move);
    bool IsStuck() const;

    void SaveState();
    void RestoreState();

    void SetPuzzle(TPuzzle& puzzle);
    void LoadPuzzle();
    void StorePuzzle();

    // Replaces the position and the puzzle's contents by a new level of up to ballCount balls
    // (fewer only when the backward play runs out of room). Needs a puzzle. The first form
    // seeds from the clock; the second gives the same level for the same seed everywhere.
    void Generate(std::int32_t ballCount);
    void Generate(std::int32_t ballCount, std::uint32_t seed);

    // Finds the first solution of the plain depth-first search over LegalMoves, only faster.
    // Success: Solved, SolverMoves holds BallCount - 1 moves, the board shows the final ball.
    // Failure: not Solved, SolverMoves empty, the position unchanged.
    void Solve();
    TSolveStats SolveStats;  // of the last Solve

    // Generator helpers, on the board's own random source.
    void Randomize(std::uint32_t seed) { RandomSource.seed(seed); }
    std::uint32_t Random(std::uint32_t range);  // uniform 0 .. range - 1
    TSquareState RandomColour() { return static_cast<TSquareState>(Random(5) + 2); }
    bool TwoInThree() { return Random(3) != 0; }
    bool CanPullApart(TSquareIndex index) const;
    void AddDecoys(TSquareIndex index);
    TBoundingBox BoundingBox() const;

    // A seed taken from the clock, new for every call.
    static std::uint32_t ClockSeed();

    // Jump directions in the fixed order of the move list: down, right, up, left.
    static constexpr std::array<int, 4> Directions{GridSize, 1, -GridSize, -1};

private:
    // A ball on square i jumps in direction d over a ball into the empty hole behind it.
    // i must lie in rows and columns 0 to 12, so that i + 2d stays on the grid.
    bool Jumps(int i, int d) const {
        return squares_[i].State > StateHole && squares_[i + d].State > StateHole &&
               squares_[i + 2 * d].State == StateHole;
    }

    // std::mt19937's sequence is fixed by the standard; Random() maps it to ranges itself,
    // since the standard distributions differ between libraries.
    std::mt19937 RandomSource;

    std::int32_t ballCount_ = 0;
    std::array<TSquare, GridCount> squares_{};
    std::int32_t savedBallCount_ = 0;
    std::array<TSquare, GridCount> savedSquares_{};
};

}  // namespace pegu
