// SPDX-License-Identifier: GPL-3.0-or-later
// The update against servers that stall, drip, flood, lie about sizes or redirect off this
// machine: every download ends, with its message, and leaves nothing in the temporary folder.
#include "InternetUpdate.h"
#include "UpdateTestSupport.h"
#include "UpdateServices.h"

#include "InfoBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace pegu;
using namespace pegu::test;

namespace {

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
const QString IniPath = QStringLiteral("/downloads/Spiele/pegu.ini");
const QString ExePath = QStringLiteral("/downloads/Spiele/Pegu.exe");

// Runs the event loop until the condition holds or a generous deadline passes.
bool WaitFor(const std::function<bool()>& condition, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

}  // namespace

// ---- Downloads on their own -----------------------------------------------------------------

class HostileDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen()); }
    QUrl Url(const QString& path) const { return QUrl(server.BaseUrl() + path); }
    QStringList Leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    TDownloadOptions Options(qint64 maxBytes = -1, int totalMs = 0) const {
        TDownloadOptions options;
        options.StallTimeoutMs = 10000;
        options.MaxBytes = maxBytes;
        options.TotalTimeoutMs = totalMs;
        return options;
    }

    TestHttpServer server;
    QTemporaryDir dir;
};

TEST_F(HostileDownloadTest, ADripFeedEndsAtTheTotalDeadline) {
    // Data keeps coming, so the stall timeout alone would never end it.
    server.SetStream("/drip", {1000, "d", 20, -1});
    EXPECT_EQ(DownloadToFile(Url("/drip"), dir.filePath("a"), {}, Options(-1, 400)),
              TDownloadResult::TimedOut);
    EXPECT_TRUE(Leftovers().isEmpty());
    EXPECT_TRUE(WaitFor([this] { return server.OpenStreams == 0; })) << "the connection stays open";
}

TEST_F(HostileDownloadTest, SizesAreBoundedWhetherAnnouncedOrNot) {
    const QByteArray piece(16 * KiB, 'f');
    struct Case {
        const char* name;
        Stream stream;
        qint64 limit;
        TDownloadResult result;
    };
    const Case cases[] = {
        {"a huge announced length", {10 * 1024 * MiB, piece, 0, -1}, 64 * KiB, TDownloadResult::TooLarge},
        {"a flood without length", {-1, piece, 0, -1}, 1 * MiB, TDownloadResult::TooLarge},
        {"more than announced", {64 * KiB, piece, 0, -1}, 64 * KiB, TDownloadResult::Ok},
        {"exactly the limit, announced", {64 * KiB, piece, 0, 64 * KiB}, 64 * KiB, TDownloadResult::Ok},
        {"exactly the limit, unannounced", {-1, piece, 0, 64 * KiB}, 64 * KiB, TDownloadResult::Ok},
        {"one byte more, unannounced", {-1, piece, 0, 64 * KiB + 1}, 64 * KiB, TDownloadResult::TooLarge},
    };
    int n = 0;
    for (const Case& c : cases) {
        server.SetStream("/s", c.stream);
        const QString target = dir.filePath(QString::number(++n));
        EXPECT_EQ(DownloadToFile(Url("/s"), target, {}, Options(c.limit)), c.result) << c.name;
        if (c.result == TDownloadResult::Ok) {
            EXPECT_EQ(QFileInfo(target).size(), c.limit) << c.name;
            QFile::remove(target);
        }
        EXPECT_TRUE(Leftovers().isEmpty()) << c.name;
        EXPECT_TRUE(WaitFor([this] { return server.OpenStreams == 0; })) << c.name;
    }
    // The flood was cut off near the limit, not read to the end of some buffer of its own.
    EXPECT_LT(server.StreamedBytes, 64 * MiB);
}

TEST_F(HostileDownloadTest, ARedirectToPlainHttpOffLoopbackIsNeverFollowed) {
    server.Set("/ok", {200, "content", {}, 0, 0});
    // 0.0.0.0 reaches this machine, so a followed redirect would show up as a second request.
    server.Set("/away", {302, {}, "Location: http://0.0.0.0:" + QByteArray::number(server.Port())
                                      + "/ok\r\n", 0, 0});
    EXPECT_EQ(DownloadToFile(Url("/away"), dir.filePath("a"), {}, Options()), TDownloadResult::Failed);
    EXPECT_EQ(server.Requests, QStringList{"/away"});
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(HostileDownloadTest, AFullDiskEndsTheTransferAndLeavesNothing) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mountPoint;
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=128k", "tmpfs", mountPoint.path()}) != 0)
        GTEST_SKIP() << "this machine cannot mount a tmpfs";
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{mountPoint.path()};

    // An endless body: a download that went on past the full disk would end at the size cap
    // instead. (How much the server got out before the end depends on the scheduler.)
    server.SetStream("/big", {-1, QByteArray(16 * KiB, 'b'), 0, -1});
    const QString target = mountPoint.filePath("installer");
    EXPECT_EQ(DownloadToFile(Url("/big"), target, {}, Options(64 * MiB)), TDownloadResult::WriteFailed);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(WaitFor([this] { return server.OpenStreams == 0; }));
}

