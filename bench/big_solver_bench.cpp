// SPDX-License-Identifier: GPL-3.0-or-later
// The search for big positions on a fixed corpus of 16 to 35 balls, with today's fast solver
// and the plain search beside it where they finish within their caps.
//
// Run: ./build/bench/bench_big_solver [--no-others] [--seed=N] [--moves=N] [--only=i,j] [--print]
//                                     [--threads=N] [--table-mib=N] [--depth-first] [--parts]
// --print writes each searched position as text first, for pegu-tool solve.
// Half of the corpus lies along generated levels' stored solutions (solvable by construction),
// half is reached by random legal moves (mostly dead); then the starts of 35-ball levels. Last,
// on one thread, positions where one part of the search makes the difference, with that part and
// without it (--parts: only these).
#include "Board.h"
#include "BigSearchPositions.h"
#include "BigSolver.h"
#include "PositionText.h"
#include "Solver.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace pegu;

namespace {

// Processor time of this thread: the machine is shared, and wall time there counts other
// programs' turns too. On an idle machine the two agree. A search on several threads is timed by
// the clock on the wall.
bool wallClock = false;
double NowMs() {
    timespec ts{};
    clock_gettime(wallClock ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct TEntry {
    TBoard Board;
    bool Along;  // on a stored solution, so solvable
};

TBoard Level(int balls, std::uint32_t seed, TPuzzle& puzzle) {
    TBoard board;
    board.SetPuzzle(puzzle);
    board.Generate(balls, seed);
    return board;
}

// c balls along the stored solution of a level of between c and 35 balls.
std::vector<TEntry> AlongSolutions(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<TEntry> corpus;
    for (int i = 0; static_cast<int>(corpus.size()) < count; ++i) {
        const int c = 16 + i % 20;
        TPuzzle puzzle;
        TBoard board = Level(c + static_cast<int>(rng() % (36 - c)), static_cast<std::uint32_t>(rng()), puzzle);
        for (const TMove& move : puzzle.Moves) {
            if (board.BallCount() <= c)
                break;
            board.MakeMove(move);
        }
        if (board.BallCount() != c)
            continue;
        board.Puzzle = nullptr;
        corpus.push_back({board, true});
    }
    return corpus;
}

// c balls reached by random legal moves from a level of more balls.
std::vector<TEntry> RandomPlay(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<TEntry> corpus;
    for (int i = 0; static_cast<int>(corpus.size()) < count;) {
        const int c = 16 + i % 20;
        TPuzzle puzzle;
        TBoard board = Level(c + 1 + static_cast<int>(rng() % (36 - c)), static_cast<std::uint32_t>(rng()), puzzle);
        while (board.BallCount() > c) {
            const TMoveArray moves = board.LegalMoves();
            if (moves.empty())
                break;
            board.MakeMove(moves[rng() % moves.Length()]);
        }
        if (board.BallCount() != c || board.IsStuck())
            continue;
        board.Puzzle = nullptr;
        corpus.push_back({board, false});
        ++i;
    }
    return corpus;
}

struct TTimes {
    std::vector<double> Ms;
    std::vector<double> AnsweredMs;  // solved or proven unsolvable
    int Solved = 0, Unsolvable = 0, Unknown = 0;
    int OthersFinished = 0, OthersRun = 0;
    std::vector<double> FastMs, PlainMs;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

std::string Ms(double ms) {
    char text[32];
    if (ms < 10)
        std::snprintf(text, sizeof text, "%.2f", ms);
    else
        std::snprintf(text, sizeof text, "%.0f", ms);
    return text;
}

void Report(const char* title, const std::map<int, TTimes>& byCount, bool others) {
    if (byCount.empty())
        return;
    std::printf("\n%s\n", title);
    std::printf("| balls | n | solved/unsolvable/unknown | median ms | p99 ms | worst ms | answered within 1 s |%s\n",
                others ? " fast (cap): finished, median ms | plain (cap): finished, median ms |" : "");
    std::printf("|---|---|---|---|---|---|---|%s\n", others ? "---|---|" : "");
    TTimes all;
    const auto row = [&](const std::string& label, const TTimes& t) {
        // Only answers count: a search that gave up early is not an answer within the second.
        const auto within =
            std::count_if(t.AnsweredMs.begin(), t.AnsweredMs.end(), [](double ms) { return ms <= 1000; });
        std::printf("| %s | %zu | %d/%d/%d | %s | %s | %s | %.1f %% |", label.c_str(), t.Ms.size(), t.Solved,
                    t.Unsolvable, t.Unknown, Ms(Percentile(t.Ms, 0.5)).c_str(), Ms(Percentile(t.Ms, 0.99)).c_str(),
                    Ms(*std::max_element(t.Ms.begin(), t.Ms.end())).c_str(),
                    100.0 * static_cast<double>(within) / static_cast<double>(t.Ms.size()));
        if (others)
            std::printf(" %zu/%zu, %s | %zu/%zu, %s |", t.FastMs.size(), t.Ms.size(),
                        Ms(Percentile(t.FastMs, 0.5)).c_str(), t.PlainMs.size(), t.Ms.size(),
                        Ms(Percentile(t.PlainMs, 0.5)).c_str());
        std::printf("\n");
    };
    for (const auto& [balls, t] : byCount) {
        row(std::to_string(balls), t);
        all.Ms.insert(all.Ms.end(), t.Ms.begin(), t.Ms.end());
        all.AnsweredMs.insert(all.AnsweredMs.end(), t.AnsweredMs.begin(), t.AnsweredMs.end());
        all.FastMs.insert(all.FastMs.end(), t.FastMs.begin(), t.FastMs.end());
        all.PlainMs.insert(all.PlainMs.end(), t.PlainMs.begin(), t.PlainMs.end());
        all.Solved += t.Solved;
        all.Unsolvable += t.Unsolvable;
        all.Unknown += t.Unknown;
    }
    row("all", all);
}

// A solution is one only when its moves take the position down to one ball.
bool Replays(TBoard position, const TMoveArray& moves) {
    for (const TMove& move : moves)
        position.MakeMove(move);
    return position.BallCount() == 1;
}

const char* OutcomeText(TBigOutcome outcome) {
    return outcome == TBigOutcome::Solved ? "solved" : outcome == TBigOutcome::Unsolvable ? "unsolvable" : "unknown";
}

// What one part of the search brings: the moves to an answer on one thread with it and without
// it, each capped at the budget's moves.
int ReportParts(std::uint64_t moves) {
    struct TPart {
        const char* Name;
        const char* Text;
        std::optional<TBigSearchPlan> With, Without;  // none: the search's own plan
    };
    const TBigSearchPlan depthFirst{.Beams = false};
    const TBigSearchPlan halfBeams{.Beams = true, .BeamSpread = 0, .MostlyBeams = false};
    std::vector<TPart> parts;
    for (const char* text : test::BeamPositions)
        parts.push_back({"beams (without: depth first only)", text, std::nullopt, depthFirst});
    parts.push_back({"beams keeping 4 children (without: plain beams)", test::NarrowBeamStart,
                     TBigSearchPlan{.Beams = true, .BeamSpread = 4}, std::nullopt});
    parts.push_back({"beams on half of the moves (without: depth first only)", test::BeamEndgamePosition, halfBeams,
                     depthFirst});
    parts.push_back({"2/3 of the moves on beams (without: half)", test::MostlyBeamsPosition, std::nullopt, halfBeams});

    std::printf("\nParts of the search, one thread, each run capped at %llu moves\n",
                static_cast<unsigned long long>(moves));
    std::printf("| part | balls | with it | without it |\n|---|---|---|---|\n");
    int wrong = 0;
    for (const TPart& part : parts) {
        TBoard board;
        if (ParsePosition(part.Text, board)) {
            std::printf("| %s | unreadable position | | |\n", part.Name);
            ++wrong;
            continue;
        }
        const auto run = [&](const std::optional<TBigSearchPlan>& plan) {
            TBigSearchBudget budget;
            budget.Positions = moves;
            budget.Plan = plan;
            const TBigSearchResult result = SolveBig(board, budget);
            wrong += result.Outcome == TBigOutcome::Unsolvable;  // all of them are solvable
            wrong += result.Outcome == TBigOutcome::Solved && !Replays(board, result.Moves);
            return std::string(OutcomeText(result.Outcome)) + " after " + std::to_string(result.Stats.Positions) +
                   " moves";
        };
        std::printf("| %s | %d | %s | %s |\n", part.Name, board.BallCount(), run(part.With).c_str(),
                    run(part.Without).c_str());
    }
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    bool others = true;
    bool print = false;
    // Counted in moves, not time, so a busy machine does not change the answers: about the 2 s a
    // hint may take, on this machine.
    std::uint64_t moves = 6'000'000;
    // --seed=N: another corpus of the same kinds, to check that a change does not just fit this one.
    std::uint32_t seed = 0;
    int threads = 1;  // --threads=2: the search as the hint runs it on two cores
    std::vector<int> only;  // --only=3,17,225: just these entries (starts count on from 220)
    // --table-mib=4096: a bigger table than the hint's, to settle long proofs outside the budget.
    std::size_t tableBytes = ballset::DefaultDeadTableBytes;
    bool depthFirst = false;  // --depth-first: every search without beams, as for a long proof
    bool partsOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-others") == 0)
            others = false;
        else if (std::strcmp(argv[i], "--print") == 0)
            print = true;
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i] + 7, nullptr, 10));
        else if (std::strncmp(argv[i], "--threads=", 10) == 0)
            threads = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--moves=", 8) == 0)
            moves = std::strtoull(argv[i] + 8, nullptr, 10);
        else if (std::strcmp(argv[i], "--depth-first") == 0)
            depthFirst = true;
        else if (std::strcmp(argv[i], "--parts") == 0)
            partsOnly = true;
        else if (std::strncmp(argv[i], "--table-mib=", 12) == 0)
            tableBytes = static_cast<std::size_t>(std::strtoull(argv[i] + 12, nullptr, 10)) << 20;
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            for (const char* p = argv[i] + 7; *p;) {
                char* end = nullptr;
                only.push_back(static_cast<int>(std::strtol(p, &end, 10)));
                p = *end == ',' ? end + 1 : end + std::strlen(end);
            }
    }
    const auto picked = [&](int index) {
        return only.empty() || std::find(only.begin(), only.end(), index) != only.end();
    };
    // Caps for the two older searches: moves made, enough for about a second or two.
    constexpr std::uint64_t FastCap = 1'000'000, PlainCap = 1'000'000;
    TBigSearchBudget budget;
    budget.Positions = moves;
    budget.Threads = threads;
    budget.TableBytes = tableBytes;
    if (depthFirst)
        budget.Plan = TBigSearchPlan{.Beams = false};
    wallClock = threads > 1;
    if (partsOnly)
        return ReportParts(moves) == 0 ? 0 : 1;

