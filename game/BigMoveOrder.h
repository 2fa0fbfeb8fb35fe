// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which the search for big positions tries its moves, and its plan: how promising a
// position looks, the noise and the span rule of each round, children and beams best first, and
// how a search shares its moves between beams and depth first. A change of order is made here
// and measured with bench_big_solver.
#pragma once

#include "BallSet.h"
#include "BigSolver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The search counts bits at every move; where the processor has a popcount instruction, a copy
// of it built for that instruction is chosen at load time, with the scoring built into it.
// The thread sanitizer cannot run the code that picks the copy, which runs before it is set up.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(__SANITIZE_THREAD__)
#define PEGU_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#define PEGU_INLINE __attribute__((always_inline)) inline
#else
#define PEGU_POPCOUNT_CLONES
#define PEGU_INLINE inline
#endif

namespace pegu::ballset {

class TBigMoveOrder {
public:
    // Search `thread` of several orders its moves differently from the first round on.
    TBigMoveOrder(const TBallSet& level, const TBigSearchPlan& plan, int thread)
        : level_(level),
          // Squares no ball can be jumped over on: a ball there has to leave by a jump of its own.
          corners_(level & ~((StepDown(level) & StepUp(level)) | (StepRight(level) & StepLeft(level)))),
          plan_(plan), thread_(thread) {}

    // The plan of search `thread` of `threads` for a position of `balls` balls (BigSearchPlan).
    // The first search is the one a single core runs, so a second core only adds to it: with the
    // roles the other way round, two cores took ten times as long as one on some positions.
    // Above 29 balls no dead position of the benchmarks was proven within a hint's time, so the
    // depth-first moves there serve mostly to find solutions, which beams find more often, and
    // beams keeping at most 4 children of a position solved levels that plain beams missed.
    static TBigSearchPlan PlanFor(int balls, int threads, int thread) {
        constexpr int MostlyBeamsFrom = 30, NarrowSpread = 4;
        const bool mostlyBeams = balls >= MostlyBeamsFrom;
        if (threads <= 1 || thread % 2 == 0)
            return {true, 0, mostlyBeams};
        if (mostlyBeams)
            return {true, NarrowSpread, true};
        return {false, 0, false};
    }

    const TBigSearchPlan& Plan() const { return plan_; }

    // A beam is due once its share of the moves made so far has gone to depth-first rounds: about
    // half of them, two thirds with MostlyBeams. Widths double from the first to the last beam.
    bool BeamDue(std::uint64_t moves) const {
        return plan_.Beams && beamWidth_ <= MaxBeamWidth && moves >= nextBeam_;
    }
    int BeamWidth() const { return beamWidth_; }
    void BeamDone(std::uint64_t moves) {
        beamWidth_ *= 2;
        nextBeam_ = moves + (plan_.MostlyBeams ? moves / 2 : moves);
    }

    // Before depth-first round 1, 2, ...: the first search's first round goes by the scores alone,
    // every other round shuffles among moves of about equal promise, and every second round (the
    // other way round on the next search) also counts the span.
    void StartRound(std::uint64_t round) {
        noise_ = round == 1 && thread_ == 0 ? 0 : NoiseLevel;
        span_ = (round + static_cast<std::uint64_t>(thread_)) % 2 == 0 ? WSpan : 0;
        random_ = 0x9E3779B97F4A7C15ull * round + 0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(thread_);
    }

    // How promising a position is: balls next to each other can still jump, a ball without
    // a neighbour needs another ball to come to it first, a ball in a corner can only leave by
    // its own jump, more moves leave more choice, and (in some rounds) balls on few rows and
    // columns lie close enough to clear.
    PEGU_INLINE int Score(const TBallSet& s) const {
        const int pairs = (s & StepRight(s)).Count() + (s & StepDown(s)).Count();
        const int lonely = (s & ~Neighbours(s)).Count();
        TBallSet movers[4];
        Movers(s, level_, movers);
        const int moves = movers[0].Count() + movers[1].Count() + movers[2].Count() + movers[3].Count();
        const int cornered = (s & corners_).Count();
        const int span = span_ ? Span(s) : 0;
        return WPairs * pairs - WLonely * lonely + WMoves * moves - WCorner * cornered - span_ * span;
    }

    // The children of a depth-first position best first, by score plus the round's noise. An
    // insertion sort: stable, so equal ones keep the order they were listed in, and without the
    // buffer a library stable sort allocates on every call.
    template <class TChild>
    PEGU_INLINE void Rank(TChild* children, int n) {
        for (int i = 0; i < n; ++i)
            children[i].Score = Score(children[i].Balls) + (noise_ ? Noise() : 0);
        for (int i = 1; i < n; ++i) {
            const TChild moving = children[i];
            int j = i;
            for (; j > 0 && children[j - 1].Score < moving.Score; --j)
                children[j] = children[j - 1];
            children[j] = moving;
        }
    }

    // A beam's positions best first by their scores, equal ones in the order given.
    template <class TNode>
    static void RankBeam(std::vector<TNode>& nodes) {
        std::stable_sort(nodes.begin(), nodes.end(), [](const TNode& a, const TNode& b) { return a.Score > b.Score; });
    }

private:
    int Noise() {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 7;
        random_ ^= random_ << 17;
        return static_cast<int>(random_ % static_cast<std::uint64_t>(noise_ + 1));
    }

    // Rows plus columns holding a ball: the 11 rows as 11-bit slices, folded for the columns.
    static int Span(const TBallSet& s) {
        constexpr std::uint64_t Row = (1u << 11) - 1;
        std::uint64_t columns = 0;
        int rows = 0;
        for (int k = 0; k < 11; ++k) {
            const int at = 11 * k;
            const std::uint64_t slice =
                (at < 64 ? (s.Lo >> at) | (at > 53 ? s.Hi << (64 - at) : 0) : s.Hi >> (at - 64)) & Row;
            rows += slice != 0;
            columns |= slice;
        }
        return rows + std::popcount(columns);
    }

    // Tried on positions along stored solutions: the corner weight settles a few more positions
    // of the benchmark within its budget. Since the sleep sets, louder noise (a few pairs' worth)
    // solves more of the solvable positions of corpora from other seeds within the budget: the
    // rounds differ more from each other.
    static constexpr int WPairs = 4, WLonely = 6, WMoves = 1, WCorner = 2;
    static constexpr int NoiseLevel = 16;
    // Every second round also counts the rows and columns the balls spread over: compact
    // positions clear more easily, and the two orders fail on different positions.
    static constexpr int WSpan = 6;
    // Beams from 256 to 16384 positions a ball count: the widest holds about 30 MiB.
    static constexpr int FirstBeamWidth = 256, MaxBeamWidth = 16384;

    TBallSet level_;
    TBallSet corners_;
    TBigSearchPlan plan_;
    int thread_;
    int noise_ = 0;
    int span_ = 0;
    std::uint64_t random_ = 1;
    int beamWidth_ = FirstBeamWidth;
    std::uint64_t nextBeam_ = plan_.FirstBeamAfter;
};

}  // namespace pegu::ballset
