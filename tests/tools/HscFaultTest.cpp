// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc under real faults: a full file system, odd files in place of a player file, and
// a repaired file rewritten onto itself.
#include "FileBytes.h"
#include "PlayerRecords.h"
#include "../players/Tmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// 250 players of about 34 bytes each: a file of three pages.
QByteArray BigFile() {
    // The count has to fit its single byte, so 250 stays under the 255 that a byte can hold.
    QByteArray data = Bytes({0, 250});
    // Starting at 1000 gives every name five characters, p1000 to p1249, so counting order is also
    // name order. The rewrite then has nothing to sort, which the byte-for-byte comparisons in the
    // test below depend on.
    for (int i = 0; i < 250; ++i)
        data += Record(QByteArray("p") + QByteArray::number(1000 + i), i, i * 10, TwoBallPuzzle);
    return data + Bytes({0});
}

// A run of the built program; code is -1 when the shell did not exit normally, so it matches no
// exit status a test expects.
struct TToolRun {
    int code;
    std::string out;
    std::string err;
};

// The tool's output goes to a folder of the run's own, not to the folder under test (which may be
// full), nor to one that other test processes share.
TToolRun HscTool(const QString&, const std::string& args) {
    // Removed with its contents when this function returns, so both output files have to be read
    // into strings before that.
    const QTemporaryDir outputs;
    const std::string base = QFile::encodeName(outputs.filePath(QStringLiteral("hsc-"))).toStdString();
    const std::string out = base + "out.txt", err = base + "err.txt";
    // args goes into the command line as it is, so that it can hold several words; callers quote
    // the paths in it themselves. Standard input comes from /dev/null, so a tool that tried to
    // read it would see the end at once instead of waiting.
    const std::string command = std::string("'") + PEGU_TOOL_PATH + "' " + args + " >'" + out + "' 2>'" + err +
                                "' </dev/null";
    const int status = std::system(command.c_str());
    auto slurp = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked
    // with the wait macros first.
    TToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

// Quotes a path as one shell word. Nothing inside is escaped, so the path must not contain a
// single quote.
std::string Quote(const QString& path) { return "'" + path.toStdString() + "'"; }


}  // namespace

TEST(PeguToolHscFaults, RewriteOnAFullFileSystemFailsAndKeepsTheFile) {
    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString path = fs.FilePath(QStringLiteral("p.HSC"));
    const QByteArray original = BigFile();
    const std::string quoted = "'" + path.toStdString() + "'";

    // BigFile is about 250 * 34 = 8500 bytes. With 0 bytes left there is no room for any of a new
    // copy; with 4096 there is room for one page of the three, so running out partway is covered
    // too.
    for (long long leave : {0LL, 4096LL}) {
        SCOPED_TRACE(leave);
        // The round before left the file system full, and the original could not be written again
        // without this.
        fs.Unfill();
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(original), original.size());
        }
        // Filling comes after the original is written and closed, so that only the tool's own
        // writing runs out of space.
        ASSERT_GE(fs.FillLeaving(leave), 0);
        const TToolRun r = HscTool(fs.Path(), "hsc --rewrite " + quoted + " " + quoted);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("kein Speicherplatz"), std::string::npos) << r.err;
        EXPECT_EQ(pegu::test::FileBytes(path), original);
        // The listing shows that the failed attempt left no partial copy beside the original.
        EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("p.HSC")});
    }
    // The same command with space available has to succeed, which ties the failures above to the
    // full file system and not to the file or the arguments.
    fs.Unfill();
    const TToolRun r = HscTool(fs.Path(), "hsc --rewrite " + quoted + " " + quoted);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(pegu::test::FileBytes(path), original);
}

namespace {

// What stands at a path, links not followed: its kind, a device's number, a link's target.
std::string Shape(const QString& path) {
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and report its target. Any
    // failure of the call counts as nothing being there.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "nothing";
    // The mask keeps the kind bits and drops the permissions, so a changed mode alone would not
    // show up. The device number tells one device from another of the same kind.
    std::string shape = std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_rdev);
    if (S_ISLNK(st.st_mode))
        shape += " -> " + QFile::symLinkTarget(path).toStdString();
    return shape;
}

}  // namespace