    std::vector<TEntry> corpus = AlongSolutions(110, 19 + seed * 7919);
    const std::vector<TEntry> played = RandomPlay(110, 1919 + seed * 7919);
    corpus.insert(corpus.end(), played.begin(), played.end());

    std::map<int, TTimes> along, random;
    int wrong = 0;
    for (std::size_t index = 0; index < corpus.size(); ++index) {
        const TEntry& entry = corpus[index];
        if (!picked(static_cast<int>(index)))
            continue;
        if (print)
            std::printf("# %zu\n%s\n", index, FormatPosition(entry.Board).c_str());
        const double start = NowMs();
        const TBigSearchResult result = SolveBig(entry.Board, budget);
        const double ms = NowMs() - start;
        TTimes& t = (entry.Along ? along : random)[entry.Board.BallCount()];
        t.Ms.push_back(ms);
        if (result.Outcome != TBigOutcome::Unknown)
            t.AnsweredMs.push_back(ms);
        t.Solved += result.Outcome == TBigOutcome::Solved;
        t.Unsolvable += result.Outcome == TBigOutcome::Unsolvable;
        t.Unknown += result.Outcome == TBigOutcome::Unknown;
        if (entry.Along && result.Outcome == TBigOutcome::Unsolvable)
            ++wrong;
        std::fprintf(stderr,
                     "%zu %s %d balls: %s in %.1f ms, %llu moves (%llu known dead, %llu proven dead at once), "
                     "%llu programs, %llu proofs\n",
                     index, entry.Along ? "along" : "random", entry.Board.BallCount(), OutcomeText(result.Outcome), ms,
                     static_cast<unsigned long long>(result.Stats.Positions),
                     static_cast<unsigned long long>(result.Stats.DeadHits),
                     static_cast<unsigned long long>(result.Stats.DeadProofs),
                     static_cast<unsigned long long>(result.LpCalls),
                     static_cast<unsigned long long>(result.LpProofs));
        if (result.Outcome == TBigOutcome::Solved)
            wrong += !Replays(entry.Board, result.Moves);
        if (others) {
            TBoard fast = entry.Board;
            const double f0 = NowMs();
            if (!SolveFast(fast, ballset::DefaultDeadTableBytes, FastCap).Stats.Aborted)
                t.FastMs.push_back(NowMs() - f0);
            TBoard plain = entry.Board;
            const double p0 = NowMs();
            if (!SolvePlain(plain, PlainCap).Stats.Aborted)
                t.PlainMs.push_back(NowMs() - p0);
        }
    }

