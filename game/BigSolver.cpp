// SPDX-License-Identifier: GPL-3.0-or-later
// The search for big positions: any solution, a proof that there is none, or "unknown" when its
// budget runs out.
//
// How it works. A position is the set of its ball squares (BallSet.h); colours come back only
// when a found path is played on the board. Every position the search skips is proven dead, so
// "unsolvable" is always a proof, and what it does not know it says.
//
// Proofs without a search (BallProofs.h), from 6 balls on, where they cost less than the search
// they save: the last ball stands on a square of the start's position class (the parities of the
// balls on the diagonals mod 3 never change); it stands on a square the balls can reach at all;
// balls in parts of the reachable squares that do not touch never meet; and a ball that no jump
// can ever involve is never removed. Then pagoda weights: weights on the squares that no jump can
// increase, under which the balls are worth less than every square the last ball could stand on.
// They come from a small linear program (PagodaLp.h), checked in exact integers before they count,
// solved on the position asked about (once more per last square), on positions where a round ran
// out after a long search, and on dead positions whose search took long. Lying on the squares the
// start can reach, they hold for every later position: the last 32 of them are kept, and their
// sums for a child follow from its parent's by the three squares of the jump.
//
// Memory: a table of the positions proven dead, keyed by the whole set and shared by the threads
// (DeadSets.h): up to 128 MiB, reserved at once on large pages and touched only as it grows. It
// forgets when full, but never lies: a half-written entry is never read as dead. A move after
// which a position was proven dead is not tried again after moves on other squares, since both
// orders reach the same position (sleep sets).
//
// Order (TBigMoveOrder, BigMoveOrder.h): depth first, the children of each position best first
// by a score (balls side by side, few lonely or cornered balls, many moves, in every second round
// few rows and columns), in rounds of growing length (the Luby sequence) with noise among moves
// of about equal promise, so that one bad early choice does not hold up the whole search. What a
// round proves dead stays in the table for the next.
//
// Beams: a search with beams spends about half its moves (two thirds from 30 balls on) on beam
// searches of doubling width, 256 to 16,384 positions per ball count, kept best first by the
// same score. At 12 balls a beam hands its positions, best first, to the depth-first search,
// which settles each in a few moves. A beam finds solutions; it proves nothing.
//
// Threads: on two cores two searches share the table, each in its own order. The first runs as a
// single core would, so the second only adds to it: depth first, or from 30 balls on in beams
// that keep at most four children of a position. The first answer counts; a proof is split
// between them through the table.
//
// bench_big_solver (bench/) measures it on fixed corpora; bench/README.md tells what each part
// brought.
#include "BigSolver.h"

#include "BallProofs.h"
#include "BigMoveOrder.h"
#include "BoardSets.h"
#include "DeadSets.h"
#include "PagodaLp.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <exception>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace pegu {

namespace {

using namespace ballset;
using TSet = TBallSet;

// An array left uninitialised: the search fills only what it uses, and zeroing a few
// kilobytes at every move cost more than the rest of the move.
template <class T, int N>
struct TRawArray {
    union {
        T Items[N];
    };
    TRawArray() {}
    T& operator[](int i) { return Items[i]; }
    const T& operator[](int i) const { return Items[i]; }
};

class TBigSearch {
public:
    enum TResult { Dead, Found, Stopped };

    // Whether it also tries beams, and how narrow, comes with its plan. Threads after the first
    // order their moves differently from the first round on, and all stop once `done` is set.
    TBigSearch(const TBoard& board, const TBigSearchBudget& budget, TDeadSets& table, int thread,
               const std::atomic<bool>& done, const TBigSearchPlan& plan)
        : table_(table), budget_(budget), done_(done), start_(std::chrono::steady_clock::now()),
          balls_(BallsOf(board)), level_(LevelOf(board)), targets_(PossibleLastSquares(balls_, level_)),
          order_(level_, plan, thread) {}

