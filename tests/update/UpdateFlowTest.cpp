// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the update window, its callback and the update button's whole flow on 127.0.0.1.
#include "InternetUpdate.h"
#include "UpdateTestSupport.h"

#include "DialogSupport.h"
#include "MessageWindow.h"
#include "InfoBox.h"
#include "Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pegu;
using namespace pegu::test;

namespace {

// Checks the update from the version arithmetic up to the complete run behind the button. The
// first tests call the window and its callback directly; the flow tests let a local server answer
// for pegu.ini and Pegu.exe, run the button, and then compare the requests, messages, questions,
// started files and leftovers that the fixture collected. Server and client share one thread, so
// slots on ChunkSent can look at the window or press keys in the middle of a download. This
// content is 29 bytes repeated 2000 times, 58000 in all, which ServeInstaller sends in 15 chunks.
const QByteArray Installer = QByteArray("installer of version 2.0.7.0 ").repeated(2000);

} // namespace

// ---- Version window and the information file -----------------------------------------------

TEST(UpdateVersion, NewerOnlyInsideTheWindowOf999) {
    EXPECT_EQ(TUpdateWindow::VersionNumber("2.0.6.0"), 2060);
    EXPECT_EQ(TUpdateWindow::VersionNumber("beta"), 0);
    struct Case {
        qint64 remote;
        bool newer;
    };
    // Both edges are covered: from 2060 a remote number counts as newer when it is 1 to 998 ahead.
    // 3058 is 998 ahead and accepted, 3059 is 999 ahead and refused.
    for (const Case c : {Case{-1, false}, Case{2059, false}, Case{2060, false}, Case{2061, true},
                         Case{3058, true}, Case{3059, false}, Case{99999, false}})
        EXPECT_EQ(TUpdateWindow::IsInUpdateWindow(2060, c.remote), c.newer) << c.remote;
}

class InformationFileTest : public ::testing::Test {
protected:
    // Writes the content to the fixed path and lets the window judge it. IsNewerVersion deletes
    // the file it has read, whatever the verdict, so the next call starts with a fresh one.
    bool Check(const QByteArray& content) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const bool newer = form.IsNewerVersion(path);
        EXPECT_FALSE(QFile::exists(path)) << "the information file must always be deleted";
        return newer;
    }

    QTemporaryDir dir;
    // Built from dir, so dir has to stay declared before it: members are initialised in the order
    // of declaration.
    QString path = dir.filePath("$$$TEMP1Pegu.ini");
    TUpdateWindow form{nullptr, [] {
                                  TUpdateEnvironment env;
                                  env.VersionText = "2.0.6.0";
                                  return env;
                              }()};
};

TEST_F(InformationFileTest, ReadsVersionNewVersionAndChecksum) {
    const QString hex = Sha256Hex("x");
    // The answer is only half the result: the call also leaves the version text and the digest,
    // decoded from hex to raw bytes, in the form.
    EXPECT_TRUE(Check(Ini("Version=2070\r\nNewVersion=2.0.7.0\r\nSha256=" + hex + "\r\n")));
    EXPECT_EQ(form.NewVersionText, "2.0.7.0");
    EXPECT_EQ(form.ExpectedSha256.toHex(), hex.toLatin1());

    // The same form is used again, so this also shows that the text and digest of the file before
    // do not survive into the next reading.
    EXPECT_TRUE(Check(Ini("Version=3058\r\n")));
    EXPECT_EQ(form.NewVersionText, "2060") << "without NewVersion the running number is shown";
    EXPECT_TRUE(form.ExpectedSha256.isEmpty());

    // Refused in turn: the same version, one 999 ahead, a file without Version, a Version that is
    // no number, and the right key under the wrong section.
    EXPECT_FALSE(Check(Ini("Version=2060\r\nNewVersion=2.0.6.0\r\n")));
    EXPECT_FALSE(Check(Ini("Version=3059\r\n")));
    EXPECT_FALSE(Check(Ini("NewVersion=9.9.9.9\r\n")));
    EXPECT_FALSE(Check(Ini("Version=zwei\r\n")));
    EXPECT_FALSE(Check("[OTHER]\r\nVersion=2070\r\n"));
    // Calls the form directly, because Check would create the very file that has to be missing.
    EXPECT_FALSE(form.IsNewerVersion(dir.filePath("missing.ini")));
}

