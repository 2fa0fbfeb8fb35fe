// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's outlines and their turns.
#include "BoardMasks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace pegu;

namespace {

using Cells = std::set<std::pair<int, int>>;

// Both bounds are inclusive: Rect(4, 8, 4, 8) gives 5 * 5 = 25 cells.
Cells Rect(int r0, int r1, int c0, int c1) {
    Cells cells;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            cells.insert({r, c});
    return cells;
}

// Works on its own copy, so one base shape can serve several outlines. Erasing a cell that is not
// there does nothing; such a slip shows up in the counts of the table below.
Cells Without(Cells cells, const Cells& gone) {
    for (const auto& cell : gone)
        cells.erase(cell);
    return cells;
}

// Adds every pairing of the given rows and columns to a copy of cells, so the caller has to assign
// the result back. Rows({3, 4}, {7, 8, 10}, c0) adds six cells.
Cells Rows(std::initializer_list<int> rows, std::initializer_list<int> cols, Cells cells = {}) {
    for (int r : rows)
        for (int c : cols)
            cells.insert({r, c});
    return cells;
}

// A mask holds 11 rows of 11 squares one after the other, without a border, so row 2, column 3 is
// entry 13. Values other than MaskUsable are simply left out.
Cells Usable(const TBoardMask& mask) {
    Cells cells;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            if (mask[(r - 1) * 11 + (c - 1)] == MaskUsable)
                cells.insert({r, c});
    return cells;
}

}  // namespace

TEST(BoardMasks, UsableSquaresFollowTheTable) {
    const Cells a0 = Rect(4, 8, 4, 8);
    // The centre goes and one cell is added beyond the middle of each side: 25 - 1 + 4 = 28.
    Cells a3 = Without(a0, {{6, 6}});
    a3.insert({{3, 6}, {6, 3}, {6, 9}, {9, 6}});
    const Cells b0 = Rect(3, 9, 3, 9);
    Cells b3;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            if (std::abs(r - 6) + std::abs(c - 6) <= 4)
                b3.insert({r, c});
    Cells c0 = Rows({2}, {7, 8, 9, 10});
    c0 = Rows({3, 4}, {7, 8, 10}, c0);
    c0 = Rows({5, 6}, {7, 8, 9, 10}, c0);
    c0 = Rows({7, 8}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, c0);
    c0 = Rows({9}, {2, 5, 6, 7, 8, 10}, c0);
    c0 = Rows({10}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, c0);
    // Rows of 3, 7 and 9 cells: 2 * 3 + 4 * 7 + 3 * 9 = 61.
    Cells c1 = Rows({2, 10}, {5, 6, 7});
    c1 = Rows({3, 4, 8, 9}, {3, 4, 5, 6, 7, 8, 9}, c1);
    c1 = Rows({5, 6, 7}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, c1);
    const Cells d0 = Rect(2, 10, 2, 10);

    struct Case {
        const char* name;
        const TBoardMask& mask;
        Cells expected;
        std::size_t count;
    };
    // D4 to D6 expect the same cells as C1 to C3. The counts are written out by hand, as a check
    // on the sets built above.
    const std::vector<Case> cases = {
        {"A0", MaskSetA[0], a0, 25},
        {"A1", MaskSetA[1], Without(a0, {{5, 5}}), 24},
        {"A2", MaskSetA[2], Without(a0, {{6, 6}}), 24},
        {"A3", MaskSetA[3], a3, 28},
        {"B0", MaskSetB[0], b0, 49},
        {"B1", MaskSetB[1], Without(b0, {{4, 4}, {6, 6}, {8, 8}}), 46},
        {"B2", MaskSetB[2], Without(b0, {{5, 5}, {6, 6}}), 47},
        {"B3", MaskSetB[3], b3, 41},
        {"B4", MaskSetB[4], Without(b3, {{6, 6}}), 40},
        {"C0", MaskSetC[0], c0, 51},
        {"C1", MaskSetC[1], c1, 61},
        {"C2", MaskSetC[2], Without(c1, {{6, 6}}), 60},
        {"C3", MaskSetC[3], Without(c1, {{5, 5}, {6, 6}}), 59},
        {"D0", MaskSetD[0], d0, 81},
        {"D1", MaskSetD[1], Without(d0, {{4, 4}, {5, 5}, {6, 6}}), 78},
        {"D2", MaskSetD[2], Without(d0, {{4, 4}, {4, 8}, {6, 6}, {8, 4}, {8, 8}}), 76},
        {"D3", MaskSetD[3], Without(d0, {{4, 4}, {6, 6}}), 79},
        {"D4", MaskSetD[4], c1, 61},
        {"D5", MaskSetD[5], Without(c1, {{6, 6}}), 60},
        {"D6", MaskSetD[6], Without(c1, {{5, 5}, {6, 6}}), 59},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.expected.size(), test.count);
        EXPECT_EQ(Usable(test.mask), test.expected);
        // Usable treats any other value as blocked, so a stray one would slip through the
        // comparison above.
        for (std::uint8_t value : test.mask)
            EXPECT_TRUE(value == MaskUsable || value == MaskBlocked);
        // The generator's outlines leave the outer ring free; before centring, only decoys may
        // stand there.
        for (const auto& [r, c] : test.expected)
            EXPECT_TRUE(r > 1 && r < 11 && c > 1 && c < 11) << "outer ring " << r << "," << c;
    }
}

TEST(BoardMasks, TurnsMoveASquareAsDescribed) {
    TBoardMask one;
    // The array starts with undefined contents, so it must be filled before a single square is
    // set.
    one.fill(MaskBlocked);
    one[(2 - 1) * 11 + (3 - 1)] = MaskUsable;  // row 2, column 3

    const std::vector<std::pair<int, std::pair<int, int>>> cases = {
        {0, {9, 2}},   // quarter turn anticlockwise: row 12 - c, column r
        {1, {10, 9}},  // half turn: row 12 - r, column 12 - c
        {2, {3, 10}},  // quarter turn clockwise: row c, column 12 - r
        {3, {2, 3}},   // anything else: unchanged
        {-1, {2, 3}},
    };
    for (const auto& [turn, cell] : cases) {
        // Left unfilled on purpose: the transform has to write all 121 entries, also for turns
        // that change nothing.
        TBoardMask turned;
        TransformMask(one, turn, turned);
        EXPECT_EQ(Usable(turned), Cells{cell}) << "turn " << turn;
    }
}

TEST(BoardMasks, TurnsComposeAndWorkInPlace) {
    const TBoardMask& source = MaskSetC[0];  // the one outline without symmetry
    TBoardMask a = source, b;
    // Four quarter turns lead back to the start: (2,3), (9,2), (10,9), (3,10), (2,3). Source and
    // target are one array here, so no entry may be overwritten before it has been read.
    for (int i = 0; i < 4; ++i)
        TransformMask(a, 0, a);  // in place
    EXPECT_EQ(a, source);
    TransformMask(source, 0, a);
    TransformMask(a, 2, b);
    EXPECT_EQ(b, source);
    TransformMask(source, 0, a);
    TransformMask(a, 0, a);
    TransformMask(source, 1, b);
    EXPECT_EQ(a, b);
    // Without this, a transform that did nothing would pass all the comparisons above.
    EXPECT_NE(a, source);
}
