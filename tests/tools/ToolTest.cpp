// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool: the solve and generate commands, their errors and exit codes.
#include "GeneratedLevel.h"
#include "BigSolver.h"
#include "PeguTool.h"
#include "ToolRun.h"
#include "PositionText.h"
#include "PositionTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace pegu;

namespace {

using test::Result;
using test::Tool;

using test::Empty11;
using test::Lines;
using test::TwoBalls;

// Counts line ends, so a last line without one would not be counted.
int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

}  // namespace

TEST(PeguTool, SolvePrintsTheMovesOrUnsolvable) {
    Result r = Tool({"solve"}, TwoBalls());
    EXPECT_EQ(r.code, 0);
    // A move reads as row,column of the ball that jumps, of the ball it jumps over and of the hole
    // it lands in: from 5,5 over 5,6 to 5,7.
    EXPECT_EQ(r.out, "solved 1\n5,5 5,6 5,7\n");
    EXPECT_EQ(r.err, "");

    r = Tool({"solve", "--plain", "--stats"}, TwoBalls());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "solved 1\n5,5 5,6 5,7\n");
    // The statistics go to standard error, so standard output stays the same with and without
    // --stats.
    EXPECT_NE(r.err.find("positions 1,"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" ms"), std::string::npos);

    // Digits are balls and o is a hole: the two balls have a hole between them, so neither has a
    // neighbour to jump over. Unsolvable is an answer like any other and exits with 0.
    r = Tool({"solve"}, Lines(4) + "...2o2.....\n" + Lines(6));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "unsolvable\n");
}

// Above 15 balls: any solution, a proof of none, or "unknown" with exit 3 when the limit runs out.
TEST(PeguTool, SolveBigPositions) {
    // A 20-ball level: its solution replays to one ball.
    const Result level = Tool({"generate", "--balls", "20", "--seed", "19"});
    // Keeps the part in front of the stored moves, so the solver has to find its own solution.
    const std::string start = level.out.substr(0, level.out.find("moves"));
    TBoard board;
    // ParsePosition returns something that tests true on an error, so false means the text was
    // read.
    ASSERT_FALSE(ParsePosition(start, board));
    ASSERT_EQ(board.BallCount(), 20);
    Result r = Tool({"solve", "--limit", "600000"}, start);
    ASSERT_EQ(r.code, 0) << r.err;
    // Each jump removes one ball, so going from 20 balls to 1 takes 19 moves whichever solution is
    // found.
    ASSERT_EQ(r.out.rfind("solved 19\n", 0), 0u) << r.out;
    std::istringstream lines(r.out.substr(r.out.find('\n') + 1));
    std::string line;
    while (std::getline(lines, line)) {
        // The middle row is called orow because or is a reserved word in C++, another spelling of
        // ||.
        int fr, fc, orow, oc, tr, tc;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d %d,%d %d,%d", &fr, &fc, &orow, &oc, &tr, &tc), 6) << line;
        const TMove move{board.Squares()[SquareIndexOf(fr, fc)], board.Squares()[SquareIndexOf(orow, oc)],
                         board.Squares()[SquareIndexOf(tr, tc)]};
        // Fetched again for every line, since each move changes which moves are legal next.
        const TMoveArray legal = board.LegalMoves();
        ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << line;
        board.MakeMove(move);
    }
    // Legal moves alone do not make a solution; the replay also has to end with a single ball.
    EXPECT_EQ(board.BallCount(), 1);

    // 16 balls in two rows that can never meet.
    r = Tool({"solve"}, Lines(1) + "o22222222o.\n" + Lines(6) + "o22222222o.\n" + Lines(2));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "unsolvable\n");

    // A position that takes far more than a millisecond to settle.
    std::mt19937 rng(2019);
    std::string hard;
    // Tries at most 30 levels and stops at the first hard one. The generator has a fixed seed, and
    // its numbers are used directly, so every run goes through the same candidates.
    for (int i = 0; i < 30 && hard.empty(); ++i) {
        test::TGeneratedLevel level(35, static_cast<std::uint32_t>(rng()));
        TBoard& played = level.Board;
        // The check for a stuck board also protects the modulo below, which would divide by zero
        // on an empty list of moves.
        while (played.BallCount() > 28 && !played.IsStuck()) {
            const TMoveArray moves = played.LegalMoves();
            played.MakeMove(moves[rng() % moves.Length()]);
        }
        TBigSearchBudget budget;
        // The budget is a number of positions, not a time, so which position counts as hard does
        // not depend on the speed of the machine.
        budget.Positions = 200'000;
        // Unknown means that 200,000 positions did not settle it, either with a solution or with a
        // proof of none.
        if (SolveBig(played, budget).Outcome == TBigOutcome::Unknown)
            hard = FormatPosition(played);
    }
    // Without a hard position the checks below would run on empty text and say nothing about the
    // limit.
    ASSERT_FALSE(hard.empty());
    r = Tool({"solve", "--limit", "1", "--stats"}, hard);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "unknown\n");
    // No time at all is no search, not a search without an end.
    r = Tool({"solve", "--limit", "0"}, hard);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "unknown\n");

    for (const auto& args : std::vector<std::vector<std::string>>{
             {"solve", "--limit"}, {"solve", "--limit", "x"}, {"solve", "--limit", "-5"}}) {
        r = Tool(args, TwoBalls());
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
    }
    // Up to 15 balls the exact search answers, the limit notwithstanding.
    r = Tool({"solve", "--limit", "1"}, TwoBalls());
    EXPECT_EQ(r.out, "solved 1\n5,5 5,6 5,7\n");
}

