// SPDX-License-Identifier: GPL-3.0-or-later
// The level generator: a level played backwards from one ball, so it always has a solution.
//
// An outline is chosen by the ball count (one of four to seven, turned one of four ways), a first
// ball is put on a free square of it, and each backward step pulls one jump apart: a ball moves
// two squares away and a new ball appears between. The recorded jumps, played forwards, are the
// level's solution. Empty holes are added as decoys beside balls, and the level is centred. No
// search and no backtracking: every random choice is drawn again until it fits. Its limit: when no
// ball can be pulled apart any more, the level has fewer balls than asked for.
#include "Board.h"

#include "BoardMasks.h"

#include <atomic>
#include <chrono>

namespace pegu {

std::uint32_t TBoard::Random(std::uint32_t range) {
    if (range <= 1)
        return 0;
    // Reject the top partial block of the 32-bit output so every value is equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(0x100000000ull - 0x100000000ull % range);
    std::uint32_t x;
    do
        x = static_cast<std::uint32_t>(RandomSource());
    while (limit != 0 && x >= limit);
    return x % range;
}

std::uint32_t TBoard::ClockSeed() {
    static std::atomic<std::uint32_t> calls{0};
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto ticks = static_cast<std::uint64_t>(now);
    // Fold in a call counter so two generations within one clock tick still differ.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32)) + 0x9E3779B9u * ++calls;
}

bool TBoard::CanPullApart(TSquareIndex index) const {
    for (int d : Directions)
        if (IsFree(static_cast<TSquareIndex>(index + d)) && IsFree(static_cast<TSquareIndex>(index + 2 * d)))
            return true;
    return false;
}

void TBoard::AddDecoys(TSquareIndex index) {
    for (int d : Directions) {
        const auto over = static_cast<TSquareIndex>(index + d);
        const auto target = static_cast<TSquareIndex>(index + 2 * d);
        if (HasBall(over) && IsOutside(target) && TwoInThree())
            squares_[target].State = StateHole;
    }
}

TBoundingBox TBoard::BoundingBox() const {
    auto rowUsed = [this](int r) {
        for (int c = 1; c <= 11; ++c)
            if (InLevel(SquareIndexOf(r, c)))
                return true;
        return false;
    };
    auto colUsed = [this](int c) {
        for (int r = 1; r <= 11; ++r)
            if (InLevel(SquareIndexOf(r, c)))
                return true;
        return false;
    };
    TBoundingBox box;
    box.FirstRow = 1;
    while (box.FirstRow < 11 && !rowUsed(box.FirstRow))
        ++box.FirstRow;
    box.LastRow = 11;
    while (box.LastRow > 1 && !rowUsed(box.LastRow))
        --box.LastRow;
    box.FirstCol = 1;
    while (box.FirstCol < 11 && !colUsed(box.FirstCol))
        ++box.FirstCol;
    box.LastCol = 11;
    while (box.LastCol > 1 && !colUsed(box.LastCol))
        --box.LastCol;
    return box;
}

void TBoard::Generate(std::int32_t ballCount) { Generate(ballCount, ClockSeed()); }

void TBoard::Generate(std::int32_t ballCount, std::uint32_t seed) {
    if (!Puzzle)
        throw std::logic_error("Generate needs a puzzle");
    if (ballCount < 1)
        throw std::invalid_argument("Generate needs at least one ball");
    const int n = ballCount;

    Reset();
    TBallArray balls(n);
    TMoveArray moves(n - 1);
    Randomize(seed);

    // The outline, turned one of four ways; its blocked squares are off limits while playing back.
    TBoardMask mask;
    if (n <= 10)
        mask = MaskSetA[Random(4)];
    else if (n <= 20)
        mask = MaskSetB[Random(5)];
    else if (n <= 30)
        mask = MaskSetC[Random(4)];
    else
        mask = MaskSetD[Random(7)];
    if (const std::uint32_t turn = Random(4); turn != 0)
        TransformMask(mask, static_cast<int>(turn) - 1, mask);
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 11; ++c)
            if (mask[(r - 1) * MaskSide + (c - 1)] == MaskBlocked)
                squares_[SquareIndexOf(r, c)].State = StateBorder;

    TSquareIndex first;
    do
        first = static_cast<TSquareIndex>(Random(GridCount));
    while (!IsFree(first));
    balls[0] = TBall{first, static_cast<std::uint8_t>(RandomColour())};
    squares_[first].State = static_cast<TSquareState>(balls[0].Colour);

    // Play backwards: each step pulls one jump apart and records it as a forward move.
    int placed = n;
    for (int j = 2; j <= n; ++j) {
        bool anyMovable = false;
        for (int k = 0; k <= j - 2 && !anyMovable; ++k)
            anyMovable = CanPullApart(balls[k].Index);
        if (!anyMovable) {
            placed = j - 1;
            balls.resize(placed);
            break;
        }
        std::uint32_t k;
        do
            k = Random(static_cast<std::uint32_t>(j - 1));
        while (!CanPullApart(balls[k].Index));
        const TSquareIndex b = balls[k].Index;
        int d;
        do
            d = Directions[Random(4)];
        while (!(IsFree(static_cast<TSquareIndex>(b + d)) && IsFree(static_cast<TSquareIndex>(b + 2 * d))));
        const auto over = static_cast<TSquareIndex>(b + d);
        const auto to = static_cast<TSquareIndex>(b + 2 * d);

        balls[k].Index = to;
        squares_[to].State = squares_[b].State;
        balls[j - 1] = TBall{over, static_cast<std::uint8_t>(RandomColour())};
        squares_[over].State = static_cast<TSquareState>(balls[j - 1].Colour);
        squares_[b].State = StateHole;
        moves[n - j] = TMove{squares_[to], squares_[over], squares_[b]};
    }
    if (placed < n) {
        // The recorded moves sit at the end of the list.
        const int count = placed - 1;
        for (int i = 0; i < count; ++i)
            moves[i] = moves[n - 1 - count + i];
        moves.SetLength(count);
    }

    // Decoy holes next to the start balls, then along the solution.
    for (const TBall& ball : balls)
        AddDecoys(ball.Index);
    for (const TMove& move : moves) {
        MakeMove(move);
        AddDecoys(move.To.Index);
    }
    if (!moves.empty())
        squares_[moves[moves.Length() - 1].To.Index].State = StateHole;
    for (const TBall& ball : balls)
        squares_[ball.Index].State = static_cast<TSquareState>(ball.Colour);

    StorePuzzle();
    Puzzle->SetMoves(moves);

    // Centre the level: h(x) = x div 2 + x mod 2.
    auto h = [](int x) { return x / 2 + x % 2; };
    const TBoundingBox box = BoundingBox();
    const int rowOffset = 6 - h(box.FirstRow + box.LastRow);
    const int colOffset = 6 - h(box.FirstCol + box.LastCol);
    if (rowOffset != 0 || colOffset != 0)
        Puzzle->Shift(rowOffset, colOffset);
    LoadPuzzle();
}

}  // namespace pegu
