// SPDX-License-Identifier: GPL-3.0-or-later
// The internet update: its progress window, the download callback and the update button's flow.
#include "InternetUpdate.h"

#include "DialogSupport.h"
#include "MessageWindow.h"
#include "InfoBox.h"
#include "Services.h"
#include "Shader.h"
#include "TextFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QWindow>

#include <initializer_list>

namespace pegu {

namespace {

// Looks for a newer version of the program on a server, downloads it and offers to start it.
// UpdateButtonClick shows a TUpdateWindow and calls RunUpdate, which goes through
// CheckAndDownload: fetch a small ini file, compare versions, then fetch the installer and check
// it against the SHA-256 from that ini file. Everything runs on one thread; progress reports pump
// the event loop, so a key press or a close can set CancelRequested on callback_, which the next
// report turns into an abort. An empty StatusText means that nothing has stopped the run so far.
// TUpdateEnvironment supplies the addresses, limits and system calls, with defaults from
// Completed.
constexpr QColor UpdateLightColor{209, 225, 250};
constexpr QColor UpdateDarkColor{51, 95, 168};
constexpr QColor UpdateBorderColor{20, 40, 84};
constexpr qreal UpdateAlpha = 240.0 / 255.0;
// Width of the range of version numbers accepted as newer, with both ends left out; see
// IsInUpdateWindow.
constexpr qint64 UpdateWindowSize = 999;

// Fills each %s of format with the next argument, in one pass, so that an argument that
// itself holds "%s" is shown as it is.
QString FormatS(const QString& pattern, std::initializer_list<QString> args) {
    // With the pattern "Version %s gefunden.%s" and the arguments "1.2" and a line break, the
    // first %s becomes 1.2 and the second the break. Inserted text is not scanned again. A %s left
    // over when the arguments run out stays as written, and surplus arguments are ignored.
    QString result;
    auto next = args.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's'
            && next != args.end()) {
            result += *next++;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

const QString CrLf = QStringLiteral("\r\n");

// The gradient panel with the single border line around it.
class TBorderedShader : public TShader {
public:
    using TShader::TShader;

protected:
    // The base class paints first, since its gradient would otherwise cover the border. The
    // rectangle is one pixel smaller each way because drawRect with a thin pen reaches one pixel
    // beyond the given width and height, which would put the right and bottom lines outside the
    // widget.
    void paintEvent(QPaintEvent* event) override {
        TShader::paintEvent(event);
        QPainter painter(this);
        painter.setPen(UpdateBorderColor);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// ---- Texts ----------------------------------------------------------------------------------

QString InvalidCategoryText() { return TUpdateWindow::tr("Ungültige Kategorie."); }

QString NoConnectionText() {
    return TUpdateWindow::tr("Es kann zur Zeit keine Verbindung\r\nzum Internet hergestellt werden.\r\n"
                          "Prüfen sie die Ursachen\r\nund versuchen Sie es erneut!");
}

QString NoInformationText(const QString& versionText) {
    // The arguments go in by position: here the line break comes first and the version second,
    // while NewerVersionFoundText has them the other way round. A translation has to keep the
    // order of its %s marks.
    return FormatS(TUpdateWindow::tr("Es steht keine Information über eine aktuellere%sVersion als diese (%s) zur "
                   "Verfügung."),
                   {CrLf, versionText});
}

QString NoNewerVersionText(const QString& versionText) {
    return FormatS(TUpdateWindow::tr("Es steht keine aktuellere Version als diese (%s) zur Verfügung."), {versionText});
}

QString AbortByUserText() { return TUpdateWindow::tr("Abbruch durch Benutzer"); }

QString CheckingText() { return TUpdateWindow::tr("Bitte warten!\r\nPrüfe auf neue Version ..."); }

QString NewerVersionFoundText(const QString& newVersionText) {
    return FormatS(TUpdateWindow::tr("Neuere Version %s gefunden.%sDownload wird gestartet..."), {newVersionText, CrLf});
}

QString UpdateQuestion(const QString& newVersionText) {
    return FormatS(TUpdateWindow::tr(UpdateQuestionText), {newVersionText, CrLf});
}

QString InvalidServerAddressText() {
    return TUpdateWindow::tr("Die Adresse des Update-Servers ist ungültig\r\n"
                          "oder nicht sicher (erlaubt ist nur HTTPS).");
}

QString MissingChecksumText() {
    return TUpdateWindow::tr("Die Versionsinformation enthält keine gültige Prüfsumme.\r\n"
                          "Das Update wird nicht geladen.");
}

QString ChecksumMismatchText() {
    return TUpdateWindow::tr("Die geladene Datei stimmt nicht mit ihrer Prüfsumme überein\r\n"
                          "und wurde gelöscht. Bitte versuchen Sie es später erneut.");
}

QString InformationTimeoutText() {
    return TUpdateWindow::tr("Der Update-Server antwortet nicht rechtzeitig.\r\n"
                          "Bitte versuchen Sie es später erneut.");
}

QString InformationTooLargeText() {
    return TUpdateWindow::tr("Die Versionsinformation des Servers ist zu groß\r\n"
                          "und wurde nicht gelesen.");
}

QString DownloadTimeoutText() {
    return TUpdateWindow::tr("Der Download wurde wegen Zeitüberschreitung abgebrochen.\r\n"
                          "Bitte versuchen Sie es später erneut.");
}

QString InstallerTooLargeText() {
    return TUpdateWindow::tr("Die angebotene Datei ist größer als 256 MB\r\n"
                          "und wurde nicht geladen.");
}

QString NoSpaceText() {
    return TUpdateWindow::tr("Im temporären Ordner ist nicht genug Platz\r\n"
                          "für die neue Version. Der Download wurde abgebrochen.");
}

QString WriteFailedText() {
    return TUpdateWindow::tr("Die neue Version konnte im temporären Ordner\r\n"
                          "nicht gespeichert werden. Der Download wurde abgebrochen.");
}

QString DownloadFailedText() {
    return TUpdateWindow::tr("Der Download der neuen Version ist fehlgeschlagen.\r\n"
                          "Bitte versuchen Sie es später erneut.");
}

// ---- Environment ----------------------------------------------------------------------------

TUpdateEnvironment Completed(TUpdateEnvironment env) {
    // Only fields left empty are filled, so a caller can replace single parts and keep the rest.
    // For the same reason a second pass over a completed environment changes nothing, which
    // matters because both UpdateButtonClick and the window's constructor call this.
    if (env.BaseAddress.isEmpty())
        env.BaseAddress = UpdateBaseAddress();
    if (env.VersionText.isEmpty())
        env.VersionText = GetVersionText();
    if (env.ProgramName.isEmpty())
        env.ProgramName = GetProgramName();
    if (env.ExecutableFileName.isEmpty())
        env.ExecutableFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (env.TempDirectory.isEmpty())
        env.TempDirectory = GetTempDirectory();
    if (!env.IsConnected) {
        // A server on this machine needs no internet.
        const bool local = IsLoopbackHost(QUrl(env.BaseAddress).host());
        env.IsConnected = [local] { return local || IsInternetConnected(); };
    }
    if (!env.Ask)
        env.Ask = [](const QString& text) { return AskQuestion(text); };
    if (!env.Inform)
        env.Inform = [](const QString& text) { ShowInfoMessage(text); };
    if (!env.Open)
        env.Open = [](const QString& file) { return ShellOpen(file); };
    if (!env.FreeSpace)
        env.FreeSpace = [](const QString& folder) { return FreeSpace(folder); };
    if (!env.Terminate) {
        env.Terminate = [] {
            // As from the main window's own close command, which saves the players.
            if (QWidget* main = FindMainWindow())
                QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
            else
                QCoreApplication::quit();
        };
    }
    return env;
}

// ---- Download callback ----------------------------------------------------------------------

qint32 cDownloadStatusCallback::OnProgress(quint32 progress, quint32 progressMax,
                                           quint32 statusCode, const QString& /*statusText*/) {
    // Called for each report of the installer download. A cancel is answered in the finding,
    // connecting and data states; with other codes the download goes on and the request waits for
    // a later report.
    switch (statusCode) {
    case BindStatusFindingResource:
        // Cancelled while the server is still being looked for: no text for the user.
        if (CancelRequested)
            return BindAbort;
        break;
    case BindStatusBeginDownloadData:
    case BindStatusDownloadingData:
        if (ProgressControl) {
            // The bar runs from 0 to 100, so 512 of 2048 bytes are shown as 25. The begin report
            // always sets 0, whatever numbers come with it.
            ProgressControl->setValue(statusCode == BindStatusBeginDownloadData
                                          ? 0
                                          : MulDiv(qint32(progress), 100, qint32(progressMax)));
        }
        // Data reports must also honour a cancel, so they share the test with the connecting
        // state.
        [[fallthrough]];
    case BindStatusConnecting:
        if (CancelRequested) {
            AbortText = AbortByUserText();
            return BindAbort;
        }
        break;
    default:
        break;
    }
    // Delivers waiting key presses, close requests and repaints while the download holds the
    // thread. Without it the window would freeze and CancelRequested could not be set by the user.
    // A cancel that arrives here takes effect at the next report.
    QCoreApplication::processEvents();
    return BindOk;
}

// ---- Update window --------------------------------------------------------------------------

TUpdateWindow::TUpdateWindow(QWidget* parent, TUpdateEnvironment environment)
    : QDialog(parent), env_(Completed(std::move(environment))) {
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Internetupdate"));
    setFixedSize(ClientWidth, ClientHeight);
    setFocusPolicy(Qt::StrongFocus);
    // The palette fills the window itself with the dark colour, which shows wherever the panel has
    // not been painted yet.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, UpdateDarkColor);
    setPalette(pal);

    UpdatePanel = new TBorderedShader(this);
    UpdatePanel->setObjectName(QStringLiteral("UpdatePanel"));
    UpdatePanel->setGeometry(0, 0, ClientWidth, ClientHeight);
    UpdatePanel->setFromColor(UpdateLightColor);
    UpdatePanel->setToColor(UpdateDarkColor);
    UpdatePanel->setSteps(100);
    UpdatePanel->setDirection(true);
    // The panel covers the whole window and gets the mouse events first, so dragging is handled in
    // eventFilter.
    UpdatePanel->installEventFilter(this);

    UpdateLabel = new QLabel(tr("Internetupdate"), UpdatePanel);
    UpdateLabel->setObjectName(QStringLiteral("UpdateLabel"));
    UpdateLabel->setGeometry(5, 35, 281, 57);
    UpdateLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    UpdateLabel->setWordWrap(true);
    UpdateLabel->setTextFormat(Qt::PlainText);
    UpdateLabel->setFont(BoldTextFont());
    // Presses on the label fall through to the panel, so the window can be dragged by its text
    // too.
    UpdateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    FormCreate();
}

TUpdateWindow::~TUpdateWindow() {
    // Override cursors form a stack shared by the application. If the window goes away in the
    // middle of a drag, its entry must be taken off here or the move cursor would stay.
    if (dragging_)
        QApplication::restoreOverrideCursor();
}

void TUpdateWindow::FormCreate() {
    // Puts the result fields into their starting state; called at the end of the constructor, once
    // the size that centring depends on is fixed.
    setWindowOpacity(UpdateAlpha);
    StatusText.clear();
    DownloadedFile.clear();
    Downloaded = false;
    NewVersionText.clear();
    ExpectedSha256.clear();
    CentreWindow(this);
}

void TUpdateWindow::FormActivate() {
    SavedCursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                 : Qt::ArrowCursor;
    QPalette pal = UpdateLabel->palette();
    pal.setColor(QPalette::WindowText, UpdateDarkColor);
    UpdateLabel->setPalette(pal);
    update();
}

void TUpdateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TUpdateWindow::SetLabel(const QString& text) {
    // Each line keeps to one line of the label: a long version text from the server narrows
    // its line, or is cut short, rather than running past the window's edges.
    SetFittedText(UpdateLabel, text);
    // Paints at once instead of waiting for the event loop, since a blocking download may follow
    // directly.
    UpdateLabel->repaint();
}

// Does not pass the key on to QDialog, whose own handling of Escape would close the dialog instead
// of asking the running download to stop.
void TUpdateWindow::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

void TUpdateWindow::FormKeyDown(int key) {
    // Escape asks to cancel at the next progress report; any other key takes that back,
    // but never a close of the window.
    if (callback_)
        callback_->CancelRequested = key == Qt::Key_Escape || closeRequested_;
}

void TUpdateWindow::closeEvent(QCloseEvent* event) {
    // Closing the window while a check or download runs cancels it; the flow closes the
    // window itself once the run has ended and cleaned up.
    if (callback_) {
        // callback_ exists exactly while CheckAndDownload is running, so it serves as the sign of
        // a run. closeRequested_ is kept apart from CancelRequested so that a later key press
        // cannot take the close back.
        closeRequested_ = true;
        callback_->CancelRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TUpdateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != UpdatePanel)
        return QDialog::eventFilter(watched, event);
    // The borderless window is dragged by its panel, with either button.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton && me->button() != Qt::RightButton)
            return false;
        const bool left = me->button() == Qt::LeftButton;
        // The window system is asked first to do the move. If it agrees, it carries out the whole
        // drag, and no cursor or drag state is set here.
        if (QWindow* handle = windowHandle(); handle && handle->startSystemMove())
            return true;
        // Pushed only when a drag begins, so that the single restore on release balances it; a
        // second press during the drag must not add another cursor.
        if (left && !dragging_)
            QApplication::setOverrideCursor(Qt::SizeAllCursor);
        dragging_ = left || dragging_;
        // Distance from the window's corner to the pointer. With the window at 100,100 and a press
        // at 130,120 it is 30,20; moving the pointer to 180,150 then puts the window at 150,130.
        grabOffset_ = me->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_)
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
        return dragging_;
    case QEvent::MouseButtonRelease:
        if (!dragging_)
            return false;
        dragging_ = false;
        QApplication::restoreOverrideCursor();
        return true;
    default:
        return false;
    }
}

QUrl TUpdateWindow::InformationUrl() const {
    // The ini file is named after the program in lower case, so a ProgramName of "Pegu" asks for
    // "pegu.ini" in the category's folder.
    return BuildUpdateUrl(env_.BaseAddress, env_.UpdateCategory.trimmed(),
                          env_.ProgramName.toLower() + QStringLiteral(".ini"));
}

QUrl TUpdateWindow::InstallerUrl() const {
    // The installer is looked for under ExecutableFileName, which by default is the file name of
    // the running program.
    return BuildUpdateUrl(env_.BaseAddress, env_.UpdateCategory.trimmed(), env_.ExecutableFileName);
}

QString TUpdateWindow::InformationFileName(quint32 tick) const {
    // The tick count makes a clash with a file from an earlier run unlikely. The program name and
    // ending follow it, so the file keeps its type.
    return QStringLiteral("$$$TEMP") + QString::number(tick) + env_.ProgramName
           + QStringLiteral(".ini");
}

QString TUpdateWindow::InstallerFileName(quint32 tick) const {
    return QStringLiteral("$$$TEMP") + QString::number(tick) + env_.ExecutableFileName;
}

qint64 TUpdateWindow::VersionNumber(const QString& versionText) {
    // Dots are dropped and the rest is read as one number, so "1.2.3" becomes 123. Text that is
    // not a number gives 0.
    bool ok = false;
    const qint64 number = QString(versionText).remove(u'.').toLongLong(&ok);
    return ok ? number : 0;
}

bool TUpdateWindow::IsInUpdateWindow(qint64 current, qint64 remote) {
    // Strictly greater than the current number and less than 999 above it. From 123 the accepted
    // values are 124 to 1121; an equal or lower number, or one further away, does not count as an
    // update.
    return current < remote && remote < current + UpdateWindowSize;
}

bool TUpdateWindow::IsNewerVersion(const QString& iniFile) {
    // Stands in for the new version's text when the ini file has no NewVersion entry; it is the
    // current version without its dots.
    const QString currentText = QString(env_.VersionText).remove(u'.');
    // Cleared before any early return, so a digest from an earlier check can never be matched with
    // a new download.
    ExpectedSha256.clear();
    if (!QFileInfo::exists(iniFile))
        return false;

    QByteArray content;
    {
        QFile file(iniFile);
        // One byte more than the bound is asked for, which is enough to recognise a file that is
        // too large. If it cannot be opened, content stays empty and the lookups below find no
        // values.
        if (file.open(QIODevice::ReadOnly))
            content = file.read(env_.InformationMaxBytes + 1);
    }
    // Removed once the inner block has closed it, as some systems refuse to delete an open file.
    // From here on only content is used.
    QFile::remove(iniFile);
    // A file beyond the bound is not read at all, rather than cut somewhere.
    if (content.size() > env_.InformationMaxBytes)
        content.clear();

    const QString section = QStringLiteral("BRASK");
    bool ok = false;
    qint64 remote = IniValue(content, section, QStringLiteral("Version")).value_or(QString()).toLongLong(&ok);
    // A missing or unreadable Version becomes -1, which is below any version number from 0 up and
    // so fails the range test.
    if (!ok)
        remote = -1;
    NewVersionText = IniValue(content, section, QStringLiteral("NewVersion")).value_or(currentText);
    if (NewVersionText.size() > MaxNewVersionLength) {
        // Cut so that no half of a surrogate pair is left at the end.
        qsizetype length = MaxNewVersionLength;
        // A high surrogate in the last place kept has its partner behind the cut, so the text is
        // made one unit shorter.
        if (NewVersionText.at(length - 1).isHighSurrogate())
            --length;
        NewVersionText.truncate(length);
    }
    const auto digest = ParseSha256(IniValue(content, section, QStringLiteral("Sha256")).value_or(QString()));
    // A missing or malformed digest leaves ExpectedSha256 empty. That does not change the answer
    // of this method; CheckAndDownload tests it separately and then stops before the download.
    if (digest)
        ExpectedSha256 = *digest;
    return IsInUpdateWindow(VersionNumber(env_.VersionText), remote);
}

// Returns the path of an installer whose checksum matched, or an empty string with the reason in
// StatusText. The first checks need no network and come before callback_ is created, so they can
// return without cleaning up.
QString TUpdateWindow::CheckAndDownload() {
    StatusText.clear();
    // The category becomes part of the address, so it must be usable as a plain file name. It is
    // trimmed here just as in the URL methods, so that the text tested is the text used.
    if (env_.UpdateCategory.trimmed().isEmpty() || !IsSafeFileName(env_.UpdateCategory.trimmed())) {
        StatusText = InvalidCategoryText();
        return QString();
    }
    const QUrl informationUrl = InformationUrl();
    const QUrl installerUrl = InstallerUrl();
    // Both addresses are tested before anything is fetched, so a bad installer address is reported
    // at once and not after the version check.
    if (!informationUrl.isValid() || !installerUrl.isValid()) {
        StatusText = InvalidServerAddressText();
        return QString();
    }
    if (!env_.IsConnected()) {
        StatusText = NoConnectionText();
        return QString();
    }

    QCoreApplication::processEvents();
    // From here until Cleanup runs, keys and the close button act as cancel requests instead of
    // closing the window.
    callback_ = std::make_unique<cDownloadStatusCallback>();
    QString result;
    Downloaded = false;
    StatusText.clear();
    const QString informationPath = TempFilePath(env_.TempDirectory, InformationFileName(TickCount()));
    const QString installerPath = TempFilePath(env_.TempDirectory, InstallerFileName(TickCount()));

    // Ends the run on every way out of the method, an exception included. Resetting callback_ is
    // what lets the window close again. Deleting the bar is harmless when none was created, and
    // clearing the pointer keeps a later use from reaching a dead widget.
    struct Cleanup {
        TUpdateWindow* form;
        ~Cleanup() {
            delete form->ProgressBar;
            form->ProgressBar = nullptr;
            form->callback_.reset();
        }
    } cleanup{this};

    cDownloadStatusCallback* callback = callback_.get();
    SetLabel(CheckingText());
    QCoreApplication::processEvents();
    // A copy, so that the short deadline and small size bound of the version check do not carry
    // over to the installer, which starts again from env_.Download.
    TDownloadOptions informationOptions = env_.Download;
    informationOptions.TotalTimeoutMs = env_.InformationDeadlineMs;
    informationOptions.MaxBytes = env_.InformationMaxBytes;
    // Escape and the window's close are asked for at every report of the check too.
    const TDownloadResult information = DownloadToFile(
        informationUrl, informationPath,
        [callback](quint32, quint32, quint32, const QString&) {
            // Needs no text of its own, because an abort comes back as TDownloadResult::Aborted
            // and gets its message below.
            return callback->CancelRequested ? BindAbort : BindOk;
        },
        informationOptions);
    if (information == TDownloadResult::Ok && QFileInfo::exists(informationPath)) {
        QCoreApplication::processEvents();
        if (IsNewerVersion(informationPath)) {
            SetLabel(NewerVersionFoundText(NewVersionText));
            QCoreApplication::processEvents();
            // Without a digest to check it against, a download could never be trusted.
            if (ExpectedSha256.isEmpty())
                StatusText = MissingChecksumText();
        } else {
            StatusText = NoNewerVersionText(env_.VersionText);
        }
        QFile::remove(informationPath);
    } else if (information == TDownloadResult::Aborted) {
        StatusText = AbortByUserText();
    } else if (information == TDownloadResult::TimedOut) {
        StatusText = InformationTimeoutText();
    } else if (information == TDownloadResult::TooLarge) {
        StatusText = InformationTooLargeText();
    } else {
        StatusText = NoInformationText(env_.VersionText);
    }
    // A cancel that came after the check is still a cancel.
    if (StatusText.isEmpty() && callback->CancelRequested)
        StatusText = AbortByUserText();

    // Still empty only when a newer version was found, its digest is present and nobody cancelled.
    // The bar takes its place below the label's first lines.
    if (StatusText.isEmpty()) {
        ProgressBar = new QProgressBar(UpdatePanel);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        ProgressBar->setGeometry(5, 68, 280, 20);
        ProgressBar->setRange(0, 100);
        ProgressBar->setValue(0);
        ProgressBar->show();
        // Handed over after the bar is set up, since OnProgress writes to it as soon as the
        // pointer is set.
        callback_->ProgressControl = ProgressBar;
        // No more than the bound, and no more than the temporary folder can take.
        TDownloadOptions installerOptions = env_.Download;
        installerOptions.MaxBytes = env_.InstallerMaxBytes;
        const qint64 free = env_.FreeSpace(env_.TempDirectory);
        // A negative amount means no usable figure and sets no bound. With a limit of 200 MB and
        // 50 MB free, the download may take 50 MB; spaceBound remembers this, so that TooLarge is
        // then explained by lack of space and not by the size of the file.
        const bool spaceBound = free >= 0 && free < installerOptions.MaxBytes;
        if (spaceBound)
            installerOptions.MaxBytes = free;
        const TDownloadResult downloaded = DownloadToFile(
            installerUrl, installerPath,
            [callback](quint32 progress, quint32 maximum, quint32 status, const QString& text) {
                return callback->OnProgress(progress, maximum, status, text);
            },
            installerOptions);
        // Taken over first as the callback's own message; each result other than Ok then replaces
        // it in the switch.
        StatusText = callback_->AbortText;
        switch (downloaded) {
        case TDownloadResult::Ok:
            break;
        case TDownloadResult::Aborted:
            // Also when cancelled while the server was still being looked for.
            StatusText = AbortByUserText();
            break;
        case TDownloadResult::TimedOut:
            StatusText = DownloadTimeoutText();
            break;
        case TDownloadResult::TooLarge:
            StatusText = spaceBound ? NoSpaceText() : InstallerTooLargeText();
            break;
        case TDownloadResult::WriteFailed:
            StatusText = WriteFailedText();
            break;
        case TDownloadResult::Failed:
            StatusText = DownloadFailedText();
            break;
        }
        if (downloaded == TDownloadResult::Ok && closeRequested_) {
            // The window was closed as the last bytes came: a cancel all the same.
            QFile::remove(installerPath);
            StatusText = AbortByUserText();
        } else if (downloaded == TDownloadResult::Ok) {
            // The path is returned only after the whole file on disk has matched the digest. A
            // file that does not match is deleted and result stays empty, so the caller has
            // nothing to open.
            if (FileMatchesSha256(installerPath, ExpectedSha256)) {
                result = installerPath;
            } else {
                QFile::remove(installerPath);
                StatusText = ChecksumMismatchText();
            }
        }
    }
    return result;
}

void TUpdateWindow::RunUpdate() {
    DownloadedFile = CheckAndDownload();
    // Demands both a path and a file still in place, since UpdateButtonClick decides by this flag
    // alone whether to ask the user or to show StatusText.
    Downloaded = !DownloadedFile.trimmed().isEmpty() && QFileInfo::exists(DownloadedFile);
}

// ---- The update button ----------------------------------------------------------------------

void UpdateButtonClick(TInfoBox& box, const TUpdateEnvironment& environment) {
    // Completed here as well as in the window, because Ask, Inform, Open and Terminate are called
    // on this copy after the window is gone.
    const TUpdateEnvironment env = Completed(environment);
    box.hide();

    // Copies of the window's results, needed because the form is destroyed at the end of the block
    // below. Ending it there also takes the stay-on-top window off the screen before a question or
    // message appears.
    bool downloaded = false;
    QString downloadedFile;
    QString statusText;
    QString newVersionText;
    QByteArray digest;
    {
        const std::unique_ptr<TUpdateWindow> form(new TUpdateWindow(&box, env));
        // The only window that takes input while the update runs.
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        form->raise();
        form->activateWindow();
        form->setFocus(Qt::ActiveWindowFocusReason);
        // Returns only when the run has ended, although events are handled in between. The results
        // are complete from here on.
        form->RunUpdate();
        // Not turned into a cancel by closeEvent, since callback_ has been reset by now.
        form->close();
        downloaded = form->Downloaded;
        downloadedFile = form->DownloadedFile;
        statusText = form->StatusText;
        newVersionText = form->NewVersionText;
        digest = form->ExpectedSha256;
    }

    if (downloaded) {
        if (env.Ask(UpdateQuestion(newVersionText))) {
            // Checked once more right before the start: the file waited while the user chose.
            if (!FileMatchesSha256(downloadedFile, digest)) {
                QFile::remove(downloadedFile);
                env.Inform(ChecksumMismatchText());
            } else if (env.Open(downloadedFile)) {
                // The desktop opens the file after this call returns, so it stays where it is.
                box.Cancel();
                // Comes after the box has been cancelled. The default ends the program so that the
                // opened file can take over; the return skips the second Cancel at the end.
                env.Terminate();
                return;
            }
        } else {
            // The user declined, so the download is not left behind in the temporary folder.
            QFile::remove(downloadedFile);
        }
    } else {
        // Reached after a failure, a cancel or a finding that there is nothing newer; StatusText
        // holds the matching sentence.
        env.Inform(statusText);
    }
    box.Cancel();
}

void InstallInternetUpdate(const QString& updateCategory) {
    TUpdateEnvironment environment;
    environment.UpdateCategory = updateCategory;
    InstallInternetUpdate(environment);
}

void InstallInternetUpdate(const TUpdateEnvironment& environment) {
    // The environment is captured by value, so the handler stays usable after the caller's object
    // is gone. Empty fields are filled at each click and not here, so the defaults reflect the
    // state at that time. Installing again replaces the previous handler.
    TInfoBox::UpdateHandler = [environment](TInfoBox& box) { UpdateButtonClick(box, environment); };
}

} // namespace pegu
