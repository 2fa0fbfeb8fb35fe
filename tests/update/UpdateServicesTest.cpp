// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the update's address rules, file names, INI reading and downloads on 127.0.0.1.
#include "FileBytes.h"
#include "TestHttpServer.h"
#include "UpdateServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pegu;
using pegu::test::Route;
using pegu::test::TestHttpServer;

namespace {

// Checks the update's helper functions directly with fixed values, then runs real downloads
// against a scripted server on this machine. The download tests register their routes first, then
// request them, and judge both the returned result and what is left in a temporary folder. The
// HTTPS fixture puts the same server behind TLS with a freshly made certificate. The downloads
// share one set of options with a 5000 ms stall limit, so a hung transfer ends as a failed test
// instead of blocking the run.
TDownloadOptions QuickOptions() {
    TDownloadOptions options;
    options.StallTimeoutMs = 5000;
    return options;
}

} // namespace

TEST(UpdateAddress, OnlyHttpsOrLoopbackHttpIsAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://pegu.example.org", true},
        {"https://pegu.example.org/mirror/", true},
        {"http://pegu.example.org", false},
        {"http://127.0.0.1:8080", true},
        {"http://127.9.9.9/", true},
        {"http://localhost:1234", true},
        {"http://LOCALHOST", true},
        {"http://[::1]:8080", true},
        {"http://10.0.0.1", false},
        {"http://192.168.1.1", false},
        {"http://127.0.0.1.example.org", false},
        {"ftp://127.0.0.1/", false},
        {"file:///tmp/pegu.ini", false},
        {"https://pegu.example.org/?x=1", false},
        {"https://pegu.example.org/#top", false},
        {"https:///nohost", false},
        {"", false},
    };
    // StrictMode makes QUrl reject malformed text instead of repairing it, so the rule judges each
    // address as it was written.
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedUpdateUrl(QUrl(QString::fromLatin1(c.url), QUrl::StrictMode)), c.allowed)
            << c.url;
}

TEST(UpdateAddress, BaseIsTheHttpsConstantUnlessTheEnvironmentNamesAnother) {
    // The variable belongs to the whole process, so its value is put back at the end; otherwise
    // later tests would see the changed address.
    const QByteArray saved = qgetenv(UpdateServerVariable);
    qunsetenv(UpdateServerVariable);
    EXPECT_EQ(UpdateBaseAddress(), QString::fromLatin1(UpdateServerAddress));
    EXPECT_TRUE(UpdateBaseAddress().startsWith(QLatin1String("https://")));
    // Blanks around the value are trimmed, but its trailing slash stays; joining the parts copes
    // with that slash.
    qputenv(UpdateServerVariable, " http://127.0.0.1:9/ ");
    EXPECT_EQ(UpdateBaseAddress(), QStringLiteral("http://127.0.0.1:9/"));
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull restores the right one of the two.
    if (saved.isNull())
        qunsetenv(UpdateServerVariable);
    else
        qputenv(UpdateServerVariable, saved);
}

TEST(UpdateAddress, UrlsAreBuiltUnderDownloadsAndTheCategory) {
    // A base with or without its final slash must give exactly one slash before "downloads".
    EXPECT_EQ(BuildUpdateUrl("https://pegu.example.org", "Spiele", "pegu.ini").toString(),
              "https://pegu.example.org/downloads/Spiele/pegu.ini");
    EXPECT_EQ(BuildUpdateUrl("https://pegu.example.org/", "Spiele", "Pegu.exe").toString(),
              "https://pegu.example.org/downloads/Spiele/Pegu.exe");
    // A path in the base is kept, so a mirror may live in a subfolder.
    EXPECT_EQ(BuildUpdateUrl("http://127.0.0.1:80/mirror/", "Spiele", "pegu.ini").toString(),
              "http://127.0.0.1:80/mirror/downloads/Spiele/pegu.ini");
    // An unescaped '#' would start a fragment, and the server would be asked for "a" instead of
    // "a#b.ini". FullyEncoded makes the escapes visible to the comparison.
    EXPECT_EQ(BuildUpdateUrl("https://h", "Neue Spiele", "a#b.ini").toString(QUrl::FullyEncoded),
              "https://h/downloads/Neue%20Spiele/a%23b.ini");
    // Nothing may climb out of the category folder or switch to an unsafe server.
    EXPECT_FALSE(BuildUpdateUrl("https://h", "..", "pegu.ini").isValid());
    EXPECT_FALSE(BuildUpdateUrl("https://h", "../admin", "pegu.ini").isValid());
    EXPECT_FALSE(BuildUpdateUrl("https://h", "Spiele", "../pegu.ini").isValid());
    // Building applies the address rule as well, so plain http to a remote host yields an invalid
    // URL.
    EXPECT_FALSE(BuildUpdateUrl("http://pegu.example.org", "Spiele", "pegu.ini").isValid());
}