// ---- The update button's flow ---------------------------------------------------------------

// Every run here is refused: no question is answered yes, no installer ever starts.
class HostileUpdateTest : public TUpdateFlowFixture {
protected:
    HostileUpdateTest() {
        answer = false;
        shellAccepts = false;
    }

    void OfferInstaller(const QByteArray& content) {
        server.Set(IniPath, {200, Ini("Version=2070\r\nNewVersion=2.0.7.0\r\nSha256="
                                      + Sha256Hex(content) + "\r\n"), {}, 0, 0});
    }

    // Runs the update once; true when it ended with exactly this message and nothing left.
    void RunExpecting(const QString& message, const char* name) {
        messages.clear();
        questions.clear();
        server.Requests.clear();
        UpdateButtonClick(box, env);
        EXPECT_EQ(messages, QStringList{message}) << name;
        EXPECT_TRUE(questions.isEmpty()) << name;
        EXPECT_EQ(RunningUpdateWindow(), nullptr) << name;
        EXPECT_TRUE(Leftovers().isEmpty()) << name;
        EXPECT_TRUE(WaitFor([this] { return server.OpenStreams == 0; })) << name;
    }
};

TEST_F(HostileUpdateTest, TheDefaultBounds) {
    const TUpdateEnvironment defaults = Completed({});
    EXPECT_EQ(defaults.InformationDeadlineMs, 20000);
    EXPECT_EQ(defaults.InformationMaxBytes, 64 * KiB);
    EXPECT_EQ(defaults.InstallerMaxBytes, 256 * MiB);
    // The free space is asked of the system. Whether it knows it for the temporary folder depends
    // on the machine's mount table (a plain chroot has none); where no file system is found at
    // all, it is unknown.
    ASSERT_TRUE(defaults.FreeSpace);
    EXPECT_EQ(defaults.FreeSpace(QDir(temp.path()).filePath("no/such/folder")), -1);
}

TEST_F(HostileUpdateTest, TheCheckIsBoundedInTimeAndSize) {
    struct Case {
        const char* name;
        Stream stream;
        QString message;
    };
    const Case cases[] = {
        {"one byte a while, far too many announced", {100 * KiB, "d", 30, -1}, InformationTooLargeText()},
        {"one byte a while", {1000, "d", 30, -1}, InformationTimeoutText()},
        {"a huge announced length", {10 * 1024 * MiB, QByteArray(16 * KiB, 'i'), 0, -1},
         InformationTooLargeText()},
        {"a flood", {-1, QByteArray(16 * KiB, 'i'), 0, -1}, InformationTooLargeText()},
    };
    env.InformationDeadlineMs = 500;
    for (const Case& c : cases) {
        server.Clear();
        server.SetStream(IniPath, c.stream);
        RunExpecting(c.message, c.name);
        EXPECT_EQ(server.Requests, QStringList{IniPath}) << c.name;
    }

    // An information file over the bound that arrives whole is refused as well.
    server.Clear();
    server.Set(IniPath, {200, Ini("Version=2070\r\n") + QByteArray(64 * KiB, ';'), {}, 0, 0});
    RunExpecting(InformationTooLargeText(), "a whole file over the bound");
}

TEST_F(HostileUpdateTest, EscapeAndClosingCancelTheCheck) {
    // A drip that the default deadline of 20 s would end only much later.
    server.SetStream(IniPath, {1000, "d", 30, -1});
    for (const bool close : {false, true}) {
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
            TUpdateWindow* form = RunningUpdateWindow();
            if (!form || server.StreamedBytes < 3)
                return;
            if (close)
                form->close();
            else
                PressKey(form, Qt::Key_Escape);
            cancel.stop();
        });
        server.StreamedBytes = 0;
        cancel.start(10);
        RunExpecting(AbortByUserText(), close ? "closed" : "escape");
    }
}

