// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc under real faults: a full file system and odd files in place of a player file.
#include "../players/Fixtures.h"
#include "../players/Tmpfs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

using namespace fixtures;

namespace {

// 250 players of about 34 bytes each: a file of three pages.
QByteArray BigFile() {
    QByteArray data = Bytes({0, 250});
    for (int i = 0; i < 250; ++i)
        data += Record(QByteArray("p") + QByteArray::number(1000 + i), i, i * 10, TwoBallPuzzle);
    return data + Bytes({0});
}

struct TToolRun {
    int code;
    std::string err;
};

TToolRun HscTool(const QString& folder, const std::string& args) {
    const std::string err = QFile::encodeName(folder + QStringLiteral("/../hsc-err.txt")).toStdString();
    const std::string command =
        std::string("'") + PEGU_TOOL_PATH + "' " + args + " >/dev/null 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    TToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
    std::remove(err.c_str());
    return run;
}

QByteArray ReadBack(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PeguToolHscFaults, RewriteOnAFullFileSystemFailsAndKeepsTheFile) {
    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString path = fs.FilePath(QStringLiteral("p.HSC"));
    const QByteArray original = BigFile();
    const std::string quoted = "'" + path.toStdString() + "'";

    for (long long leave : {0LL, 4096LL}) {
        SCOPED_TRACE(leave);
        fs.Unfill();
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(original), original.size());
        }
        ASSERT_GE(fs.FillLeaving(leave), 0);
        const TToolRun r = HscTool(fs.Path(), "hsc --rewrite " + quoted + " " + quoted);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("kein Speicherplatz"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBack(path), original);
        EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("p.HSC")});
    }
    fs.Unfill();
    const TToolRun r = HscTool(fs.Path(), "hsc --rewrite " + quoted + " " + quoted);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBack(path), original);
}