// ---- The callback ----------------------------------------------------------------------------

TEST(UpdateCallback, OnProgressFollowsTheStatusTable) {
    struct Case {
        quint32 status;
        bool cancel;
        qint32 result;
        bool abortText;
        int bar; // -1: unchanged
    };
    // Statuses 1, 2, 4 and 5 answer a cancel request with BindAbort, but 1 does so without a text.
    // Status 3 goes on even when cancelled. Only 4 and 5 move the bar: 4 sets it to 0, and 5 to
    // the share done, also when the same call aborts.
    const Case cases[] = {
        {1, false, BindOk, false, -1},   {1, true, BindAbort, false, -1},
        {2, false, BindOk, false, -1},   {2, true, BindAbort, true, -1},
        {4, false, BindOk, false, 0},    {4, true, BindAbort, true, 0},
        {5, false, BindOk, false, 33},   {5, true, BindAbort, true, 33},
        {3, true, BindOk, false, -1},    {6, false, BindOk, false, -1},
    };
    for (const Case& c : cases) {
        QProgressBar bar;
        bar.setRange(0, 100);
        // 77 is a value no status produces here, so a bar left alone can be told from one that was
        // set.
        bar.setValue(77);
        cDownloadStatusCallback callback;
        callback.ProgressControl = &bar;
        callback.CancelRequested = c.cancel;
        // 1 of 3 bytes gives the 33 percent expected for status 5.
        EXPECT_EQ(callback.OnProgress(1, 3, c.status, {}), c.result) << c.status << c.cancel;
        EXPECT_EQ(callback.AbortText, c.abortText ? "Abbruch durch Benutzer" : "") << c.status;
        EXPECT_EQ(bar.value(), c.bar < 0 ? 77 : c.bar) << c.status;
    }
}

// ---- The whole flow against the local server ---------------------------------------------

class UpdateFlowTest : public TUpdateFlowFixture {
protected:
    // The digest is passed apart from the content, so that a test can announce one that does not
    // belong to the installer served.
    void ServeInstaller(const QByteArray& content, const QString& hashOf) {
        server.Set("/downloads/Spiele/pegu.ini",
                   {200, Ini("Version=2070\r\nNewVersion=2.0.7.0\r\nSha256=" + hashOf + "\r\n"), {}, 0, 0});
        server.Set("/downloads/Spiele/Pegu.exe", {200, content, {}, 4096, 5});
    }

    // Presses the update button of a box that runs modally, as a player would.
    int ClickUpdateInModalBox() {
        InstallInternetUpdate(env);
        // The press has to be arranged before exec, which returns only once the box is closed.
        const auto press = test::WhenModal<TInfoBox>("the info box", [](TInfoBox* shown) { shown->UpdateButton->click(); });
        const int result = box.exec();
        // The handler is static and would otherwise stay set for later tests in this process.
        TInfoBox::UpdateHandler = nullptr;
        return result;
    }
};

TEST_F(UpdateFlowTest, YesStartsTheVerifiedInstallerAndEndsTheProgram) {
    ServeInstaller(Installer, Sha256Hex(Installer));
    // The box ends with IDCANCEL even after a successful update; success shows in opened and
    // terminated instead.
    EXPECT_EQ(ClickUpdateInModalBox(), IDCANCEL);

    EXPECT_EQ(server.Requests, (QStringList{"/downloads/Spiele/pegu.ini", "/downloads/Spiele/Pegu.exe"}));
    EXPECT_EQ(questions, QStringList{"Download Version 2.0.7.0 erfolgreich ausgeführt.\r\nInstallation starten?"});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(openedContent, Installer);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("$$$TEMP"));
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().endsWith("Pegu.exe"));
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(RunningUpdateWindow(), nullptr);
    // Only the started installer is left: the information file is gone.
    EXPECT_EQ(Leftovers().size(), 1);
}

