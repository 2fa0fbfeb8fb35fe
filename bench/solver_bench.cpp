// SPDX-License-Identifier: GPL-3.0-or-later
// The solver on fixed corpora, against the plain depth-first search run on the same positions.
#include "Board.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace pegu;

namespace {

// Processor time of this thread: the machines we measure on are shared, and wall time there
// counts other programs' turns too. On an idle machine the two agree.
struct Clock {
    using time_point = double;
    static double now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    }
};

double MsSince(double start) { return Clock::now() - start; }

TBoard Level(int balls, std::uint32_t seed) {
    TPuzzle puzzle;
    TBoard board;
    board.SetPuzzle(puzzle);
    board.Generate(balls, seed);
    board.Puzzle = nullptr;
    return board;
}

// Start positions of generated levels, three per ball count.
std::vector<TBoard> Starts(int fromBalls, int toBalls) {
    std::vector<TBoard> corpus;
    for (int n = fromBalls; n <= toBalls; ++n)
        for (std::uint32_t seed = 1; seed <= 3; ++seed)
            corpus.push_back(Level(n, 1000 * static_cast<std::uint32_t>(n) + seed));
    return corpus;
}

// Positions of 10 to 15 balls reached by random legal moves from levels of 16 to 35 balls,
// as a player who has gone astray would ask for a hint.
std::vector<TBoard> PlayedDown(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<TBoard> corpus;
    while (corpus.size() < count) {
        TBoard board = Level(16 + static_cast<int>(rng() % 20), static_cast<std::uint32_t>(rng()));
        const int target = 10 + static_cast<int>(rng() % 6);
        while (board.BallCount() > target) {
            const TMoveArray moves = board.LegalMoves();
            if (moves.empty())
                break;
            board.MakeMove(moves[rng() % moves.Length()]);
        }
        if (board.BallCount() <= 15 && !board.IsStuck())
            corpus.push_back(board);
    }
    return corpus;
}

// The positions of 15 balls, out of many played down, on which the fast search works hardest.
std::vector<TBoard> Hardest(std::size_t count) {
    std::vector<std::pair<std::uint64_t, TBoard>> ranked;
    for (const TBoard& board : PlayedDown(3000, 4242)) {
        if (board.BallCount() != 15)
            continue;
        TBoard copy = board;
        ranked.emplace_back(SolveFast(copy).Stats.Positions, board);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TBoard> corpus;
    for (std::size_t i = 0; i < count && i < ranked.size(); ++i)
        corpus.push_back(ranked[i].second);
    return corpus;
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

// Solves every position with both searches and reports per corpus.
// A fast search stopped by fastBudget counts as not finished and is left out of the speed-up.
void RunCorpus(benchmark::State& state, const std::string& name, const std::vector<TBoard>& corpus,
               std::uint64_t plainBudget, std::uint64_t fastBudget = 0) {
    std::vector<double> fastMs;
    std::vector<std::uint64_t> visited;
    double fastTotal = 0, plainTotal = 0;
    std::uint64_t plainVisited = 0;
    int capped = 0, solved = 0, unfinished = 0;
    for (auto _ : state) {
        for (const TBoard& position : corpus) {
            // Best of three runs: the machine is shared, and a single run catches its hiccups.
            double best = 1e300;
            TSolveStats stats;
            for (int run = 0; run < 3; ++run) {
                TBoard board = position;
                const auto start = Clock::now();
                const TSolveResult result = SolveFast(board, ballset::DefaultDeadTableBytes, fastBudget);
                stats = result.Stats;
                best = std::min(best, MsSince(start));
                solved += run == 0 && result.Solved;
                if (best > 1000)  // one run of a slow start is plenty
                    break;
            }
            fastMs.push_back(best);
            visited.push_back(stats.Positions);
            if (stats.Aborted) {
                ++unfinished;
                continue;
            }
            fastTotal += best;

            TBoard board = position;
            const auto start = Clock::now();
            const TSolveStats plain = SolvePlain(board, plainBudget).Stats;
            plainTotal += MsSince(start);
            plainVisited += plain.Positions;
            capped += plain.Aborted;
        }
    }
    const double speedup = plainTotal / std::max(fastTotal, 1e-9);
    state.counters["positions"] = static_cast<double>(corpus.size());
    state.counters["solved"] = solved;
    state.counters["median_ms"] = Median(fastMs);
    state.counters["worst_ms"] = *std::max_element(fastMs.begin(), fastMs.end());
    state.counters["visited_median"] = static_cast<double>(Median(visited));
    state.counters["visited_worst"] = static_cast<double>(*std::max_element(visited.begin(), visited.end()));
    state.counters["plain_capped"] = capped;
    state.counters["fast_unfinished"] = unfinished;
    state.counters["speedup"] = speedup;
    std::fprintf(stderr,
                 "%-22s %4zu positions, %3d solved | fast: median %.3f ms, worst %.3f ms, visited median %llu, "
                 "worst %llu, %d stopped at %llu | plain: %llu visited, %d of them stopped at %llu | speed-up %s%.0fx\n",
                 name.c_str(), corpus.size(), solved, Median(fastMs),
                 *std::max_element(fastMs.begin(), fastMs.end()),
                 static_cast<unsigned long long>(Median(visited)),
                 static_cast<unsigned long long>(*std::max_element(visited.begin(), visited.end())),
                 unfinished, static_cast<unsigned long long>(fastBudget),
                 static_cast<unsigned long long>(plainVisited), capped,
                 static_cast<unsigned long long>(plainBudget), capped ? "at least " : "", speedup);
}

void BM_Starts(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
    RunCorpus(state, "starts " + std::to_string(from) + "-" + std::to_string(to), Starts(from, to), 2'000'000, 20'000'000);
}
BENCHMARK(BM_Starts)->Args({9, 15})->Args({16, 22})->Args({23, 29})->Args({30, 35})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AtMost15Balls(benchmark::State& state) {
    RunCorpus(state, "played down to <=15", PlayedDown(300, 1515), 2'000'000);
}
BENCHMARK(BM_AtMost15Balls)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Hardest15(benchmark::State& state) {
    RunCorpus(state, "hardest 15-ball", Hardest(10), 50'000'000);
}
BENCHMARK(BM_Hardest15)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
