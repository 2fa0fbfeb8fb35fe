// SPDX-License-Identifier: GPL-3.0-or-later
// The set of ball squares of the 11 x 11 area as 121 bits, with whole-set steps: shared by the
// searches, which all walk positions as such sets.
#pragma once

#include <bit>
#include <cstdint>

namespace pegu::ballset {

inline constexpr int PlaySquares = 121;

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

// The squares of the level on which a single last ball can stand. The parities of the balls on
// the diagonal classes (row + col) mod 3 and (row - col) mod 3 never change: a jump covers each
// class of a family once, flipping all three counts of that family and keeping every pair sum's
// parity. The last ball must therefore stand on a square of the start's class.
inline TBallSet PossibleLastSquares(const TBallSet& balls, const TBallSet& level) {
    TBallSet classes[2][3];
    for (int bit = 0; bit < PlaySquares; ++bit) {
        const int row = bit / 11, col = bit % 11;
        classes[0][(row + col) % 3].Flip(bit);
        classes[1][(row - col + 33) % 3].Flip(bit);
    }
    const auto classOf = [&](const TBallSet& set) {
        int result = 0;
        for (int family = 0; family < 2; ++family) {
            const int n0 = (set & classes[family][0]).Count();
            const int n1 = (set & classes[family][1]).Count();
            const int n2 = (set & classes[family][2]).Count();
            result = result * 4 + ((n0 + n1) & 1) * 2 + ((n1 + n2) & 1);
        }
        return result;
    };
    const int startClass = classOf(balls);
    TBallSet last;
    for (int bit = 0; bit < PlaySquares; ++bit) {
        TBallSet single;
        single.Flip(bit);
        if (level.Has(bit) && classOf(single) == startClass)
            last.Flip(bit);
    }
    return last;
}

}  // namespace pegu::ballset