    TBigOutcome Run() {
        const int count = balls_.Count();
        if (count == 0)
            return TBigOutcome::Unsolvable;
        if (count == 1)
            return TBigOutcome::Solved;
        TSet reach, ends;
        if (ProvenDead(balls_, count, reach, ends))
            return TBigOutcome::Unsolvable;
        // No ball ever leaves these squares, so weights on them hold for the whole search.
        rootReach_ = reach;
        if (count >= LpMinBalls && LpDead(balls_, ends, true))
            return TBigOutcome::Unsolvable;
        // Rounds of growing length (the Luby sequence), each with its order shuffled among
        // moves of about equal promise: one bad early choice does not hold up the whole search.
        // What a round proves dead stays in the table for the next. Beams come between rounds.
        for (std::uint64_t round = 1;; ++round) {
            if (order_.BeamDue(stats.Positions)) {
                if (Beam(count, order_.BeamWidth()))
                    return TBigOutcome::Solved;
                if (stats.Aborted)
                    return TBigOutcome::Unknown;
                order_.BeamDone(stats.Positions);
            }
            roundEnd_ = stats.Positions + RoundUnit * Luby(round);
            order_.StartRound(round);
            switch (Search(balls_, count, 0)) {
            case Found:
                return TBigOutcome::Solved;
            case Dead:
                return TBigOutcome::Unsolvable;
            default:
                if (stats.Aborted)
                    return TBigOutcome::Unknown;
            }
        }
    }

    TSolveStats stats;
    std::uint64_t lpCalls = 0;
    std::uint64_t lpProofs = 0;
    TSearchPath path;

private:
    struct TSums;

    struct TChild {
        TSet Balls;
        int Score;
        std::uint8_t From;
        std::uint8_t Dir;
        bool KnownDead;
    };

    // 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
    static std::uint64_t Luby(std::uint64_t i) {
        for (;;) {
            std::uint64_t k = 1;
            while ((std::uint64_t(1) << k) - 1 < i)
                ++k;
            if ((std::uint64_t(1) << k) - 1 == i)
                return std::uint64_t(1) << (k - 1);
            i -= (std::uint64_t(1) << (k - 1)) - 1;
        }
    }

    // Level by level from the start, keeping only the `width` most promising positions of each
    // ball count that are not known dead, down to a few balls; from there each kept position,
    // best first, is searched depth first to the end. The scores alone led every position of wide
    // beams into dead ends near the last ball, where the depth-first search settles a position in
    // a few moves. Finds a solution or nothing: a beam that runs dry, or whose positions all
    // prove dead, proves nothing about the start. Its searches run without the round's move
    // limit; the next round sets its own.
    PEGU_POPCOUNT_CLONES
    bool Beam(int count, int width) {
        struct TNode {
            TSet Balls;
            int Score;
            std::uint32_t Parent;
            std::uint8_t From, Dir;
        };
        std::vector<std::vector<TNode>> levels;
        levels.push_back({TNode{balls_, 0, 0, 0, 0}});
        std::vector<TNode> next;
        for (int c = count; c > BeamEndgameBalls; --c) {
            next.clear();
            const std::vector<TNode>& current = levels.back();
            for (std::uint32_t p = 0; p < current.size(); ++p) {
                const TSet balls = current[p].Balls;
                TSet movers[4];
                Movers(balls, level_, movers);
                TJumps jumps;
                const int nJumps = ListJumps(movers, jumps);
                for (int j = 0; j < nJumps; ++j) {
                    if (Exhausted())
                        return false;
                    const TSet child = Jumped(balls, jumps.From[j], jumps.Dir[j]);
                    ++stats.Positions;
                    next.push_back({child, order_.Score(child), p, jumps.From[j], jumps.Dir[j]});
                }
            }
            // The same position reached twice is kept once; then the best first, and of those
            // only the ones not known dead: the proofs cost more than the rest of a move, so
            // they are spent only on positions that would be kept.
            std::sort(next.begin(), next.end(), [](const TNode& a, const TNode& b) {
                return a.Balls.Lo != b.Balls.Lo ? a.Balls.Lo < b.Balls.Lo : a.Balls.Hi < b.Balls.Hi;
            });
            next.erase(std::unique(next.begin(), next.end(), [](const TNode& a, const TNode& b) { return a.Balls == b.Balls; }),
                       next.end());
            TBigMoveOrder::RankBeam(next);
            std::size_t kept = 0;
            // With a spread, no one position fills the beam with its children: the beam stays wide.
            const int spread = order_.Plan().BeamSpread;
            std::vector<std::uint8_t> children(spread ? current.size() : 0);
            for (std::size_t i = 0; i < next.size() && kept < static_cast<std::size_t>(width); ++i) {
                const TSet& child = next[i].Balls;
                if (spread && children[next[i].Parent] >= spread)
                    continue;
                if (table_.Contains(child) || ProvenDead(child, c - 1, nullptr))
                    continue;
                if (spread)
                    ++children[next[i].Parent];
                next[kept++] = next[i];
            }
            if (kept == 0)
                return false;
            next.resize(kept);
            levels.push_back(next);
        }
        roundEnd_ = std::numeric_limits<std::uint64_t>::max();
        const std::vector<TNode>& last = levels.back();
        const int depth = static_cast<int>(levels.size()) - 1;
        for (std::uint32_t at = 0; at < last.size(); ++at) {
            const TResult result = Search(last[at].Balls, std::min(count, BeamEndgameBalls), depth);
            if (result == Stopped)
                return false;
            if (result == Found) {
                // The moves down to that position, from the last level back to the first.
                for (std::size_t l = levels.size() - 1; l > 0; --l) {
                    const TNode& step = levels[l][at];
                    path.From[l - 1] = step.From;
                    path.Dir[l - 1] = step.Dir;
                    at = step.Parent;
                }
                return true;
            }
        }
        return false;
    }