TEST_F(HostileUpdateTest, ClosingCancelsTheDownloadAndNoKeyTakesThatBack) {
    OfferInstaller("never complete");
    server.SetStream(ExePath, {1000, "e", 30, -1});
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
        TUpdateWindow* form = RunningUpdateWindow();
        if (!form || server.StreamedBytes < 3)
            return;
        form->close();
        EXPECT_TRUE(form->isVisible()) << "the window goes only when the run has ended";
        PressKey(form, Qt::Key_A);
        cancel.stop();
    });
    cancel.start(10);
    RunExpecting(AbortByUserText(), "closed during the download");
    EXPECT_EQ(server.Requests, (QStringList{IniPath, ExePath}));
}

TEST_F(HostileUpdateTest, TheInstallerIsBoundedBySizeSpaceAndTime) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const QByteArray piece(16 * KiB, 'e');
    const Case cases[] = {
        // The real bound of 256 MB, refused from the announced length alone.
        {"10 GB announced", [&] { server.SetStream(ExePath, {10 * 1024 * MiB, piece, 0, -1}); },
         InstallerTooLargeText()},
        {"a flood",
         [&] {
             env.InstallerMaxBytes = 1 * MiB;
             server.SetStream(ExePath, {-1, piece, 0, -1});
         },
         InstallerTooLargeText()},
        {"more than the free space",
         [&] {
             env.FreeSpace = [](const QString&) { return 100 * KiB; };
             server.SetStream(ExePath, {-1, piece, 0, 200 * KiB});
         },
         NoSpaceText()},
        // Unknown free space bounds nothing, and the size bound still holds.
        {"a flood where the free space is unknown",
         [&] {
             env.FreeSpace = [](const QString&) { return qint64(-1); };
             env.InstallerMaxBytes = 1 * MiB;
             server.SetStream(ExePath, {-1, piece, 0, -1});
         },
         InstallerTooLargeText()},
        {"stalled",
         [&] {
             env.Download.StallTimeoutMs = 300;
             server.SetStream(ExePath, {1000, "e", 60000, -1});
         },
         DownloadTimeoutText()},
        {"missing", [] {}, DownloadFailedText()},
    };
    for (const Case& c : cases) {
        const TUpdateEnvironment saved = env;
        server.Clear();
        OfferInstaller("the installer");
        c.arrange();
        RunExpecting(c.message, c.name);
        // Qt may send an abandoned download's request once more after the last run has ended
        // (seen on a busy machine); this run's own requests begin with the information file.
        const QStringList requests = server.Requests;
        EXPECT_EQ(requests.mid(std::max<qsizetype>(0, requests.indexOf(IniPath))), (QStringList{IniPath, ExePath}))
            << c.name;
        EXPECT_LE(requests.count(IniPath), 1) << c.name;
        env = saved;
    }
}

TEST_F(HostileUpdateTest, ARedirectOffLoopbackIsNeverFollowed) {
    server.Set("/elsewhere.ini", {200, Ini("Version=2070\r\n"), {}, 0, 0});
    server.Set(IniPath, {302, {}, "Location: http://0.0.0.0:" + QByteArray::number(server.Port())
                                      + "/elsewhere.ini\r\n", 0, 0});
    RunExpecting(NoInformationText("2.0.6.0"), "redirect to 0.0.0.0");
    EXPECT_EQ(server.Requests, QStringList{IniPath});
}

TEST_F(HostileUpdateTest, ALongNewVersionIsCutBeforeItIsShown) {
    const QByteArray installer("the installer");
    const QString longName = "2.0.7.0-" + QString(40000, u'x');
    server.Set(IniPath, {200, Ini("Version=2070\r\nNewVersion=" + longName + "\r\nSha256="
                                  + Sha256Hex(installer) + "\r\n"), {}, 0, 0});
    server.Set(ExePath, {200, installer, {}, 0, 0});
    UpdateButtonClick(box, env);
    const QString shown = longName.left(40);
    EXPECT_EQ(questions, QStringList{UpdateQuestion(shown)});

    // A pair of surrogates is never cut in half.
    QTemporaryDir dir;
    TUpdateWindow form(nullptr, env);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const int before : {38, 39}) {
        QFile file(dir.filePath("info.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Ini("Version=2070\r\nNewVersion=" + QString(before, u'a') + emoji + "b\r\n"));
        file.close();
        form.IsNewerVersion(file.fileName());
        EXPECT_EQ(form.NewVersionText, QString(before, u'a') + (before == 38 ? emoji : QString()));
    }
}
