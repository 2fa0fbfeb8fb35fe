// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc: a player file as text, rewritten byte for byte, and its errors.
#include "FileBytes.h"
#include "HscCommand.h"
#include "PeguTool.h"
#include "ToolRun.h"
#include "PlayerRecords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

using namespace pegu;

namespace {

using fixtures::Bytes;

// Current player 1 of two, "anna" and "Jürgen" (0xFC), then one high-score entry.
const QByteArray TwoPlayers =
    Bytes({1, 2}) +
    Bytes({4, 'a', 'n', 'n', 'a', 3, 0, 0x2c, 1, 0, 0}) +  // level 3, 300 points
    Bytes({1, 0x62, 1, 0x60, 1, 0x61, 0, 0, 0, 1, 5, 5, 0x60, 2, 5, 6, 0x61, 3, 5, 7, 0x62, 1}) +
    Bytes({6, 'J', 0xfc, 'r', 'g', 'e', 'n', 1, 0, 0xec, 0xff, 0xff, 0xff}) +  // level 1, -20 points
    Bytes({0, 0, 0, 0, 0, 0, 0}) +
    Bytes({1, 4, 'a', 'n', 'n', 'a', 4, 0, 0x2c, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});

using test::Result;
using test::Tool;

// Writes data to a file in dir and returns its path, ready to be used as an argument. The file is
// closed on return, so the tool finds all the bytes on disk.
std::string Write(const QTemporaryDir& dir, const char* name, const QByteArray& data) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path.toStdString();
}

}  // namespace

TEST(PeguToolHsc, PrintsTheFileAsText) {
    QTemporaryDir dir;
    const Result r = Tool({"hsc", Write(dir, "p.HSC", TwoPlayers)});
    EXPECT_EQ(r.code, 0) << r.err;
    // Points are four bytes, lowest first, and signed: 0x2c, 1, 0, 0 is 0x12c = 300, and 0xec
    // followed by three 0xff is -20. The single byte 0xFC of the name comes out as a UTF-8 "ü".
    EXPECT_EQ(r.out,
              "current 1\n"
              "players 2\n"
              "player 0 name=\"anna\" level=3 points=300 balls=2 holes=1 moves=1\n"
              "player 1 name=\"Jürgen\" level=1 points=-20 balls=0 holes=0 moves=0\n"
              "highscores 1\n"
              "entry 0 name=\"anna\" level=4 points=300\n");
}

// TwoPlayers already has its names in order and needs no repair, so the rewrite has no reason to
// change a byte.
TEST(PeguToolHsc, RewriteOfASortedFileIsByteIdentical) {
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.HSC")).toStdString();
    const Result r = Tool({"hsc", "--rewrite", Write(dir, "in.HSC", TwoPlayers), out});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(pegu::test::FileBytes(QString::fromStdString(out)), TwoPlayers);
}

// Exit code 1 stands for a file that cannot be read, 2 for a wrong number of arguments; both leave
// standard output empty.
TEST(PeguToolHsc, UnreadableFilesFailWithTheReason) {
    QTemporaryDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Serves twice: as an input that does not exist, and as the output of a rewrite whose input is
    // unreadable. The last check makes sure that rewrite did not create it.
    const std::string missing = dir.filePath(QStringLiteral("none.HSC")).toStdString();
    // The header takes 2 bytes and anna's name, level and points 11 more, so a cut at 20 falls 7
    // bytes into her puzzle.
    const std::string shortFile = Write(dir, "short.HSC", TwoPlayers.left(20));
    for (const Case& c : {Case{{"hsc", missing}, 1}, Case{{"hsc", shortFile}, 1},
                          Case{{"hsc", "--rewrite", shortFile, missing}, 1}, Case{{"hsc"}, 2},
                          Case{{"hsc", "a", "b"}, 2}}) {
        const Result r = Tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

// Every repair the game makes on reading is a line of its own, and the exit code tells a file
// read with repairs from one read as it stands.
TEST(PeguToolHsc, RepairsAreListedOneALine) {
    using fixtures::Record;
    // A copy with bytes of its own, so the change below does not reach the shared fixture.
    QByteArray offBoard = fixtures::TwoBallPuzzle;
    offBoard[10] = 12;  // the solution's first move starts in row 12
    // The repairs are given in the order the tool prints them. In the out-of-order case index 0 is
    // bert; sorting puts anna first and bert at 1, so the index has to follow him and is reported
    // after the sorting.
    struct Case {
        const char* what;
        QByteArray data;
        std::vector<std::string> repairs;
    } cases[] = {
        {"as it stands", TwoPlayers, {}},
        {"bytes after the end", TwoPlayers + "xyz", {"3 bytes after the last record dropped"}},
        {"a name twice", Bytes({0, 2}) + Record("anna", 3, 120) + Record("ANNA", 9, 900) + Bytes({0}),
         {"player record 1 \"ANNA\" dropped: the name is held by player record 0 \"anna\""}},
        {"a solution off the board", Bytes({0, 1}) + Record("anna", 3, 120, offBoard) + Bytes({0}),
         {"player record 0 \"anna\": damaged solution dropped; a hint searches instead"}},
        {"a current index past the players", Bytes({7, 1}) + Record("anna", 3, 120) + Bytes({0}),
         {"current player index 7 names no player; written as 255 (none)"}},
        {"out of order", Bytes({0, 2}) + Record("bert", 1, 0) + Record("anna", 1, 0) + Bytes({0}),
         {"players put in name order", "current player index 0 becomes 1 (the same player)"}},
        {"a name cut at a zero byte", Bytes({0, 1}) + Record(QByteArray("an\0a", 4), 1, 0) + Bytes({0}),
         {"player record 0 \"an\": name cut at its first zero byte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const Result r = Tool({"hsc", Write(dir, "p.HSC", c.data)});
        // A case without repairs has to end with ToolOk, so the test also notices repairs reported
        // for a file that needs none.
        EXPECT_EQ(r.code, c.repairs.empty() ? ToolOk : ToolReadWithRepairs) << r.err;
        std::vector<std::string> listed;
        std::istringstream lines(r.out);
        // Only lines that start with "repair " are kept, without those 7 characters; the lines
        // about players and high scores are left out of the comparison.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("repair ", 0) == 0)
                listed.push_back(line.substr(7));
        // Compares whole lists, so a missing, additional or reordered repair fails as well.
        EXPECT_EQ(listed, c.repairs) << r.out;
    }
}
