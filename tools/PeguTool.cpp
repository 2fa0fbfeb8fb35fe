// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool's commands: solve a position, generate a level, show a player file.
#include "PeguTool.h"

#include "BigSolver.h"
#include "HintPolicy.h"
#include "HscCommand.h"
#include "PositionText.h"
#include "Solver.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace pegu {

namespace {

// Turns a list of command-line words into one of three jobs and an exit code. RunPeguTool picks
// the command by its first word and hands the rest to Solve, Generate or RunHscCommand, whose
// output goes to a buffer that is passed on only for codes that count as an answer. Solve reads a
// bounded text, parses it into a board, picks a search by options and ball count, and reports the
// outcome. Generate goes the other way and prints a new board in position text. Both report
// failures through Fail, which writes the message and returns the code to hand back.
const char* const ProgramHelp =
    "Usage: pegu-tool COMMAND [OPTIONS]\n"
    "Solve and generate Pegu levels from the command line.\n"
    "\n"
    "Commands:\n"
    "  solve [FILE]           solve the position in FILE (standard input without FILE)\n"
    "  generate --balls N     generate a level of N balls with its solution\n"
    "  hsc FILE               show a player file as text (--rewrite IN OUT writes it again)\n"
    "\n"
    "Run 'pegu-tool COMMAND --help' for the options of a command.\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on bad input or\n"
    "usage, 3 when a limit was reached, 4 when a player file was read with repairs.\n";

// A std::string, unlike the other two help texts, because the ball bound is joined in from
// MaxExactSearchBalls when the program starts. The help therefore follows a change of that
// constant.
const std::string SolveHelp =
    "Usage: pegu-tool solve [--stats] [--plain] [--limit MS] [FILE]\n"
    "Solve a position down to one ball. Prints 'solved N' and the N moves, one a line, as\n"
    "'fromRow,fromCol overRow,overCol toRow,toCol', or 'unsolvable'. A single ball is\n"
    "'solved 0'. With --limit, a search not done after MS milliseconds prints 'unknown'\n"
    "and exits with 3. Up to " + std::to_string(MaxExactSearchBalls) +
    " balls the solution is the first in the game's move order;\n"
    "above that, any solution, found on up to two cores.\n"
    "\n"
    "The position is 11 lines of 11 characters, row 1 first: '.' not part of the level,\n"
    "'o' an empty hole, '2' to '6' a ball of that colour. Empty lines and lines starting\n"
    "with '#' are skipped. Without FILE the position is read from standard input; at most\n"
    "65536 bytes are read.\n"
    "\n"
    "Options:\n"
    "  --stats   print the positions visited and the time taken on standard error\n"
    "  --plain   use the plain reference search (slow; for comparison)\n"
    "  --limit MS  give up after MS milliseconds (0 to 4294967295)\n"
    "  --help    show this help\n";

const char* const GenerateHelp =
    "Usage: pegu-tool generate --balls N [--seed S]\n"
    "Generate a level as the game does: prints it in the position text of 'solve',\n"
    "preceded by a '# seed S' line, then 'moves K' and its K solution moves.\n"
    "\n"
    "Options:\n"
    "  --balls N   number of balls, 1 to 35\n"
    "  --seed S    seed of the random source, 0 to 4294967295 (default: from the clock);\n"
    "              the same seed gives the same level\n"
    "  --help      show this help\n";

// Looks at all words before any option is parsed, so a help request wins over mistakes beside it:
// "solve --bogus --help" prints the help and ends with 0. It wins in the place of a value too, as
// in "--limit --help".
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

// Hands the code back so that a caller can end with "return Fail(...)". The default suits bad
// input; callers that could not read a file pass ToolFileError instead.
int Fail(std::ostream& err, const std::string& message, int code = ToolUsageError) {
    err << "pegu-tool: " << message << '\n';
    return code;
}

// Reads up to max + 1 bytes, so that text beyond max can be told apart; false with the
// system's reason when reading failed.
bool ReadBounded(std::FILE* file, std::string& text, std::size_t max, std::string& reason) {
    // Sized in full first, since fread writes straight into the string; the later resize cuts it
    // to the bytes that really came.
    text.assign(max + 1, '\0');
    std::size_t got = 0;
    // One fread may deliver less than was asked for, so reading goes on until the buffer is full
    // or a call brings nothing. That last case means either end of file or an error, which ferror
    // tells apart below.
    while (got < text.size()) {
        const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, file);
        got += n;
        if (n == 0)
            break;
    }
    text.resize(got);
    if (std::ferror(file)) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The same contract for a stream. Input shorter than the buffer sets eofbit and failbit, which is
// the normal case here, so only badbit is taken as a failure and gcount gives the length.
bool ReadBounded(std::istream& in, std::string& text, std::size_t max, std::string& reason) {
    text.assign(max + 1, '\0');
    try {
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    } catch (const std::exception&) {
        in.setstate(std::ios::badbit);
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        // The stream itself carries no reason. The caller clears errno beforehand, so a value
        // other than 0 here was set since then; otherwise a general text stands in.
        reason = errno != 0 ? std::strerror(errno) : "read error";
        return false;
    }
    return true;
}

// Accepts only a text that is a number from its first to its last character. from_chars skips no
// blanks and takes no plus sign, "12x" fails because ptr stops before end, and a value too large
// for T fails through ec. For an unsigned T, "-1" is refused as well.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

int Solve(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    bool stats = false, plain = false, limited = false;
    std::uint32_t limitMs = 0;
    std::string file;
    bool haveFile = false;
    if (AsksForHelp(args)) {
        out << SolveHelp;
        return ToolOk;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--limit") {
            // The bounds test comes first, so "--limit" as the last word is reported rather than
            // read past the end. The ++i below then steps over the value, which would otherwise be
            // taken for the file name.
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], limitMs))
                return Fail(err, "solve: --limit needs a number of milliseconds from 0 to 4294967295");
            limited = true;
            ++i;
        } else if (arg == "--stats")
            stats = true;
        else if (arg == "--plain")
            plain = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return Fail(err, "solve: unknown option '" + arg + "' (see 'pegu-tool solve --help')");
        else if (haveFile)
            return Fail(err, "solve: more than one file given");
        else {
            // A lone "-" also arrives here, because the option test above asks for more than one
            // character. It is stored like a name but means standard input further down.
            file = arg;
            haveFile = true;
        }
    }

    std::string text;
    std::string reason;
    const bool fromFile = haveFile && file != "-";
    if (fromFile) {
        // Cleared so that a reason reported later belongs to this open or read and not to some
        // earlier call.
        errno = 0;
        std::FILE* stream = std::fopen(file.c_str(), "rb");
        if (!stream)
            return Fail(err, "cannot read '" + file + "': " + std::strerror(errno), ToolFileError);
        const bool ok = ReadBounded(stream, text, MaxPositionTextBytes, reason);
        std::fclose(stream);
        if (!ok)
            return Fail(err, "cannot read '" + file + "': " + reason, ToolFileError);
    } else {
        errno = 0;
        if (!ReadBounded(in, text, MaxPositionTextBytes, reason))
            return Fail(err, "cannot read standard input: " + reason, ToolFileError);
    }
    // Reading stops one byte past the limit, so a text of 70000 bytes arrives as 65537 and is
    // refused here, while one of exactly 65536 bytes passes.
    if (text.size() > MaxPositionTextBytes)
        return Fail(err, (fromFile ? file : std::string("standard input")) +
                             ": more than 65536 bytes; a position is 11 lines of 11 squares");

    TBoard board;
    if (const auto error = ParsePosition(text, board)) {
        const std::string where = haveFile && file != "-" ? file + ": " : "";
        return Fail(err, where + "line " + std::to_string(error->Line) + ", column " +
                             std::to_string(error->Column) + ": " + error->Message);
    }

    // The clock starts after reading and parsing, so slow input uses up none of the limit and does
    // not count in the time shown by --stats.
    const auto start = std::chrono::steady_clock::now();
    TSolveStop stop;
    if (limited) {
        const auto deadline = start + std::chrono::milliseconds(limitMs);
        // The deadline is captured by value, and each call compares it with the clock. Without
        // --limit, stop stays empty.
        stop = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    }
    const int balls = board.BallCount();
    TSolveResult result;
    // --plain is tested first and so overrides the choice by ball count. Otherwise HintSearchFor
    // decides between the big search, which takes a budget, and the fast one, which takes stop.
    if (plain)
        result = SolvePlain(board, 0, stop);
    else if (HintSearchFor(balls) == THintSearch::Big) {
        TBigSearchBudget budget;
        budget.Threads = DefaultBigThreads();
        if (limited)
            budget.Time = std::chrono::milliseconds(std::max<std::uint32_t>(limitMs, 1));  // 0 would mean no limit
        const TBigSearchResult big = SolveBig(board, budget);
        // The big search has its own result type, so its outcome is carried over to TSolveResult.
        // Unknown becomes Aborted; an outcome that is neither Unknown nor Solved leaves both flags
        // false and is printed as "unsolvable".
        result.Stats = big.Stats;
        result.Stats.Aborted = big.Outcome == TBigOutcome::Unknown;
        result.Solved = big.Outcome == TBigOutcome::Solved;
        result.Moves = big.Moves;
    } else
        result = SolveFast(board, ballset::DefaultDeadTableBytes, 0, stop);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Tested before the result, so a single ball is "solved 0" whatever the search returned. The
    // exit code at the end makes the same exception and must stay in step with it.
    if (balls == 1) {
        out << "solved 0\n";  // already down to one ball
    } else if (result.Solved) {
        out << "solved " << result.Moves.Length() << '\n';
        for (const TMove& move : result.Moves)
            out << FormatMove(move) << '\n';
    } else if (result.Stats.Aborted) {
        out << "unknown\n";
    } else {
        out << "unsolvable\n";
    }
    if (stats) {
        // Formatted in a stream of its own, so that fixed and setprecision do not stay set on the
        // caller's err.
        std::ostringstream line;
        line << "positions " << result.Stats.Positions << ", " << std::fixed << std::setprecision(3) << ms << " ms";
        if (!plain)
            line << " (dead table hits " << result.Stats.DeadHits << ", proofs " << result.Stats.DeadProofs << ")";
        err << line.str() << '\n';
    }
    return result.Stats.Aborted && !result.Solved && balls != 1 ? ToolLimitReached : ToolOk;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int balls = 0;
    bool haveBalls = false, haveSeed = false;
    std::uint32_t seed = 0;
    if (AsksForHelp(args)) {
        out << GenerateHelp;
        return ToolOk;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--balls" || arg == "--seed") {
            if (i + 1 >= args.size())
                return Fail(err, "generate: " + arg + " needs a value");
            // Steps onto the value, so the loop goes on behind it. If an option is given twice,
            // the last value counts.
            const std::string& value = args[++i];
            if (arg == "--balls") {
                // balls is signed, so "-3" parses as a number and is then stopped by the range
                // test.
                if (!ParseNumber(value, balls) || balls < 1 || balls > 35)
                    return Fail(err, "generate: --balls must be a number from 1 to 35, not '" + value + "'");
                haveBalls = true;
            } else {
                if (!ParseNumber(value, seed))
                    return Fail(err, "generate: --seed must be a number from 0 to 4294967295, not '" + value + "'");
                haveSeed = true;
            }
        } else {
            return Fail(err, "generate: unexpected '" + arg + "' (see 'pegu-tool generate --help')");
        }
    }
    if (!haveBalls)
        return Fail(err, "generate: --balls N is required (see 'pegu-tool generate --help')");
    // The seed taken from the clock is printed below like a given one, so the level can be made
    // again with --seed.
    if (!haveSeed)
        seed = TBoard::ClockSeed();

    TPuzzle puzzle;
    TBoard board;
    // The puzzle is attached before Generate runs, because the solution moves are read from it
    // afterwards. It is declared before the board and so outlives it.
    board.SetPuzzle(puzzle);
    board.Generate(balls, seed);
    out << "# seed " << seed << '\n' << FormatPosition(board);
    out << "moves " << puzzle.Moves.Length() << '\n';
    for (const TMove& move : puzzle.Moves)
        out << FormatMove(move) << '\n';
    return ToolOk;
}

}  // namespace

int RunPeguTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // Collected first, so a failing command prints nothing on out.
    std::ostringstream buffer;
    int code;
    if (args.empty()) {
        // A missing command is a usage error, so the help goes to err here; when asked for, it
        // goes to out with ToolOk.
        err << ProgramHelp;
        return ToolUsageError;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << ProgramHelp;
        return ToolOk;
    }
    // Only out is buffered. Messages and the --stats line go to err at once, so they appear before
    // the result.
    if (command == "solve")
        code = Solve(rest, in, buffer, err);
    else if (command == "generate")
        code = Generate(rest, buffer, err);
    else if (command == "hsc")
        code = RunHscCommand(rest, buffer, err);
    else
        return Fail(err, "unknown command '" + command + "' (see 'pegu-tool --help')");
    // A reached limit still says what is known ("unknown"), a repaired file what was read.
    if (code == ToolOk || code == ToolLimitReached || code == ToolReadWithRepairs)
        out << buffer.str();
    return code;
}

}  // namespace pegu
