// SPDX-License-Identifier: GPL-3.0-or-later
// The fast solver: the plain search's order, minus positions known to be dead.
#include "Solver.h"

#include "BallSet.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace pegu {

namespace {

using namespace ballset;

// Open addressing over a short probe window. Keys are compared whole; a full window gives one
// entry away, so the table forgets but never answers wrongly. The empty set marks a free slot
// (a position without balls is never stored).
class TDeadTable {
public:
    explicit TDeadTable(std::size_t maxBytes) {
        maxSlots_ = MinSlots;
        while (maxSlots_ * 2 * sizeof(TBallSet) <= maxBytes)
            maxSlots_ *= 2;
        slots_.assign(std::min(maxSlots_, StartSlots), TBallSet{});
        mask_ = slots_.size() - 1;
    }

    bool Contains(const TBallSet& key) const {
        const std::size_t home = Home(key);
        for (std::size_t i = 0; i < Window; ++i) {
            const TBallSet& slot = slots_[(home + i) & mask_];
            if (slot == key)
                return true;
            if (slot.Empty())
                return false;
        }
        return false;
    }

    void Insert(const TBallSet& key) {
        if (used_ * 2 >= slots_.size() && slots_.size() < maxSlots_)
            Grow();
        Place(key);
    }

private:
    static constexpr std::size_t Window = 8;
    static constexpr std::size_t MinSlots = 16;
    static constexpr std::size_t StartSlots = std::size_t(1) << 12;

    std::size_t Home(const TBallSet& key) const {
        std::uint64_t h = key.Lo * 0x9E3779B97F4A7C15ull ^ key.Hi * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & mask_;
    }

    void Place(const TBallSet& key) {
        const std::size_t home = Home(key);
        for (std::size_t i = 0; i < Window; ++i) {
            TBallSet& slot = slots_[(home + i) & mask_];
            if (slot.Empty()) {
                slot = key;
                ++used_;
                return;
            }
            if (slot == key)
                return;
        }
        slots_[(home + (key.Lo ^ key.Hi) % Window) & mask_] = key;
    }

    void Grow() {
        std::vector<TBallSet> old(slots_.size() * 2, TBallSet{});
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const TBallSet& key : old)
            if (!key.Empty())
                Place(key);
    }

    std::vector<TBallSet> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::size_t maxSlots_ = 0;
};

class TFastSearch {
public:
    TFastSearch(const TBoard& board, std::size_t tableBytes, std::uint64_t positionLimit,
                const TSolveStop& stop)
        : table_(tableBytes), limit_(positionLimit), stop_(stop) {
        TBallSet& level = level_;
        for (int bit = 0; bit < PlaySquares; ++bit) {
            const TSquareIndex index = IndexOfBit(bit);
            if (board.HasBall(index))
                balls_.Flip(bit);
            if (board.InLevel(index))
                level.Flip(bit);
        }
        // A single last ball has the same class as the start, so it can only stand on these.
        targets_ = PossibleLastSquares(balls_, level_);
        // Jumps that the level's squares allow at all; whether one is legal depends only on balls.
        for (int bit = 0; bit < PlaySquares; ++bit) {
            const int row = bit / 11, col = bit % 11;
            static constexpr int dr[4] = {1, 0, -1, 0};
            static constexpr int dc[4] = {0, 1, 0, -1};
            for (int d = 0; d < 4; ++d) {
                over_[bit][d] = to_[bit][d] = -1;
                const int r2 = row + 2 * dr[d], c2 = col + 2 * dc[d];
                if (r2 < 0 || r2 > 10 || c2 < 0 || c2 > 10)
                    continue;
                const int o = (row + dr[d]) * 11 + col + dc[d];
                const int t = r2 * 11 + c2;
                if (level.Has(o) && level.Has(t)) {
                    over_[bit][d] = static_cast<std::int8_t>(o);
                    to_[bit][d] = static_cast<std::int8_t>(t);
                }
            }
        }
    }

    bool Run(int ballCount) {
        if (ballCount <= 1 || balls_.Empty())
            return false;
        // The proofs count on BallCount matching the board, as every board operation keeps it.
        useProofs_ = ballCount == balls_.Count();
        if (useProofs_ && ProvenDead(balls_))
            return false;
        return Search(balls_, ballCount, 0);
    }

    static TSquareIndex IndexOfBit(int bit) { return SquareIndexOf(bit / 11 + 1, bit % 11 + 1); }

