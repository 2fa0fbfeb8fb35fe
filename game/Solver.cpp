// SPDX-License-Identifier: GPL-3.0-or-later
// The fast solver: the plain search's order, minus positions known to be dead.
#include "Solver.h"

#include "BallProofs.h"
#include "BoardSets.h"
#include "DeadSets.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace pegu {

namespace {

using namespace ballset;

class TFastSearch {
public:
    TFastSearch(const TBoard& board, std::size_t tableBytes, std::uint64_t positionLimit, const TSolveStop& stop)
        : table_(tableBytes), limit_(positionLimit), stop_(stop), balls_(BallsOf(board)), level_(LevelOf(board)),
          // A single last ball has the same class as the start, so it can only stand on these.
          targets_(PossibleLastSquares(balls_, level_)), jumps_(level_) {}

    bool Run(int ballCount) {
        if (ballCount <= 1 || balls_.Empty())
            return false;
        // The proofs count on BallCount matching the board, as every board operation keeps it.
        useProofs_ = ballCount == balls_.Count();
        if (useProofs_ && CheaplyDead(balls_, ballCount, level_, targets_))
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
                    if (useProofs_ && count - 1 >= ProofMinBalls && CheaplyDead(next, count - 1, level_, targets_)) {
                        ++stats.DeadProofs;
                        table_.Insert(next, added_);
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
        table_.Insert(balls, added_);
        return false;
    }

    TDeadSets table_;
    std::size_t added_ = 0;
    std::uint64_t limit_;
    const TSolveStop& stop_;
    TBallSet balls_;
    TBallSet level_;
    TBallSet targets_;
    bool useProofs_ = false;
    TJumpTable jumps_;
};

}  // namespace

TSolveResult SolveFast(const TBoard& board, std::size_t deadTableBytes, std::uint64_t positionLimit,
                       const TSolveStop& stop) {
    // Large (two 121 x 4 tables and the paths); kept off the caller's stack.
    auto search = std::make_unique<TFastSearch>(board, deadTableBytes, positionLimit, stop);
    TSolveResult result;
    result.Solved = search->Run(board.BallCount());
    if (result.Solved) {
        TBoard replay = board;
        result.Moves = PlayPath(replay, search->path);
    }
    result.Stats = search->stats;
    return result;
}

}  // namespace pegu