TEST(PeguToolHscFaults, RewriteReplacesNothingButARegularFile) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.HSC"));
    // Needs no repair and no sorting, so a successful rewrite yields exactly these bytes; the last
    // check compares against them.
    const QByteArray players = fixtures::Bytes({0, 1}) + Record("anna", 3, 120, TwoBallPuzzle) + fixtures::Bytes({0});
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(players);
    }
    const bool root = ::geteuid() == 0;
    // A twin of the system's /dev/full, made here: it must stay a device, never be replaced.
    const QString device = dir.filePath(QStringLiteral("full"));
    if (root) {
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        const char* what;
        bool needsRoot;
        // Puts the odd thing at the given path and returns whether that worked, so a failed setup
        // is not mistaken for a result of the tool.
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"a device", true, [&](const QString& p) { return QFile::rename(device, p); }},
        {"a link to a device", true, [&](const QString& p) { return QFile::link(device, p); }},
        {"a FIFO", false, [&](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a link to a FIFO", false, [&](const QString& p) { return QFile::link(fifo, p); }},
        {"a link to nothing", false, [&](const QString& p) { return QFile::link(dir.filePath(QStringLiteral("none")), p); }},
        {"a folder", false, [](const QString& p) { return QDir().mkdir(p); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this case is passed over; GTEST_SKIP would leave the whole test, including the
        // cases that need no root.
        if (c.needsRoot && !root) {
            std::cout << "skipped " << c.what << ": making a device needs root\n";
            continue;
        }
        // A fresh name for each case that runs, out1, out2 and so on, because what earlier cases
        // made is still in the folder.
        const QString out = dir.filePath(QStringLiteral("out%1").arg(++n));
        ASSERT_TRUE(c.make(out));
        const std::string before = Shape(out);
        const TToolRun r = HscTool(dir.path(), "hsc --rewrite " + Quote(in) + " " + Quote(out));
        EXPECT_EQ(r.code, 1);
        // The refusal has to come before the target is opened for writing: a plain open of a FIFO
        // for writing blocks until a reader appears, and here none does.
        EXPECT_NE(r.err.find("only a regular file is replaced"), std::string::npos) << r.err;
        EXPECT_EQ(Shape(out), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".tmp")),
                  QStringList());
    }

    // A link to a regular file is written through, as cp writes, and stays a link.
    const QString real = dir.filePath(QStringLiteral("real.HSC"));
    const QString link = dir.filePath(QStringLiteral("link.HSC"));
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Differs from what the rewrite produces, so the final comparison cannot pass on a file
        // that was never written.
        f.write("old");
    }
    ASSERT_TRUE(QFile::link(real, link));
    const TToolRun r = HscTool(dir.path(), "hsc --rewrite " + Quote(in) + " " + Quote(link));
    EXPECT_EQ(r.code, 0) << r.err;
    // symLinkTarget is empty for anything but a link, so this also fails if the link was replaced
    // by a regular file.
    EXPECT_EQ(QFile::symLinkTarget(link), real);
    EXPECT_EQ(pegu::test::FileBytes(real), players);
}

// Rewriting a repaired file onto itself keeps the original first, as the game does; when the
// backup cannot be made, nothing is written.
TEST(PeguToolHscFaults, RewriteOntoItselfKeepsTheRepairedOriginalFirst) {
    // Names that differ only in case count as the same, so the second record is dropped on reading
    // and the file needs a repair.
    const QByteArray twice = fixtures::Bytes({0, 2}) + Record("anna", 3, 120) + Record("ANNA", 9, 900) + fixtures::Bytes({0});
    {
        // This half works in an ordinary folder and runs first, so a machine that cannot mount a
        // tmpfs still checks it before the skip below.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.HSC"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(twice);
        f.close();
        TToolRun r = HscTool(dir.path(), "hsc --rewrite " + Quote(path) + " " + Quote(path));
        // The rewrite succeeded; 4 instead of 0 says that the file was read with repairs.
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_EQ(r.out, "backup " + path.toStdString() + ".bak\n"
                         "repair player record 1 \"ANNA\" dropped: the name is held by player record 0 \"anna\"\n");
        EXPECT_EQ(pegu::test::FileBytes(path + QStringLiteral(".bak")), twice);
        // With "ANNA" gone, the count byte falls from 2 to 1 and the first record stays as it was.
        EXPECT_EQ(pegu::test::FileBytes(path), fixtures::Bytes({0, 1}) + Record("anna", 3, 120) + fixtures::Bytes({0}));
        // Read as it stands now: no repair, no further backup.
        r = HscTool(dir.path(), "hsc --rewrite " + Quote(path) + " " + Quote(path));
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        // The first run already made .bak, so a further backup would have to show under another
        // name.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak2")));
    }

    TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString path = fs.FilePath(QStringLiteral("p.HSC"));
    // The extra bytes push the backup past 7000 bytes, too much for the 4096 left free below,
    // while the repaired file of one record would fit. The failure therefore comes from the backup
    // step and not from the rewrite.
    const QByteArray original = twice + QByteArray(7000, 'x');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(original), original.size());
    }
    ASSERT_GE(fs.FillLeaving(4096), 0);
    const TToolRun r = HscTool(fs.Path(), "hsc --rewrite " + Quote(path) + " " + Quote(path));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot back up"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kein Speicherplatz"), std::string::npos) << r.err;
    // The repaired version would have fitted, so unchanged bytes prove that the tool stopped once
    // the backup failed.
    EXPECT_EQ(pegu::test::FileBytes(path), original);
    EXPECT_EQ(fs.Files(), QStringList{QStringLiteral("p.HSC")});
}