    std::map<int, TTimes> starts;
    for (std::uint32_t level = 1; level <= 20; ++level) {
        if (!picked(219 + static_cast<int>(level)))
            continue;
        TPuzzle puzzle;
        TBoard board = Level(35, 35000 + level + seed * 1000, puzzle);
        board.Puzzle = nullptr;
        if (print)
            std::printf("# %u\n%s\n", 219 + level, FormatPosition(board).c_str());
        const double start = NowMs();
        const TBigSearchResult result = SolveBig(board, budget);
        const double ms = NowMs() - start;
        std::fprintf(stderr, "%u start 35 balls: %s in %.1f ms, %llu moves\n", 219 + level, OutcomeText(result.Outcome), ms,
                     static_cast<unsigned long long>(result.Stats.Positions));
        TTimes& t = starts[board.BallCount()];
        t.Ms.push_back(ms);
        if (result.Outcome != TBigOutcome::Unknown)
            t.AnsweredMs.push_back(ms);
        t.Solved += result.Outcome == TBigOutcome::Solved;
        t.Unsolvable += result.Outcome == TBigOutcome::Unsolvable;
        t.Unknown += result.Outcome == TBigOutcome::Unknown;
        wrong += result.Outcome == TBigOutcome::Unsolvable;
    }

    std::printf("Search for big positions: %d thread(s), budget %llu moves each, table up to %zu MiB; times "
                "are %s. Caps of the fast and plain searches: %llu and %llu moves.\n",
                threads, static_cast<unsigned long long>(budget.Positions), budget.TableBytes >> 20,
                wallClock ? "wall-clock time" : "processor time of the searching thread",
                static_cast<unsigned long long>(FastCap), static_cast<unsigned long long>(PlainCap));
    Report("Along stored solutions (solvable)", along, others);
    Report("Reached by random play", random, others);
    std::map<int, TTimes> both = along;
    for (const auto& [balls, t] : random) {
        TTimes& b = both[balls];
        b.Ms.insert(b.Ms.end(), t.Ms.begin(), t.Ms.end());
        b.AnsweredMs.insert(b.AnsweredMs.end(), t.AnsweredMs.begin(), t.AnsweredMs.end());
        b.FastMs.insert(b.FastMs.end(), t.FastMs.begin(), t.FastMs.end());
        b.PlainMs.insert(b.PlainMs.end(), t.PlainMs.begin(), t.PlainMs.end());
        b.Solved += t.Solved;
        b.Unsolvable += t.Unsolvable;
        b.Unknown += t.Unknown;
    }
    Report("Whole corpus", both, others);
    const std::string startsTitle = "Starts of generated 35-ball levels (seeds " +
                                    std::to_string(35001 + seed * 1000) + "-" + std::to_string(35020 + seed * 1000) + ")";
    Report(startsTitle.c_str(), starts, false);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nPeak memory (resident, whole process): %ld MiB\n", usage.ru_maxrss / 1024);
    if (only.empty())
        wrong += ReportParts(moves);
    std::printf("Wrong answers (unsolvable on a solvable position, or a solution that does not replay): %d\n",
                wrong);
    return wrong == 0 ? 0 : 1;
}
