// SPDX-License-Identifier: GPL-3.0-or-later
// The board model: one position of the game, its jump rule and moves, and the level generator.
#pragma once

#include "Puzzle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace pegu {

// The extent of a level in the playing area, rows and columns 1 to 11.
struct TBoundingBox {
    int FirstRow = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int LastCol = 0;

    friend bool operator==(const TBoundingBox&, const TBoundingBox&) = default;
};

// One position of the game, with the level generator; the searches (Solver.h, BigSolver.h) take
// a board and answer with their result.
class TBoard {
public:
    TBoard();

    TPuzzle* Puzzle = nullptr;  // not owned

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

// The puzzle's stored solution replays as legal jumps from its start down to one ball.
bool SolutionReplays(const TPuzzle& puzzle);

}  // namespace pegu