TEST(UpdateFiles, TemporaryNamesNeverLeaveTheFolder) {
    EXPECT_EQ(TempFilePath("/tmp/", "$$$TEMP12Pegu.exe"), "/tmp/$$$TEMP12Pegu.exe");
    EXPECT_EQ(TempFilePath("/tmp", "$$$TEMP12pegu.ini"), "/tmp/$$$TEMP12pegu.ini");
    // An empty result is the refusal. Backslash and colon are refused on every platform, although
    // on Linux they are ordinary characters in a file name.
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "C:x", "a\nb"})
        EXPECT_TRUE(TempFilePath("/tmp/", QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_TRUE(GetTempDirectory().endsWith(u'/'));

    // An empty folder stays empty: a lone backslash would name the root of the drive instead.
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(AddTrailingBackslash("C:\\Temp"), "C:\\Temp\\");
    EXPECT_EQ(AddTrailingBackslash("C:\\Temp\\"), "C:\\Temp\\");
}

TEST(UpdateFiles, MulDivRoundsAndRefusesZeroAndOverflow) {
    struct Case {
        qint32 a, b, c, expected;
    };
    // Results round to the nearest whole number, halves away from zero: 2*100/3 = 66.7 gives 67,
    // 1*1/2 gives 1 and -1*1/2 gives -1. The refusal is -1 too, so a caller cannot tell it from a
    // true -1. 2000000000*100 overflows 32 bits, yet the quotient 100 fits and must come out
    // right, so the product needs a wider type.
    const Case cases[] = {{50, 100, 200, 25}, {1, 100, 3, 33}, {2, 100, 3, 67}, {1, 1, 2, 1},
                          {-1, 1, 2, -1},     {7, 100, 0, -1}, {2000000000, 100, 2000000000, 100},
                          // a result beyond 32 bits, either way, is refused like a zero divisor
                          {2000000000, 2, 1, -1}, {-2000000000, 2, 1, -1}, {-2000000000, 1, 1, -2000000000}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(UpdateFiles, IniValuesIgnoreCaseCommentsAndOtherSections) {
    // The byte order mark, the comment line and a Version under another section all stand before
    // the wanted one, so a search that ignores sections would find 1 instead of 2070. Blanks
    // around key and value are dropped.
    const QByteArray ini = "\xEF\xBB\xBF; comment\r\n[Other]\r\nVersion=1\r\n"
                           "[brask]\r\n  version = 2070 \r\nNewVersion=2.0.7.0 Früh\r\n";
    EXPECT_EQ(IniValue(ini, "BRASK", "Version"), QString("2070"));
    EXPECT_EQ(IniValue(ini, "BRASK", "NEWVERSION"), QString::fromUtf8("2.0.7.0 Früh"));
    // A missing key and a missing section both give nullopt, even where other sections hold a key
    // of that name.
    EXPECT_EQ(IniValue(ini, "BRASK", "Sha256"), std::nullopt);
    EXPECT_EQ(IniValue(ini, "Missing", "Version"), std::nullopt);
    // An 8-bit file keeps its umlauts.
    EXPECT_EQ(IniValue("[BRASK]\nNewVersion=f\xFCr\n", "BRASK", "NewVersion"), QString::fromUtf8("für"));
}

TEST(UpdateFiles, Sha256TextsAndFiles) {
    // This is the digest of zero bytes, which is why the empty file below matches it.
    const QString hex = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    ASSERT_TRUE(ParseSha256(hex));
    EXPECT_EQ(ParseSha256(hex.toUpper()), ParseSha256(hex));
    // A digest needs exactly 64 hex digits: 63 are too few, and 63 plus a "g" has the length but
    // not the alphabet.
    EXPECT_FALSE(ParseSha256(hex.left(63)));
    EXPECT_FALSE(ParseSha256(hex.left(63) + "g"));
    EXPECT_FALSE(ParseSha256(""));

    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    // Opening for writing creates the file; the temporary QFile closes it at the end of the
    // statement, with nothing written.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_TRUE(FileMatchesSha256(empty, *ParseSha256(hex)));
    // An empty digest must match nothing, or a file without a stated digest would pass as checked.
    EXPECT_FALSE(FileMatchesSha256(empty, QByteArray()));
    EXPECT_FALSE(FileMatchesSha256(dir.filePath("missing"), *ParseSha256(hex)));
}

// GoogleTest builds a new fixture object for each test, so routes, recorded requests and files do
// not carry over from one to the next.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen()); }
    QString Url(const QString& path) const { return server.BaseUrl() + path; }
    // Hidden files are listed too, so a partial download under a dot name would also be noticed.
    QStringList Leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    TestHttpServer server;
    QTemporaryDir dir;
};

TEST_F(DownloadTest, OnlyACompleteSuccessfulAnswerLeavesAFile) {
    server.Set("/ok", {200, "content", {}, 0, 0});
    server.Set("/gone", {404, "missing page", {}, 0, 0});
    server.Set("/error", {500, "oops", {}, 0, 0});
    const QString target = dir.filePath("x");

    EXPECT_TRUE(DownloadFile(Url("/ok"), target, QuickOptions()));
    EXPECT_EQ(test::FileBytes(target), "content");
    // The file has to go, or the check for leftovers at the end would find it.
    QFile::remove(target);

    // Error answers carry a body as well; it must not end up on disk as if it were the requested
    // file.
    EXPECT_FALSE(DownloadFile(Url("/gone"), target, QuickOptions()));
    EXPECT_FALSE(DownloadFile(Url("/error"), target, QuickOptions()));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
}

TEST_F(DownloadTest, NoServerListeningFailsCleanly) {
    // Port 0 lets the system choose a free port. Once the listener is closed nobody answers there,
    // so the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
    const QString deadUrl = QStringLiteral("http://127.0.0.1:%1/ok").arg(closed.serverPort());
    closed.close();
    EXPECT_FALSE(DownloadFile(deadUrl, dir.filePath("x"), QuickOptions()));
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DownloadTest, AnExistingFileIsNeverOverwrittenOrFollowed) {
    server.Set("/ok", {200, "new", {}, 0, 0});
    const QString target = dir.filePath("x");
    {
        // The inner block closes the file, so "old" is on disk before the download starts.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    EXPECT_EQ(DownloadToFile(QUrl(Url("/ok")), target, {}, QuickOptions()), TDownloadResult::Failed);
    EXPECT_EQ(test::FileBytes(target), "old");
    // No request was recorded, so the target is checked before the server is asked.
    EXPECT_TRUE(server.Requests.isEmpty());

    const QString outside = dir.filePath("outside");
    const QString link = dir.filePath("link");
    // The link points to a file that does not exist. QFile::exists follows links and would call
    // the name free, and a plain open for writing would then create the file outside.
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_EQ(DownloadToFile(QUrl(Url("/ok")), link, {}, QuickOptions()), TDownloadResult::Failed);
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(DownloadTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
    server.Set("/ok", {200, "content", {}, 0, 0});
    // The third route value is raw header text, so it brings its own line end.
    server.Set("/moved", {302, {}, "Location: " + Url("/ok").toLatin1() + "\r\n", 0, 0});
    // A scheme the update never uses; the target is on this machine all the same.
    server.Set("/elsewhere", {302, {}, "Location: ftp://127.0.0.1:" +
                                           QByteArray::number(server.Port()) + "/ok\r\n", 0, 0});
    EXPECT_TRUE(DownloadFile(Url("/moved"), dir.filePath("a"), QuickOptions()));
    EXPECT_EQ(test::FileBytes(dir.filePath("a")), "content");
    // The first address is allowed, so the refusal has to come from checking the redirect's target
    // too.
    EXPECT_FALSE(DownloadFile(Url("/elsewhere"), dir.filePath("b"), QuickOptions()));
    EXPECT_FALSE(QFile::exists(dir.filePath("b")));
}

TEST_F(DownloadTest, RefusedAddressesAreNeverContacted) {
    EXPECT_EQ(DownloadToFile(QUrl("http://10.0.0.1/x"), dir.filePath("x"), {}, QuickOptions()),
              TDownloadResult::Failed);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DownloadTest, ProgressReportsInOrderAndCancelRemovesThePart) {
    Route slow{200, QByteArray(64 * 1024, 'p'), {}, 4096, 20};
    server.Set("/slow", slow);
    QList<quint32> statuses;
    quint32 lastProgress = 0, lastMaximum = 0;
    // Repeated reports of one status are recorded once, so the list shows the order of stages
    // however many data reports arrive.
    auto record = [&](quint32 progress, quint32 maximum, quint32 status, const QString&) {
        if (statuses.isEmpty() || statuses.last() != status)
            statuses << status;
        if (status == BindStatusDownloadingData) {
            lastProgress = progress;
            lastMaximum = maximum;
        }
        return BindOk;
    };
    EXPECT_EQ(DownloadToFile(QUrl(Url("/slow")), dir.filePath("a"), record, QuickOptions()),
              TDownloadResult::Ok);
    ASSERT_GE(statuses.size(), 4);
    // Only the first four stages are fixed; others may follow.
    EXPECT_EQ(statuses.mid(0, 4), (QList<quint32>{1, 2, 4, 5}));
    EXPECT_EQ(lastProgress, 64u * 1024u);
    EXPECT_EQ(lastMaximum, 64u * 1024u);
    EXPECT_EQ(test::FileBytes(dir.filePath("a")).size(), 64 * 1024);

    int dataReports = 0;
    auto cancelLater = [&](quint32, quint32, quint32 status, const QString&) {
        // The counter stands behind &&, so it counts data reports alone: the first two return
        // BindOk, the third cancels in mid-transfer.
        return status == BindStatusDownloadingData && ++dataReports == 3 ? BindAbort : BindOk;
    };
    EXPECT_EQ(DownloadToFile(QUrl(Url("/slow")), dir.filePath("b"), cancelLater, QuickOptions()),
              TDownloadResult::Aborted);
    EXPECT_FALSE(QFile::exists(dir.filePath("b")));
}

TEST_F(DownloadTest, AStalledServerIsStillAskedAndTimesOut) {
    // Headers promise more than ever comes.
    server.Set("/stall", {200, QByteArray(8, 's'), "", 4, 60000});
    int reports = 0;
    // This counter takes reports of every status. A stalled answer yields few of its own, so the
    // heartbeat has to supply the rest for the count to reach five.
    auto cancelAfterSome = [&](quint32, quint32, quint32, const QString&) {
        return ++reports >= 5 ? BindAbort : BindOk;
    };
    TDownloadOptions options = QuickOptions();
    options.HeartbeatMs = 20;
    EXPECT_EQ(DownloadToFile(QUrl(Url("/stall")), dir.filePath("a"), cancelAfterSome, options),
              TDownloadResult::Aborted);

    // Without a callback nothing can cancel, so the stall limit alone ends this run.
    options.StallTimeoutMs = 300;
    EXPECT_EQ(DownloadToFile(QUrl(Url("/stall")), dir.filePath("b"), {}, options),
              TDownloadResult::TimedOut);
    EXPECT_TRUE(Leftovers().isEmpty());
}

// HTTPS against a certificate made for this run only.
class HttpsDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so the still empty server
        // pointer is not used.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (openssl.isEmpty())
            GTEST_SKIP() << "openssl is not installed";
        QProcess make;
        make.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                             "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                             "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        // This is also false when the program could not be started; the exit code means something
        // only after it has finished.
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
        const auto certificates = QSslCertificate::fromPath(dir.filePath("cert.pem"));
        ASSERT_EQ(certificates.size(), 1);
        certificate = certificates.first();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate);
        // The algorithm must agree with the rsa:2048 requested above, as QSslKey does not detect
        // it.
        config.setPrivateKey(QSslKey(test::FileBytes(dir.filePath("key.pem")), QSsl::Rsa));
        auto sslServer = std::make_unique<QSslServer>();
        // The configuration is set before the server is handed over and starts to listen, so the
        // first connection already uses the certificate.
        sslServer->setSslConfiguration(config);
        server = std::make_unique<TestHttpServer>(std::move(sslServer));
        ASSERT_TRUE(server->Listen());
        server->Set("/downloads/Spiele/pegu.ini", {200, "[BRASK]\r\nVersion=2070\r\n", {}, 0, 0});
    }

    QTemporaryDir dir;
    QSslCertificate certificate;
    std::unique_ptr<TestHttpServer> server;
};

TEST_F(HttpsDownloadTest, AnUntrustedCertificateIsRefusedATrustedOneWorks) {
    const QUrl url(server->BaseUrl("https") + "/downloads/Spiele/pegu.ini");
    // The certificate is self-signed and in no system store, so the default options must refuse
    // it.
    EXPECT_EQ(DownloadToFile(url, dir.filePath("a"), {}, QuickOptions()), TDownloadResult::Failed);
    EXPECT_FALSE(QFile::exists(dir.filePath("a")));

    TDownloadOptions trusting = QuickOptions();
    // A self-signed certificate is its own issuer, so naming it as the only authority completes
    // the chain. Verification stays switched on.
    trusting.Ssl.setCaCertificates({certificate});
    EXPECT_EQ(DownloadToFile(url, dir.filePath("b"), {}, trusting), TDownloadResult::Ok);
    EXPECT_EQ(test::FileBytes(dir.filePath("b")), "[BRASK]\r\nVersion=2070\r\n");
}