    // A jump needs a ball and a hole, so a position has at most 4 x 60 of them.
    static constexpr int MaxJumps = 256;
    struct TJumps {
        std::uint8_t From[MaxJumps];
        std::uint8_t Dir[MaxJumps];
    };

    // The jumps of the balls in `movers`, direction by direction (down, right, up, left), each in
    // square order: not the board's move order, which goes square by square. The scores reorder
    // them; equal ones stay in this order.
    static int ListJumps(const TSet (&movers)[4], TJumps& jumps) {
        int n = 0;
        for (int d = 0; d < 4; ++d) {
            for (int word = 0; word < 2; ++word) {
                for (std::uint64_t pending = word == 0 ? movers[d].Lo : movers[d].Hi; pending; pending &= pending - 1) {
                    jumps.From[n] = static_cast<std::uint8_t>(word * 64 + std::countr_zero(pending));
                    jumps.Dir[n++] = static_cast<std::uint8_t>(d);
                }
            }
        }
        return n;
    }

    // The move limit at every move; the stop flags and the clock every 1024 moves.
    bool Exhausted() {
        if (budget_.Positions != 0 && stats.Positions >= budget_.Positions)
            return stats.Aborted = true;
        if ((stats.Positions & 1023) == 0) {
            if (budget_.Cancel && budget_.Cancel->load(std::memory_order_relaxed))
                return stats.Aborted = true;
            if (done_.load(std::memory_order_relaxed))
                return stats.Aborted = true;
            if (budget_.Time.count() > 0 && std::chrono::steady_clock::now() - start_ >= budget_.Time)
                return stats.Aborted = true;
        }
        return false;
    }

    bool OutOfBudget() { return Exhausted() || stats.Positions >= roundEnd_; }

    // Moves whose result is known dead here (sleep sets): a move after which a position was
    // proven dead, carried down through moves on other squares, since playing the two in either
    // order gives the same position.
    struct TSleep {
        TSet Squares;  // from, over and to
        std::uint8_t From;
        std::uint8_t Dir;
    };
    static constexpr int MaxSleep = 64;