TEST(PeguTool, GenerateIsRepeatableAndItsOutputSolves) {
    const Result a = Tool({"generate", "--balls", "14", "--seed", "99"});
    // The same options in the other order have to give the same level.
    const Result b = Tool({"generate", "--seed", "99", "--balls", "14"});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.rfind("# seed 99\n", 0), 0u);
    EXPECT_NE(a.out.find("\nmoves 13\n"), std::string::npos);
    // One seed line, 11 rows, the line "moves 13" and 13 moves make 26 lines.
    EXPECT_EQ(LineCount(a.out), 1 + 11 + 1 + 13);

    // The level part reads back as a position of 14 balls whose stored moves solve it.
    const std::string level = a.out.substr(0, a.out.find("moves"));
    TBoard board;
    ASSERT_FALSE(ParsePosition(level, board));
    EXPECT_EQ(board.BallCount(), 14);
    // solve takes all that generate prints, the stored moves passed over.
    const Result solved = Tool({"solve"}, a.out);
    EXPECT_EQ(solved.code, 0) << solved.err;
    // The stored solution may differ from the one found here, but 14 balls always take 13 moves.
    EXPECT_EQ(solved.out.rfind("solved 13\n", 0), 0u);
    // Anything else after the 11 rows is still an error.
    const Result extra = Tool({"solve"}, level + "...........\n");
    EXPECT_EQ(extra.code, 2);
    EXPECT_NE(extra.err.find("more than 11 rows"), std::string::npos) << extra.err;
}

TEST(PeguTool, BadUsageFailsWithCodeTwoAndNoOutput) {
    // Several values lie just outside what is accepted: 36 balls is one more than the 35 generated
    // elsewhere in these tests, and 4294967296 is 2 to the power of 32, one past the largest
    // 32-bit seed.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"solve", "--fast"},
        {"solve", "a", "b"},
        {"generate"},
        {"generate", "--balls"},
        {"generate", "--balls", "0"},
        {"generate", "--balls", "36"},
        {"generate", "--balls", "12x"},
        {"generate", "--balls", "9", "--seed", "-1"},
        {"generate", "--balls", "9", "--seed", "4294967296"},
        {"generate", "--balls", "9", "extra"},
    };
    for (const auto& args : cases) {
        const Result r = Tool(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    // The text has only three rows, but the bad character is reported first, with its place. An
    // unreadable position exits with 2, the same as bad usage.
    const Result bad = Tool({"solve"}, Lines(2) + "..x........\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "pegu-tool: line 3, column 3: unexpected 'x' (use . o 2 3 4 5 6)\n");
}

TEST(PeguTool, HelpForTheProgramAndEachCommand) {
    // In the last case 99 balls would be an error by itself; --help takes precedence and still
    // exits with 0.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"solve", "--help"}, {"generate", "--help"}, {"generate", "--balls", "99", "--help"}}) {
        const Result r = Tool(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind("Usage: pegu-tool", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// Goes through the shell and the built program, unlike the tests above that call the tool
// in-process, so real files, redirections, pipes and exit statuses are covered.
TEST(PeguTool, TheBuiltProgramReadsFilesAndReportsExitCodes) {
    const std::string dir = ::testing::TempDir();
    const std::string position = dir + "pegu_two_balls.txt", bad = dir + "pegu_bad.txt";
    const std::string out = dir + "pegu_out.txt", err = dir + "pegu_err.txt";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the program starts.
    std::ofstream(position) << TwoBalls();
    std::ofstream(bad) << Lines(3) + "...........\t\n" << Lines(7);
    // Every run overwrites both output files, so their contents have to be checked before the next
    // run.
    auto run = [&](const std::string& args) {
        const std::string command = std::string("'") + PEGU_TOOL_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto slurp = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(run("solve '" + position + "'"), 0);
    EXPECT_EQ(slurp(out), "solved 1\n5,5 5,6 5,7\n");
    EXPECT_EQ(run("solve < '" + position + "'"), 0);
    EXPECT_EQ(slurp(out), "solved 1\n5,5 5,6 5,7\n");
    EXPECT_EQ(run("solve '" + bad + "'"), 2);
    EXPECT_EQ(slurp(out), "");
    // The tab stands in column 12, and there the length of the row is reported, not the control
    // character. For a file, its name comes before the line and column.
    EXPECT_EQ(slurp(err), "pegu-tool: " + bad + ": line 4, column 12: row longer than 11 squares\n");
    EXPECT_EQ(run("generate --balls 40"), 2);
    EXPECT_EQ(slurp(out), "");
    EXPECT_EQ(run("generate --balls 35 --seed 7"), 0);
    EXPECT_NE(slurp(out).find("moves "), std::string::npos);
    // The pipe the README shows.
    EXPECT_EQ(run("generate --balls 12 --seed 5 | '" + std::string(PEGU_TOOL_PATH) + "' solve"), 0) << slurp(err);
    // In the pipe, the redirections and the exit status belong to the last command, solve, and 12
    // balls take 11 moves.
    EXPECT_EQ(slurp(out).rfind("solved 11\n", 0), 0u) << slurp(out);
    // These files have fixed names in the general temporary folder, which is not removed with the
    // test.
    std::remove(position.c_str());
    std::remove(bad.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
}
