// SPDX-License-Identifier: GPL-3.0-or-later
// The internet update: its progress window, the download callback and the update button's flow.
#pragma once

#include "UpdateServices.h"

#include <QByteArray>
#include <QCursor>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace pegu {

class TInfoBox;
class TShader;

// Texts of the update.
// In German, the source text; UpdateQuestion gives it translated.
inline constexpr char UpdateQuestionText[] =
    QT_TRANSLATE_NOOP("pegu::TUpdateWindow", "Download Version %s erfolgreich ausgeführt.%sInstallation starten?");
QString InvalidCategoryText();
QString NoConnectionText();
QString NoInformationText(const QString& versionText);
QString NoNewerVersionText(const QString& versionText);
QString AbortByUserText();
QString CheckingText();
QString NewerVersionFoundText(const QString& newVersionText);
QString UpdateQuestion(const QString& newVersionText);
// Texts of the checks that keep unverified code from being offered.
QString InvalidServerAddressText();
QString MissingChecksumText();
QString ChecksumMismatchText();
// Texts of the bounds on both downloads.
QString InformationTimeoutText();
QString InformationTooLargeText();
QString DownloadTimeoutText();
QString InstallerTooLargeText();
QString NoSpaceText();
QString WriteFailedText();
QString DownloadFailedText();

// Longest "NewVersion" text shown; the rest is cut off.
inline constexpr int MaxNewVersionLength = 40;

// What the update works with; every empty or unset member takes the program's own value.
struct TUpdateEnvironment {
    QString UpdateCategory = QStringLiteral("Spiele");
    QString BaseAddress;        // UpdateBaseAddress()
    QString VersionText;        // GetVersionText()
    QString ProgramName;        // GetProgramName()
    QString ExecutableFileName; // the running executable's file name with its extension
    QString TempDirectory;      // GetTempDirectory()
    TDownloadOptions Download;
    std::function<bool()> IsConnected;               // IsInternetConnected
    std::function<bool(const QString&)> Ask;         // AskQuestion
    std::function<void(const QString&)> Inform;      // ShowInfoMessage
    std::function<bool(const QString&)> Open;        // ShellOpen
    std::function<void()> Terminate;                 // closes the main window
    std::function<qint64(const QString&)> FreeSpace; // bytes free in a folder, -1 unknown
    // Bounds of the two downloads.
    int InformationDeadlineMs = 20000;
    qint64 InformationMaxBytes = 64 * 1024;
    qint64 InstallerMaxBytes = qint64(256) << 20;
};
// The environment with every unset member filled in.
TUpdateEnvironment Completed(TUpdateEnvironment environment);

// Follows one download: moves the bar and answers whether to go on.
class cDownloadStatusCallback {
public:
    bool CancelRequested = false;
    QString AbortText;
    QProgressBar* ProgressControl = nullptr;

    qint32 OnProgress(quint32 progress, quint32 progressMax, quint32 statusCode,
                      const QString& statusText);
};

// The small borderless window that shows what the update is doing.
class TUpdateWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 295;
    static constexpr int ClientHeight = 155;

    explicit TUpdateWindow(QWidget* parent = nullptr, TUpdateEnvironment environment = {});
    ~TUpdateWindow() override;

    // Checks and downloads; afterwards Downloaded, DownloadedFile, StatusText and
    // NewVersionText hold the outcome.
    void RunUpdate();
    // The path of the downloaded, verified installer, or empty.
    QString CheckAndDownload();
    // Reads the information file (and deletes it); true when it offers a newer version.
    bool IsNewerVersion(const QString& iniFile);

    // The two addresses and temporary names of one check.
    QUrl InformationUrl() const;
    QUrl InstallerUrl() const;
    QString InformationFileName(quint32 tick) const;
    QString InstallerFileName(quint32 tick) const;

    // The running version as a number: the version text without its points, 0 when not one.
    static qint64 VersionNumber(const QString& versionText);
    // current < remote < current + 999.
    static bool IsInUpdateWindow(qint64 current, qint64 remote);

    const TUpdateEnvironment& Environment() const { return env_; }
    cDownloadStatusCallback* Callback() const { return callback_.get(); }

    Qt::CursorShape SavedCursor = Qt::ArrowCursor;
    QString StatusText;
    QString DownloadedFile;
    bool Downloaded = false;
    QString NewVersionText;
    // The digest the information file gives for the installer; empty when none is valid.
    QByteArray ExpectedSha256;

    TShader* UpdatePanel = nullptr;
    QLabel* UpdateLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormKeyDown(int key);
    void SetLabel(const QString& text);

    TUpdateEnvironment env_;
    std::unique_ptr<cDownloadStatusCallback> callback_;
    bool closeRequested_ = false;
    bool dragging_ = false;
    QPoint grabOffset_;
};

// The update button of the info box: hides the box, checks and downloads, asks, and starts
// the installer only when its checksum matches; the box then ends as its system close ends it.
void UpdateButtonClick(TInfoBox& box, const TUpdateEnvironment& environment = {});

// Makes the info box's update button run UpdateButtonClick with this category (or environment).
void InstallInternetUpdate(const QString& updateCategory = QStringLiteral("Spiele"));
void InstallInternetUpdate(const TUpdateEnvironment& environment);

} // namespace pegu