    PEGU_POPCOUNT_CLONES
    TResult Search(const TSet& balls, int count, int depth, const TSleep* sleep = nullptr, int nSleep = 0,
                   const TSums* sums = nullptr) {
        TSums own;
        TSet asleep[4];
        for (int k = 0; k < nSleep; ++k)
            asleep[sleep[k].Dir].Flip(sleep[k].From);
        TSet movers[4];
        Movers(balls, level_, movers);
        for (int d = 0; d < 4; ++d)
            movers[d] = movers[d] & ~asleep[d];
        TJumps jumps;
        const int n = ListJumps(movers, jumps);
        TRawArray<TChild, MaxJumps> children;
        for (int j = 0; j < n; ++j) {
            const TSet next = Jumped(balls, jumps.From[j], jumps.Dir[j]);
            table_.Prefetch(next);
            children[j] = {next, 0, jumps.From[j], jumps.Dir[j], false};
        }
        if (count - 1 > 1)
            order_.Rank(children.Items, n);
        // All children looked up at once, while their prefetches are in flight together: one at
        // a time, each waited for memory after the sibling before had filled the caches with its
        // own search. Nothing a sibling's search inserts can be another sibling, as it holds fewer
        // balls, so the answers stay right until each child's turn.
        if (count - 1 > 1)
            for (int i = 0; i < n; ++i)
                children[i].KnownDead = table_.Contains(children[i].Balls);
        TRawArray<TSleep, MaxSleep> dead;
        int nDead = 0;
        const auto proven = [&](const TChild& child) {
            if (nDead < MaxSleep)
                dead[nDead++] = {balls ^ child.Balls, child.From, child.Dir};
        };
        for (int i = 0; i < n; ++i) {
            const TChild& child = children[i];
            if (OutOfBudget())
                return Stopped;
            ++stats.Positions;
            path.From[depth] = child.From;
            path.Dir[depth] = child.Dir;
            if (count - 1 == 1) {
                path.Length = depth + 1;
                return Found;
            }
            if (child.KnownDead) {
                ++stats.DeadHits;
                proven(child);
                continue;
            }
            // The child's pagoda sums from this position's, by the three squares of the jump.
            TSums childSums;
            const TSums* childSumsGiven = nullptr;
            if (nPagodas_ > 0 && count - 1 >= ProofMinBalls) {
                if (!sums || sums->Generation != pagodaGeneration_) {
                    SumOver(balls, own);
                    sums = &own;
                }
                const int over = child.From + BitStep[child.Dir], to = over + BitStep[child.Dir];
                for (int k = 0; k < MaxPagodas; ++k)
                    childSums.Value[k] = sums->Value[k] + pagodaWeight_[to][k] - pagodaWeight_[child.From][k] -
                                         pagodaWeight_[over][k];
                childSums.Generation = pagodaGeneration_;
                childSumsGiven = &childSums;
            }
            if (count - 1 >= ProofMinBalls && ProvenDead(child.Balls, count - 1, childSumsGiven)) {
                ++stats.DeadProofs;
                table_.Insert(child.Balls, added_);
                proven(child);
                continue;
            }
            const TSet moved = balls ^ child.Balls;
            TRawArray<TSleep, MaxSleep> childSleep;
            int nChildSleep = 0;
            for (int k = 0; k < nSleep + nDead && nChildSleep < MaxSleep; ++k) {
                const TSleep& entry = k < nSleep ? sleep[k] : dead[k - nSleep];
                if ((entry.Squares & moved).Empty())
                    childSleep[nChildSleep++] = entry;
            }
            const std::uint64_t before = stats.Positions;
            const TResult result =
                Search(child.Balls, count - 1, depth + 1, childSleep.Items, nChildSleep, childSumsGiven);
            if (result == Stopped && !stats.Aborted && stats.Positions - before >= LpStallMoves &&
                count - 1 >= LpMinBalls && !lpTried_.Contains(child.Balls)) {
                // The round ran out inside this position after a long search: worth the linear
                // program, and if it proves the position dead, later rounds skip it.
                lpTried_.Insert(child.Balls, lpAdded_);
                TSet reach, ends;
                if (!ProvenDead(child.Balls, count - 1, reach, ends) && LpDead(child.Balls, ends, false))
                    table_.Insert(child.Balls, added_);
            } else if (result == Dead && stats.Positions - before >= LearnMoves && count - 1 >= LearnMinBalls &&
                       count - 1 <= LearnMaxBalls) {
                // A dead position that took a long search: weights that prove it dead often prove
                // its neighbours dead too, before any search.
                TSet reach, ends;
                ProvenDead(child.Balls, count - 1, reach, ends);
                LpDead(child.Balls, ends, false);
            }
            if (result != Dead)
                return result;
            proven(child);
        }
        // Every continuation failed: this set of balls can never be solved on this level.
        table_.Insert(balls, added_);
        return Dead;
    }