TEST_F(UpdateFlowTest, NoDeletesTheInstallerAndKeepsTheProgram) {
    ServeInstaller(Installer, Sha256Hex(Installer));
    answer = false;
    // Calls the button's handler directly, without a modal box around it.
    UpdateButtonClick(box, env);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(box.result(), IDCANCEL);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateFlowTest, ARefusedStartKeepsTheProgramRunning) {
    ServeInstaller(Installer, Sha256Hex(Installer));
    shellAccepts = false;
    UpdateButtonClick(box, env);
    // The start was tried once, but since it was refused the program must not end: termination
    // depends on the result of Open, not on the attempt.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(box.result(), IDCANCEL);
}

TEST_F(UpdateFlowTest, NothingUnverifiedIsEverOffered) {
    // Wrong digest: downloaded, found different, deleted.
    ServeInstaller(Installer, Sha256Hex("something else"));
    UpdateButtonClick(box, env);
    EXPECT_EQ(messages, QStringList{ChecksumMismatchText()});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Leftovers().isEmpty());

    // No digest at all: the installer is not even fetched.
    messages.clear();
    server.Requests.clear();
    // 12ab decodes to two bytes where SHA-256 needs 32, so a digest that is too short is treated
    // like a missing one.
    server.Set("/downloads/Spiele/pegu.ini", {200, Ini("Version=2070\r\nSha256=12ab\r\n"), {}, 0, 0});
    UpdateButtonClick(box, env);
    EXPECT_EQ(messages, QStringList{MissingChecksumText()});
    EXPECT_EQ(server.Requests, QStringList{"/downloads/Spiele/pegu.ini"});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateFlowTest, AFileChangedWhileTheQuestionIsOpenIsNotStarted) {
    ServeInstaller(Installer, Sha256Hex(Installer));
    // Replaces the fixture's question and appends to the downloaded file before saying yes. The
    // download had already passed its check by then, so the test holds only if the digest is
    // compared again after the answer.
    env.Ask = [this](const QString&) {
        const QStringList files = Leftovers();
        EXPECT_EQ(files.size(), 1);
        QFile file(QDir(temp.path()).filePath(files.value(0)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("tampered");
        return true;
    };
    UpdateButtonClick(box, env);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(messages, QStringList{ChecksumMismatchText()});
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateFlowTest, EveryFailureGivesItsMessage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
        QStringList requests;
    };
    const QString ini = "/downloads/Spiele/pegu.ini";
    const QString exe = "/downloads/Spiele/Pegu.exe";
    // The requests show how far each run got: none when it stops before the network, the
    // information file alone when there is nothing newer, and both when the installer itself
    // fails. A path without a route is answered with 404, so the missing cases need no route of
    // their own.
    const Case cases[] = {
        {"empty category", [this] { env.UpdateCategory = "  "; }, "Ungültige Kategorie.", {}},
        {"no connection", [this] { env.IsConnected = [] { return false; }; },
         "Es kann zur Zeit keine Verbindung\r\nzum Internet hergestellt werden.\r\n"
         "Prüfen sie die Ursachen\r\nund versuchen Sie es erneut!",
         {}},
        {"information missing", [] {},
         "Es steht keine Information über eine aktuellere\r\nVersion als diese (2.0.6.0) zur Verfügung.",
         {ini}},
        {"same version", [this, ini] { server.Set(ini, {200, Ini("Version=2060\r\n"), {}, 0, 0}); },
         "Es steht keine aktuellere Version als diese (2.0.6.0) zur Verfügung.", {ini}},
        {"beyond the window", [this, ini] { server.Set(ini, {200, Ini("Version=3059\r\n"), {}, 0, 0}); },
         "Es steht keine aktuellere Version als diese (2.0.6.0) zur Verfügung.", {ini}},
        {"installer missing",
         [this, ini] {
             // The digest has to be well formed, or the run would end at the checksum message
             // before asking for the installer.
             server.Set(ini, {200, Ini("Version=2070\r\nSha256=" + Sha256Hex(Installer)), {}, 0, 0});
         },
         DownloadFailedText(), {ini, exe}},
        {"plain HTTP to another machine", [this] { env.BaseAddress = "http://pegu.example.org"; },
         InvalidServerAddressText(), {}},
    };
    for (const Case& c : cases) {
        // Has to come before arrange, since the cases change env and the routes and must not
        // inherit from each other.
        Reset();
        c.arrange();
        UpdateButtonClick(box, env);
        EXPECT_EQ(messages, QStringList{c.message}) << c.name;
        EXPECT_EQ(server.Requests, c.requests) << c.name;
        EXPECT_TRUE(questions.isEmpty()) << c.name;
        EXPECT_EQ(box.result(), IDCANCEL) << c.name;
        EXPECT_TRUE(Leftovers().isEmpty()) << c.name;
    }
}

TEST_F(UpdateFlowTest, NoServerAtAllMeansNoInformation) {
    QTcpServer closed;
    // Port 0 lets the system pick a free port; closing the server afterwards leaves an address
    // where nobody listens.
    ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
    env.BaseAddress = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    UpdateButtonClick(box, env);
    EXPECT_EQ(messages, QStringList{NoInformationText("2.0.6.0")});
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateFlowTest, EscapeCancelsTheDownloadAndAnotherKeyTakesItBack) {
    const QByteArray big = QByteArray(256 * 1024, 'b');
    ServeInstaller(big, Sha256Hex(big));
    // Replaces the route just set by a slower one: 64 chunks of 4096 bytes, 10 ms apart.
    server.Set("/downloads/Spiele/Pegu.exe", {200, big, {}, 4096, 10});

    // Escape followed by another key before the next report: nothing is cancelled.
    int progressSeen = -1;
    auto changeMind = QObject::connect(&server, &TestHttpServer::ChunkSent, &server, [&](int n) {
        TUpdateWindow* form = RunningUpdateWindow();
        // Both keys arrive within one slot call, so no progress report can fall between them and
        // see the cancel request.
        if (n == 3 && form) {
            PressKey(form, Qt::Key_Escape);
            PressKey(form, Qt::Key_A);
        }
        // Chunk 32 of 64 is half the file, where the bar must stand somewhere strictly between
        // empty and full.
        if (n == 32 && form && form->ProgressBar)
            progressSeen = form->ProgressBar->value();
    });
    answer = false;
    UpdateButtonClick(box, env);
    QObject::disconnect(changeMind);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_GT(progressSeen, 0);
    EXPECT_LT(progressSeen, 100);

    // Escape alone cancels at the next report.
    questions.clear();
    // Chunk numbers start again at 1 with each request, so the third chunk of this second download
    // triggers the key.
    QObject::connect(&server, &TestHttpServer::ChunkSent, &server, [&](int n) {
        if (TUpdateWindow* form = RunningUpdateWindow(); n == 3 && form)
            PressKey(form, Qt::Key_Escape);
    });
    UpdateButtonClick(box, env);
    EXPECT_EQ(messages, QStringList{"Abbruch durch Benutzer"});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(UpdateFlowTest, TheWindowShowsWhatHappens) {
    ServeInstaller(Installer, Sha256Hex(Installer));
    // The information file comes slowly too, so the window can be looked at meanwhile.
    server.Set("/downloads/Spiele/pegu.ini",
               {200, Ini("Version=2070\r\nNewVersion=2.0.7.0\r\nSha256=" + Sha256Hex(Installer)), {}, 16, 5});
    QStringList checkingLabels, downloadLabels;
    bool barWhileChecking = false;
    bool barWhileDownloading = false;
    QObject::connect(&server, &TestHttpServer::ChunkSent, &server, [&](int) {
        TUpdateWindow* form = RunningUpdateWindow();
        if (!form)
            return;
        EXPECT_EQ(form->size(), QSize(295, 155));
        EXPECT_EQ(form->windowTitle(), "Internetupdate");
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        // The path is recorded before its answer starts, so one request means the information file
        // is still coming and a second means the installer is.
        if (server.Requests.size() == 1) {
            checkingLabels << form->UpdateLabel->text();
            barWhileChecking = barWhileChecking || form->ProgressBar;
        } else {
            downloadLabels << form->UpdateLabel->text();
            // One sighting of the visible bar at its exact place is enough; it need not be there
            // at the first chunk.
            barWhileDownloading = barWhileDownloading
                                  || (form->ProgressBar && form->ProgressBar->isVisible()
                                      && form->ProgressBar->geometry() == QRect(5, 68, 280, 20));
        }
    });
    answer = false;
    UpdateButtonClick(box, env);
    ASSERT_FALSE(checkingLabels.isEmpty());
    ASSERT_FALSE(downloadLabels.isEmpty());
    EXPECT_EQ(checkingLabels.first(), "Bitte warten!\nPrüfe auf neue Version ...");
    EXPECT_EQ(downloadLabels.first(), "Neuere Version 2.0.7.0 gefunden.\nDownload wird gestartet...");
    EXPECT_FALSE(barWhileChecking);
    EXPECT_TRUE(barWhileDownloading);
}

TEST_F(UpdateFlowTest, TheProgramsOwnNamesAndTheRealMessageWindow) {
    // Everything from the program itself: its name, version, temporary folder, and the
    // server named in the environment, as a mirror would be.
    const QByteArray savedUrl = qgetenv(UpdateServerVariable);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv(UpdateServerVariable, server.BaseUrl().toUtf8());
    qputenv("TMPDIR", temp.path().toUtf8());
    const QString name = GetProgramName();
    // Serves the program's own version with the dots removed, so the remote number equals the
    // running one and the flow ends with the notice that nothing newer exists.
    server.Set("/downloads/Spiele/" + name.toLower() + ".ini",
               {200, Ini("Version=" + QString(GetVersionText()).remove('.') + "\r\n"), {}, 0, 0});

    TUpdateEnvironment own;
    own.Download.StallTimeoutMs = 10000;
    QString shown;
    // The notice is a real modal message window, closed as soon as it appears.
    const auto closer = test::WhenModal<TMessageWindow>("the notice", [&](TMessageWindow* message) {
        shown = message->TextLabel->text();
        message->done(IDOK);
    });
    InstallInternetUpdate(own);
    const auto press = test::WhenModal<TInfoBox>("the info box", [](TInfoBox* shown) { shown->UpdateButton->click(); });
    EXPECT_EQ(box.exec(), IDCANCEL);
    TInfoBox::UpdateHandler = nullptr;

    qputenv(UpdateServerVariable, savedUrl);
    // qputenv with a null array leaves an empty variable behind, so one that was not set before
    // has to be removed again.
    if (savedUrl.isNull())
        qunsetenv(UpdateServerVariable);
    qputenv("TMPDIR", savedTmp);
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");

    EXPECT_EQ(server.Requests, QStringList{"/downloads/Spiele/" + name.toLower() + ".ini"});
    EXPECT_TRUE(shown.contains("Es steht keine aktuellere Version als diese (" + GetVersionText() + ")"))
        << shown.toStdString();
    EXPECT_TRUE(Leftovers().isEmpty());
}
