// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool against endless, oversized and unreadable input, full output and time limits:
// every run ends, with the exit status its help names and one plain line on error.
#include "PeguTool.h"
#include "PositionTexts.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace pegu;

namespace {

using test::Result;
using test::Tool;

using test::Empty11;

std::string Position(int ballRow, const std::string& row) {
    std::string text;
    for (int r = 1; r <= 11; ++r)
        text += r == ballRow ? row + "\n" : Empty11;
    return text;
}

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// Runs the built program through the shell; the exit status, with out and err kept.
class BuiltToolTest : public ::testing::Test {
protected:
    int Run(const std::string& args, const std::string& redirectOut = "") {
        const std::string command = std::string("'") + PEGU_TOOL_PATH + "' " + args + " >"
                                    + (redirectOut.empty() ? "'" + out + "'" : redirectOut) + " 2>'" + err
                                    + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A pipeline: the status of pegu-tool, the last command.
    int RunPiped(const std::string& producer, const std::string& args) {
        const std::string command = producer + " | '" + PEGU_TOOL_PATH + "' " + args + " >'" + out
                                    + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    std::string out = Path("out.txt");
    std::string err = Path("err.txt");
};

}  // namespace

TEST(PeguToolInput, PositionTextIsReadUpToItsBoundOnly) {
    // Exactly at the bound: comment lines in front of a real position are fine.
    const std::string position = Position(5, "...o23o....");
    std::string padded = "#" + std::string(MaxPositionTextBytes - position.size() - 2, 'c') + "\n";
    padded += position;
    ASSERT_EQ(padded.size(), MaxPositionTextBytes);
    Result r = Tool({"solve"}, padded);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "solved 1\n5,5 5,6 5,7\n");

    // One byte more is refused before it is looked at, whatever it holds.
    for (const std::string& text : {"#" + padded, std::string(10 * MaxPositionTextBytes, 'o')}) {
        r = Tool({"solve"}, text);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "pegu-tool: standard input: more than 65536 bytes; a position is 11 lines of 11 squares\n");
    }
}

TEST(PeguToolInput, OneBallIsSolvedAlready) {
    const Result r = Tool({"solve"}, Position(6, ".....4....."));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "solved 0\n");
    EXPECT_EQ(Tool({"solve", "--plain"}, Position(6, ".....4.....")).out, "solved 0\n");
    EXPECT_EQ(Tool({"solve", "--limit", "0"}, Position(6, ".....4.....")).out, "solved 0\n");
    EXPECT_EQ(Tool({"solve"}, Position(6, "...........")).out, "unsolvable\n");
}

TEST(PeguToolInput, ControlBytesAreNamed) {
    const Result r = Tool({"solve"}, Position(3, "..\t........"));
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "pegu-tool: line 3, column 3: unexpected control or non-ASCII byte 0x09 "
                     "(use . o 2 3 4 5 6)\n");
    EXPECT_NE(Tool({"solve"}, Position(1, "\xC3\xA4..........")).err.find("byte 0xC3"), std::string::npos);
}

TEST(PeguToolInput, LimitStopsTheSearchAndSaysUnknown) {
    const std::string two = Position(5, "...o23o....");
    const std::string dead = Position(5, "...2o2.....");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string out;
    };
    const Case cases[] = {
        // A limit that has passed before the first move: nothing is known.
        {{"solve", "--limit", "0"}, two, 3, "unknown\n"},
        {{"solve", "--plain", "--limit", "0"}, two, 3, "unknown\n"},
        // A limit that is not reached changes nothing.
        {{"solve", "--limit", "60000"}, two, 0, "solved 1\n5,5 5,6 5,7\n"},
        {{"solve", "--limit", "60000", "--plain"}, dead, 0, "unsolvable\n"},
        {{"solve", "--limit", "60000"}, dead, 0, "unsolvable\n"},
    };
    for (const Case& c : cases) {
        const Result r = Tool(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.args.back() << " " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"solve", "--limit"}, {"solve", "--limit", "-1"},
          {"solve", "--limit", "soon"}, {"solve", "--limit", "4294967296"}}) {
        const Result r = Tool(bad, two);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
}