    // Balls in two parts of the reachable squares that do not touch can never meet, a ball
    // that can never move can never go, and the last ball must stand in reach on a square of the
    // right class, with the pagoda weights of that square not spent. Leaves in `ends` the last
    // squares no proof has ruled out, with the reachable squares in `reach`.
    bool ProvenDead(const TSet& balls, int count, TSet& reach, TSet& ends, const TSums* sums = nullptr) const {
        if (CheaplyDead(balls, count, level_, targets_, reach, ends))
            return true;
        // A pagoda weighting never grows by a jump, and the last ball on t is worth weight(t):
        // balls worth less than that can never end on t. All kept weightings summed at once.
        if (nPagodas_ == 0)
            return false;
        TSums own;
        if (!sums || sums->Generation != pagodaGeneration_) {
            SumOver(balls, own);
            sums = &own;
        }
        TSet covered;
        for (int k = 0; k < nPagodas_; ++k)
            if (sums->Value[k] < pagodaBound_[k])
                covered = covered | pagodaEnds_[k];
        return (ends & ~covered).Empty();
    }

    bool ProvenDead(const TSet& balls, int count, const TSums* sums) const {
        TSet reach, ends;
        return ProvenDead(balls, count, reach, ends, sums);
    }

    void SumOver(const TSet& balls, TSums& sums) const {
        std::fill(std::begin(sums.Value), std::end(sums.Value), 0);
        for (int word = 0; word < 2; ++word) {
            std::uint64_t pending = word == 0 ? balls.Lo : balls.Hi;
            while (pending) {
                const std::int32_t* weight = pagodaWeight_[word * 64 + std::countr_zero(pending)];
                pending &= pending - 1;
                for (int k = 0; k < MaxPagodas; ++k)
                    sums.Value[k] += weight[k];
            }
        }
        sums.Generation = pagodaGeneration_;
    }

    // The linear program behind the pagoda weights, for a position the cheap proofs left open:
    // weights found for it are kept and tried on later positions too. On the position asked about
    // one set of weights per last square is tried as well, which is stronger but costs a program
    // per square.
    bool LpDead(const TSet& balls, const TSet& ends, bool perSquare) {
        TPagoda weight;
        ++lpCalls;
        if (lp_.Find(balls, rootReach_, ends, weight, PagodaScaleBits)) {
            ++lpProofs;
            Keep(weight, ends);
            return true;
        }
        if (!perSquare)
            return false;
        for (int t = 0; t < PlaySquares; ++t) {
            if (!ends.Has(t))
                continue;
            TSet one;
            one.Flip(t);
            ++lpCalls;
            if (!lp_.Find(balls, rootReach_, one, weight, PagodaScaleBits))
                return false;
            Keep(weight, one);
        }
        ++lpProofs;
        return true;
    }

    // Weights proving balls dead for every square of `ends`; the oldest give way.
    void Keep(const TPagoda& weight, const TSet& ends) {
        ++pagodaGeneration_;  // sums handed down the search are stale now
        const int k = nextPagoda_;
        nextPagoda_ = (nextPagoda_ + 1) % MaxPagodas;
        nPagodas_ = std::max(nPagodas_, k + 1);
        std::int64_t bound = std::numeric_limits<std::int64_t>::max();
        for (int x = 0; x < PlaySquares; ++x) {
            pagodaWeight_[x][k] = static_cast<std::int32_t>(weight[x]);
            if (ends.Has(x))
                bound = std::min(bound, weight[x]);
        }
        pagodaBound_[k] = static_cast<std::int32_t>(bound);
        pagodaEnds_[k] = ends;
    }

    // Weights from the linear program kept for later positions, and their scale: small enough
    // that a sum over all squares fits 32 bits, so the sums are cheap.
    static constexpr int MaxPagodas = 32;
    static constexpr int PagodaScaleBits = 23;
    // A dead position whose search took this many moves is worth a linear program, which costs
    // about as much as a few hundred moves. It seldom proves that position dead, but the weights
    // it then finds prove many others dead before any search: on the benchmark, a third fewer
    // moves for the longest proofs. Lower thresholds run far more programs for little more.
    static constexpr std::uint64_t LearnMoves = 3000;
    static constexpr int LearnMinBalls = 8, LearnMaxBalls = 20;
    // The linear program costs a millisecond or so, and on most positions it proves nothing the
    // cheap proofs miss: it runs on the position asked about, and on positions where a round ran
    // out after a long search below them, from 12 balls on, where the search below is long.
    static constexpr int LpMinBalls = 12;
    static constexpr std::uint64_t LpStallMoves = 20000;

