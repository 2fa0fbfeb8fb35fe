// SPDX-License-Identifier: GPL-3.0-or-later
// The set of ball squares of the 11 x 11 area as 121 bits, with whole-set steps, the jumps
// between its squares and the hash of the dead tables: shared by the searches, which all walk
// positions as such sets.
#pragma once

#include <bit>
#include <cstdint>

namespace pegu::ballset {

inline constexpr int PlaySquares = 121;

// The bit of row and column 1 to 11.
constexpr int BitOf(int row, int col) { return (row - 1) * 11 + (col - 1); }

// Bit (row - 1) * 11 + (col - 1). Bit order is square-index order, so walking the bits upwards
// visits the balls in the order LegalMoves lists them.
struct TBallSet {
    std::uint64_t Lo = 0;
    std::uint64_t Hi = 0;

    static constexpr std::uint64_t HighMask = (std::uint64_t(1) << (PlaySquares - 64)) - 1;

    constexpr bool Has(int bit) const { return bit < 64 ? (Lo >> bit) & 1 : (Hi >> (bit - 64)) & 1; }
    constexpr void Flip(int bit) {
        if (bit < 64)
            Lo ^= std::uint64_t(1) << bit;
        else
            Hi ^= std::uint64_t(1) << (bit - 64);
    }
    constexpr bool Empty() const { return (Lo | Hi) == 0; }
    constexpr int Count() const { return std::popcount(Lo) + std::popcount(Hi); }
    constexpr int First() const { return Lo ? std::countr_zero(Lo) : 64 + std::countr_zero(Hi); }
    friend constexpr bool operator==(const TBallSet&, const TBallSet&) = default;
    friend constexpr TBallSet operator&(TBallSet a, TBallSet b) { return {a.Lo & b.Lo, a.Hi & b.Hi}; }
    friend constexpr TBallSet operator|(TBallSet a, TBallSet b) { return {a.Lo | b.Lo, a.Hi | b.Hi}; }
    friend constexpr TBallSet operator^(TBallSet a, TBallSet b) { return {a.Lo ^ b.Lo, a.Hi ^ b.Hi}; }
    friend constexpr TBallSet operator~(TBallSet a) { return {~a.Lo, ~a.Hi & HighMask}; }
};

constexpr TBallSet ColumnMask(int col) {
    TBallSet set;
    for (int row = 0; row < 11; ++row)
        set.Flip(row * 11 + col);
    return set;
}
inline constexpr TBallSet NotFirstColumn = ~ColumnMask(0);
inline constexpr TBallSet NotLastColumn = ~ColumnMask(10);

constexpr TBallSet ShiftUp(TBallSet s, int n) {  // towards higher bits
    return {s.Lo << n, ((s.Hi << n) | (s.Lo >> (64 - n))) & TBallSet::HighMask};
}
constexpr TBallSet ShiftDown(TBallSet s, int n) {  // towards lower bits
    return {(s.Lo >> n) | (s.Hi << (64 - n)), s.Hi >> n};
}
// Each square moved one step in a direction; bits that would wrap into the next row are cut off.
constexpr TBallSet StepDown(TBallSet s) { return ShiftUp(s, 11); }
constexpr TBallSet StepUp(TBallSet s) { return ShiftDown(s, 11); }
constexpr TBallSet StepRight(TBallSet s) { return ShiftUp(s, 1) & NotFirstColumn; }
constexpr TBallSet StepLeft(TBallSet s) { return ShiftDown(s, 1) & NotLastColumn; }
constexpr TBallSet Neighbours(TBallSet s) { return StepDown(s) | StepUp(s) | StepRight(s) | StepLeft(s); }

// Bit offsets of the four jump directions, in the board's order of directions: down, right, up,
// left.
inline constexpr int BitStep[4] = {11, 1, -11, -1};

// The balls after the jump from `from` in direction d.
constexpr TBallSet Jumped(TBallSet balls, int from, int d) {
    balls.Flip(from);
    balls.Flip(from + BitStep[d]);
    balls.Flip(from + 2 * BitStep[d]);
    return balls;
}

// The jumps between the squares of a set: for each square and direction, the square jumped over
// and the square landed on, or -1 where the jump would leave the set or the 11 x 11 area. Whether
// such a jump is legal then depends only on the balls.
struct TJumpTable {
    explicit TJumpTable(const TBallSet& squares) {
        static constexpr int DRow[4] = {1, 0, -1, 0}, DCol[4] = {0, 1, 0, -1};
        for (int bit = 0; bit < PlaySquares; ++bit) {
            const int row = bit / 11, col = bit % 11;
            for (int d = 0; d < 4; ++d) {
                Over[bit][d] = To[bit][d] = -1;
                const int r2 = row + 2 * DRow[d], c2 = col + 2 * DCol[d];
                if (r2 < 0 || r2 > 10 || c2 < 0 || c2 > 10)
                    continue;
                const int over = bit + BitStep[d], to = bit + 2 * BitStep[d];
                if (squares.Has(over) && squares.Has(to)) {
                    Over[bit][d] = static_cast<std::int8_t>(over);
                    To[bit][d] = static_cast<std::int8_t>(to);
                }
            }
        }
    }

    std::int8_t Over[PlaySquares][4];
    std::int8_t To[PlaySquares][4];
};

// The balls that can jump in each direction (down, right, up, left), as whole sets.
constexpr void Movers(const TBallSet& balls, const TBallSet& level, TBallSet (&movers)[4]) {
    const TBallSet holes = level & ~balls;
    movers[0] = balls & StepUp(balls) & StepUp(StepUp(holes));
    movers[1] = balls & StepLeft(balls) & StepLeft(StepLeft(holes));
    movers[2] = balls & StepDown(balls) & StepDown(StepDown(holes));
    movers[3] = balls & StepRight(balls) & StepRight(StepRight(holes));
}

// Where a set is kept in the tables of dead positions.
constexpr std::uint64_t HashOf(const TBallSet& key) {
    std::uint64_t h = key.Lo * 0x9E3779B97F4A7C15ull ^ key.Hi * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

}  // namespace pegu::ballset
