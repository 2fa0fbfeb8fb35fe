// SPDX-License-Identifier: GPL-3.0-or-later
// The fast solver: the plain search's order, minus positions known to be dead.
#include "Solver.h"

#include "BallProofs.h"
#include "BoardSets.h"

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

    std::size_t Home(const TBallSet& key) const { return static_cast<std::size_t>(HashOf(key)) & mask_; }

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
        : table_(tableBytes), limit_(positionLimit), stop_(stop), balls_(BallsOf(board)), level_(LevelOf(board)),
          // A single last ball has the same class as the start, so it can only stand on these.
          targets_(PossibleLastSquares(balls_, level_)), jumps_(level_) {}

    bool Run(int ballCount) {
        if (ballCount <= 1 || balls_.Empty())
            return false;
        // The proofs count on BallCount matching the board, as every board operation keeps it.
        useProofs_ = ballCount == balls_.Count();
        if (useProofs_ && ProvenDead(balls_))
            return false;
        return Search(balls_, ballCount, 0);
    }

    TSolveStats stats;
    TSearchPath path;

private:
    bool Search(const TBallSet& balls, int count, int depth) {
        for (int word = 0; word < 2; ++word) {
            std::uint64_t pending = word == 0 ? balls.Lo : balls.Hi;
            while (pending) {
                const int from = word * 64 + std::countr_zero(pending);
                pending &= pending - 1;
                for (int d = 0; d < 4; ++d) {
                    const int to = jumps_.To[from][d];
                    if (to < 0)
                        continue;
                    const int over = jumps_.Over[from][d];
                    if (!balls.Has(over) || balls.Has(to))
                        continue;
                    TBallSet next = balls;
                    next.Flip(from);
                    next.Flip(over);
                    next.Flip(to);
                    path.From[depth] = static_cast<std::uint8_t>(from);
                    path.Dir[depth] = static_cast<std::uint8_t>(d);
                    if ((limit_ != 0 && stats.Positions >= limit_)
                        || (stop_ && stats.Positions % SolveCheckInterval == 0 && stop_())) {
                        stats.Aborted = true;
                        return false;
                    }
                    ++stats.Positions;
                    if (count - 1 == 1) {
                        path.Length = depth + 1;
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

    // The last ball must stand in reach on a square of the start's class, and balls in parts of
    // the reachable squares that do not touch can never meet.
    bool ProvenDead(const TBallSet& balls) const {
        const TBallSet reach = Reach(balls, level_);
        return (reach & targets_).Empty() || Separated(balls, reach);
    }

    TDeadTable table_;
    std::uint64_t limit_;
    const TSolveStop& stop_;
    TBallSet balls_;
    TBallSet level_;
    TBallSet targets_;
    bool useProofs_ = false;
    TJumpTable jumps_;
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
    board.SolverMoves = PlayPath(board, search->path);
    board.Depth = search->path.Length;
    board.Solved = true;
    return search->stats;
}

}  // namespace pegu
