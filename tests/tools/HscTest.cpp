// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc: a player file as text, rewritten byte for byte, and its errors.
#include "HscCommand.h"
#include "PeguTool.h"
#include "ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

using namespace pegu;

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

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
    EXPECT_EQ(r.out,
              "current 1\n"
              "players 2\n"
              "player 0 name=\"anna\" level=3 points=300 balls=2 holes=1 moves=1\n"
              "player 1 name=\"Jürgen\" level=1 points=-20 balls=0 holes=0 moves=0\n"
              "highscores 1\n"
              "entry 0 name=\"anna\" level=4 points=300\n");
}

TEST(PeguToolHsc, RewriteOfASortedFileIsByteIdentical) {
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.HSC")).toStdString();
    const Result r = Tool({"hsc", "--rewrite", Write(dir, "in.HSC", TwoPlayers), out});
    ASSERT_EQ(r.code, 0) << r.err;
    QFile file(QString::fromStdString(out));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TwoPlayers);
}

TEST(PeguToolHsc, UnreadableFilesFailWithTheReason) {
    QTemporaryDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const std::string missing = dir.filePath(QStringLiteral("none.HSC")).toStdString();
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