    // Tried on positions along stored solutions: shorter or longer rounds did no better.
    static constexpr std::uint64_t RoundUnit = 4096;
    // Where a beam hands its positions to the depth-first search. 11 to 14 did about as well on
    // the benchmarks; without it, some 35-ball levels took ten to twenty times the moves.
    static constexpr int BeamEndgameBalls = 12;
    static_assert(BeamEndgameBalls >= ProofMinBalls, "beams prove every position they keep");
    TDeadSets& table_;
    std::size_t added_ = 0;
    TBigSearchBudget budget_;
    const std::atomic<bool>& done_;
    std::uint64_t roundEnd_ = 0;
    std::chrono::steady_clock::time_point start_;
    TSet balls_;
    TSet level_;
    TSet targets_;
    TBigMoveOrder order_;
    // Sums of the kept pagoda weights over a position's balls, valid while no weights change.
    struct TSums {
        alignas(64) std::int32_t Value[MaxPagodas];
        std::uint64_t Generation;
    };
    TSet rootReach_;
    alignas(64) std::int32_t pagodaWeight_[PlaySquares][MaxPagodas]{};
    std::int32_t pagodaBound_[MaxPagodas]{};  // the least weight of a last square it proves
    TSet pagodaEnds_[MaxPagodas];
    int nPagodas_ = 0;
    int nextPagoda_ = 0;
    std::uint64_t pagodaGeneration_ = 0;
    TPagodaLp lp_;
    TDeadSets lpTried_{std::size_t(1) << 20};  // positions the linear program has seen
    std::size_t lpAdded_ = 0;
};

}  // namespace

int DefaultBigThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
}

TBigSearchPlan BigSearchPlan(int balls, int threads, int thread) {
    return TBigMoveOrder::PlanFor(balls, threads, thread);
}

TBigSearchResult SolveBig(const TBoard& board, const TBigSearchBudget& budget) {
    const int threads = std::clamp(budget.Threads, 1, MaxBigThreads);
    TDeadSets table(budget.TableBytes);
    std::atomic<bool> done{false};
    std::vector<std::unique_ptr<TBigSearch>> searches;
    for (int t = 0; t < threads; ++t) {
        const TBigSearchPlan plan = budget.Plan.value_or(BigSearchPlan(board.BallCount(), threads, t));
        searches.push_back(std::make_unique<TBigSearch>(board, budget, table, t, done, plan));
    }
    std::vector<TBigOutcome> outcomes(static_cast<std::size_t>(threads), TBigOutcome::Unknown);
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(threads));
    const auto run = [&](int t) {
        try {
            outcomes[static_cast<std::size_t>(t)] = searches[static_cast<std::size_t>(t)]->Run();
        } catch (...) {
            errors[static_cast<std::size_t>(t)] = std::current_exception();
        }
        // An answer, or a failure, ends the others' search too.
        done.store(true, std::memory_order_relaxed);
    };
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(run, t);
        run(0);
    }
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);

    TBigSearchResult result;
    const TBigSearch* search = searches[0].get();
    for (int t = 0; t < threads; ++t) {
        const TBigSearch& s = *searches[static_cast<std::size_t>(t)];
        if (outcomes[static_cast<std::size_t>(t)] != TBigOutcome::Unknown && result.Outcome == TBigOutcome::Unknown) {
            result.Outcome = outcomes[static_cast<std::size_t>(t)];
            search = &s;
        }
        result.Stats.Positions += s.stats.Positions;
        result.Stats.DeadHits += s.stats.DeadHits;
        result.Stats.DeadProofs += s.stats.DeadProofs;
        result.LpCalls += s.lpCalls;
        result.LpProofs += s.lpProofs;
    }
    result.Stats.Aborted = result.Outcome == TBigOutcome::Unknown;
    if (result.Outcome != TBigOutcome::Solved)
        return result;
    TBoard replay = board;
    result.Moves = PlayPath(replay, search->path);
    return result;
}

}  // namespace pegu