TEST_F(BuiltToolTest, EndlessInputEndsAtTheBound) {
    // Both would grow without end if read whole.
    EXPECT_EQ(RunPiped("yes ...........", "solve"), 2);
    EXPECT_EQ(Slurp(out), "");
    EXPECT_NE(Slurp(err).find("more than 65536 bytes"), std::string::npos) << Slurp(err);
    EXPECT_EQ(Run("solve /dev/zero"), 2);
    EXPECT_EQ(Slurp(err), "pegu-tool: /dev/zero: more than 65536 bytes; a position is 11 lines of 11 squares\n");
}

TEST_F(BuiltToolTest, FilesThatCannotBeReadOrWrittenGiveOneAndTheReason) {
    const std::string missing = Path("missing.txt");
    struct Case {
        std::string args;
        std::string redirect;
        std::string err;
    };
    const Case cases[] = {
        {"solve '" + missing + "'", "", "pegu-tool: cannot read '" + missing + "': No such file or directory\n"},
        {"solve '" + dir.path().toStdString() + "'", "",
         "pegu-tool: cannot read '" + dir.path().toStdString() + "': Is a directory\n"},
        // The player file is read as the game reads it, with the game's reasons.
        {"hsc '" + dir.path().toStdString() + "'", "",
         "pegu-tool: cannot open " + dir.path().toStdString() +
             ": Die Datei ist keine gewöhnliche Datei, sondern ein Ordner.\n"},
        {"hsc /dev/zero", "",
         "pegu-tool: cannot open /dev/zero: Die Datei ist keine gewöhnliche Datei, sondern ein Gerät.\n"},
        {"generate --balls 9 --seed 1", "/dev/full",
         "pegu-tool: cannot write to standard output: No space left on device\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args, c.redirect), 1) << c.args;
        EXPECT_EQ(Slurp(err), c.err) << c.args;
    }
}

TEST_F(BuiltToolTest, RewriteNeverCreatesFolders) {
    // A sound file of one new player and no table.
    const std::string in = Path("in.HSC");
    {
        QFile file(QString::fromStdString(in));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x00\x01\x04" "anna" "\x00\x00\x00\x00\x00\x00", 13) + QByteArray(7, '\0') +
                   QByteArray(1, '\0'));
    }
    const std::string nested = Path("no/such/folder") + "/out.HSC";
    EXPECT_EQ(Run("hsc --rewrite '" + in + "' '" + nested + "'"), 1);
    EXPECT_EQ(Slurp(err), "pegu-tool: cannot write " + nested + ": No such file or directory\n");
    EXPECT_FALSE(QDir(dir.filePath("no")).exists());

    // A file where a folder should be is no folder either.
    EXPECT_EQ(Run("hsc --rewrite '" + in + "' '" + in + "/out.HSC'"), 1);
    EXPECT_EQ(Slurp(err), "pegu-tool: cannot write " + in + "/out.HSC: Not a directory\n");

    EXPECT_EQ(Run("hsc --rewrite '" + in + "' '" + Path("out.HSC") + "'"), 0) << Slurp(err);
}

TEST_F(BuiltToolTest, ALimitEndsALongSearch) {
    // A 35-ball level of the game's own generator takes the plain search minutes.
    ASSERT_EQ(Run("generate --balls 35 --seed 7"), 0);
    const std::string level = Path("level.txt");
    std::ofstream(level) << Slurp(out).substr(0, Slurp(out).find("moves"));
    EXPECT_EQ(Run("solve --plain --limit 200 '" + level + "'"), 3) << Slurp(err);
    EXPECT_EQ(Slurp(out), "unknown\n");
    EXPECT_EQ(Slurp(err), "");
}