    TSolveStats stats;
    int pathLength = 0;
    std::uint8_t pathFrom[PlaySquares]{};
    std::uint8_t pathDir[PlaySquares]{};

private:
    bool Search(const TBallSet& balls, int count, int depth) {
        for (int word = 0; word < 2; ++word) {
            std::uint64_t pending = word == 0 ? balls.Lo : balls.Hi;
            while (pending) {
                const int from = word * 64 + std::countr_zero(pending);
                pending &= pending - 1;
                for (int d = 0; d < 4; ++d) {
                    const int to = to_[from][d];
                    if (to < 0)
                        continue;
                    const int over = over_[from][d];
                    if (!balls.Has(over) || balls.Has(to))
                        continue;
                    TBallSet next = balls;
                    next.Flip(from);
                    next.Flip(over);
                    next.Flip(to);
                    pathFrom[depth] = static_cast<std::uint8_t>(from);
                    pathDir[depth] = static_cast<std::uint8_t>(d);
                    if ((limit_ != 0 && stats.Positions >= limit_)
                        || (stop_ && stats.Positions % SolveCheckInterval == 0 && stop_())) {
                        stats.Aborted = true;
                        return false;
                    }
                    ++stats.Positions;
                    if (count - 1 == 1) {
                        pathLength = depth + 1;
                        return true;
                    }
                    if (table_.Contains(next)) {
                        ++stats.DeadHits;
                        continue;
                    }
                    if (useProofs_ && count - 1 >= ProofMinBalls && ProvenDead(next)) {
                        ++stats.DeadProofs;
                        table_.Insert(next);
                        continue;
                    }
                    if (Search(next, count - 1, depth + 1))
                        return true;
                    if (stats.Aborted)
                        return false;  // not searched in full: nothing learnt
                }
            }
        }
        // Every continuation failed: this set of balls can never be solved on this level.
        table_.Insert(balls);
        return false;
    }

    // Squares that may ever hold a ball: the balls, and every square a jump could reach from
    // squares in the set, ignoring that jumps use balls up. Balls only ever jump along lines
    // of this set, so balls in two parts of it that do not touch can never meet, and the last
    // ball must stand in it.
    bool ProvenDead(const TBallSet& balls) const {
        TBallSet reach = balls;
        for (;;) {
            const TBallSet down = StepDown(reach & StepDown(reach));
            const TBallSet up = StepUp(reach & StepUp(reach));
            const TBallSet right = StepRight(reach & StepRight(reach));
            const TBallSet left = StepLeft(reach & StepLeft(reach));
            const TBallSet grown = reach | (level_ & (down | up | right | left));
            if (grown == reach)
                break;
            reach = grown;
        }
        if ((reach & targets_).Empty())
            return true;
        TBallSet part;
        part.Flip(balls.Lo ? std::countr_zero(balls.Lo) : 64 + std::countr_zero(balls.Hi));
        for (;;) {
            const TBallSet grown = part | (Neighbours(part) & reach);
            if (grown == part)
                break;
            part = grown;
        }
        return !(balls & ~part).Empty();
    }

    // Below this the search is cheaper than the proof.
    static constexpr int ProofMinBalls = 6;

    TDeadTable table_;
    std::uint64_t limit_;
    const TSolveStop& stop_;
    TBallSet balls_;
    TBallSet level_;
    TBallSet targets_;
    bool useProofs_ = false;
    std::int8_t over_[PlaySquares][4];
    std::int8_t to_[PlaySquares][4];
};

}  // namespace

TSolveStats SolveFast(TBoard& board, std::size_t deadTableBytes, std::uint64_t positionLimit,
                      const TSolveStop& stop) {
    board.SolverMoves.SetLength(static_cast<std::size_t>(std::max(board.BallCount() - 1, 0)));
    board.Depth = 0;
    board.Solved = false;

    // Large (two 121 x 4 tables and the paths); kept off the caller's stack.
    auto search = std::make_unique<TFastSearch>(board, deadTableBytes, positionLimit, stop);
    if (!search->Run(board.BallCount())) {
        board.SolverMoves.SetLength(0);
        return search->stats;
    }
    // Replay the path on the board so the recorded squares carry the colours of the moment.
    for (int i = 0; i < search->pathLength; ++i) {
        const TSquareIndex from = TFastSearch::IndexOfBit(search->pathFrom[i]);
        const int d = TBoard::Directions[search->pathDir[i]];
        const TMove move{board.Squares()[from], board.Squares()[static_cast<TSquareIndex>(from + d)],
                         board.Squares()[static_cast<TSquareIndex>(from + 2 * d)]};
        if (static_cast<std::size_t>(i) < board.SolverMoves.Length())
            board.SolverMoves[i] = move;
        else
            board.SolverMoves.Append(move);
        board.MakeMove(move);
        board.Depth = i + 1;
    }
    board.Solved = true;
    return search->stats;
}

}  // namespace pegu
