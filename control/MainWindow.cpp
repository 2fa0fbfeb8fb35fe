// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the player's input to the game flow, answered by the game's state (a hint
// playing, the curtain moving); the rules and about boxes; the end of the game.
#include "MainWindow.h"

#include "AboutWindow.h"
#include "BoardView.h"
#include "Curtain.h"
#include "Demonstration.h"
#include "GamePresenter.h"
#include "InfoBox.h"
#include "InternetUpdate.h"
#include "PlayerFile.h"
#include "PlayersForm.h"
#include "ScoresForm.h"
#include "Services.h"
#include "TitleBar.h"
#include "WindowPolicy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>

namespace pegu {

namespace {

constexpr int ActivationWaitMs = 700;

}  // namespace

// The German source texts; ShowHelp shows them translated.
const QString TMainWindow::HelpTitle = QStringLiteral(QT_TRANSLATE_NOOP("pegu::TMainWindow", "Pegu - Brimels Solo Halma"));
const QString TMainWindow::HelpText = QStringLiteral(QT_TRANSLATE_NOOP("pegu::TMainWindow",
    " Sinn des Spieles ist es, durch Überspringen eines Steines,\r\n"
    " diesen aus dem Spiel zu nehmen. Es darf nur waagerecht oder\r\n"
    " senkrecht gesprungen werden. Klicke dazu auf den Stein,\r\n"
    " mit dem du einen anderen überspringen willst. Anschließend\r\n"
    " klicke auf das leere Feld, auf das du springen möchtest.\r\n"
    " Mit der richtigen Strategie wird so das Spielfeld bis auf\r\n"
    " einen Stein abgeräumt.\r\n"
    " Hast du das geschafft, kommst du zum nächsten Level."));

TMainWindow::TMainWindow(TMainWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("MainWindow"));
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/pegu-%1.png").arg(QLatin1String(size)));
    setWindowIcon(icon);

    updateCategory_ = QStringLiteral("Spiele");
    InstallInternetUpdate(updateCategory_);
    BuildControls();
    SetTitleText(GetTitleText());
    TitleBar->SetCaption(titleText_);
    setWindowTitle(scrollTitle_);

    // The players first: the board is attached to the current player's puzzle.
    progress_ = std::make_unique<TPlayerProgress>(
        state_,
        options_.PlayerFile.isEmpty() ? LocatePlayerFile(QCoreApplication::applicationDirPath(), GetProgramName())
                                      : TPlayerFilePlace{options_.PlayerFile, options_.PlayerFile, {}},
        [this](const QString& message, bool warning) { Tell(message, warning); });
    progress_->Load();
    state_.EnsureCurrentPlayer();
    board_ = std::make_unique<TBoard>();
    board_->SetPuzzle(state_.CurrentPlayer->Puzzle);
    View->SetBoard(board_.get());

    demonstration_ = new TDemonstration(*View, *Curtain, *board_, this);
    demonstration_->SetWaitPercent(options_.WaitPercent);
    Curtain->SetStepPause(Scaled(1));
    Curtain->SetClosedHeight([this] { return CurtainClosedHeight(); });
    if (!options_.PlayersDialog)
        options_.PlayersDialog = [this] { return pegu::ShowPlayersDialog(state_, this); };
    if (!options_.ScoresDialog)
        options_.ScoresDialog = [this] { pegu::ShowScoresDialog(state_, this); };
    if (!options_.AboutWindow)
        options_.AboutWindow = [] { TAboutWindow::ShowAbout(GetAboutText()); };
    presenter_ = std::make_unique<TGamePresenter>(TGameScreen{this, View, Curtain, demonstration_, LevelLbl,
                                                              PlayerNameLbl, ScoreLbl, BallsLeftLbl, ScoreInfoLbl,
                                                              options_.PlayersDialog, options_.ScoresDialog});
    flow_ = std::make_unique<TGameFlow>(*board_, state_, *presenter_, *progress_,
                                        options_.Seeds ? options_.Seeds : TSeedSource(&TBoard::ClockSeed));

    ConnectCommands();
    ArrangeControls();
    // Nothing moves on a window not yet shown: the first position is drawn at once, and the
    // window is first shown with the board covered.
    flow_->StartPlay();
    CloseCurtain();
    View->setFocus();
    TitleTimer->start();
    new TWindowPolicy(this);
}

TMainWindow::~TMainWindow() {
    // The flow's hint and search go before the screen they report to.
    flow_.reset();
}

void TMainWindow::ConnectCommands() {
    // What the player does reaches the game only while it stands still: the curtain at rest for
    // moves and commands; while a hint plays, any click or Escape stops it and does nothing else
    // (the board's other keys are the board's own: not while anything moves or covers it).
    View->SetKeysAllowed([this] { return !flow_->Busy && !Changing() && !CurtainClosed(); });
    View->installEventFilter(this);
    connect(View, &TBoardView::OnMove, this, [this](TBoardView*, const TMove& move) {
        if (!Changing())
            flow_->BoardMove(move);
    });

    Command(PlayerButton, [this] { flow_->ChangePlayer(); });
    Command(RestartButton, [this] { flow_->Restart(); });
    Command(ScoresButton, [this] { flow_->ShowScoresForm(); }, TWhen::Always);
    Command(ResetButton, [this] { flow_->ResetLevel(); });
    Command(HintButton, [this] { flow_->ShowSolution(); });
    Command(SkipButton, [this] { flow_->Skip(); });
    Command(ExitButton, [this] {
        if (!flow_->Busy)
            close();
    });
    connect(TitleBar, &TTitleBar::HelpPressed, this, &TMainWindow::ShowHelp);
    connect(TitleBar, &TTitleBar::AboutPressed, this, &TMainWindow::ShowAbout);
}

void TMainWindow::Command(QPushButton* button, std::function<void()> command, TWhen when) {
    connect(button, &QPushButton::clicked, this, [this, button, command = std::move(command), when] {
        if (demonstration_->Running()) {
            // The second click of a double click on "Tipp" is no wish to stop the hint it began.
            if (button != HintButton || demonstration_->Age() >= QApplication::doubleClickInterval())
                flow_->StopHint();
            return;
        }
        if (when == TWhen::Always || !Changing())
            command();
    });
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != View)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape on the board stops a hint before the board takes it for itself.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && demonstration_->Running()) {
            flow_->StopHint();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        // A click on the board stops a hint's demonstration, and does nothing else.
        if (demonstration_->Running()) {
            flow_->StopHint();
            stoppedByClick_.start();
            eatRelease_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (stoppedByClick_.isValid() && stoppedByClick_.elapsed() < QApplication::doubleClickInterval()) {
            eatRelease_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (eatRelease_) {
            eatRelease_ = false;
            return true;
        }
        break;
    default:
        return false;
    }
    // Board clicks count only while the curtain stands still.
    return Changing();
}

int TMainWindow::CurtainClosedHeight() const { return frameGeometry().height() - 30; }

bool TMainWindow::CurtainClosed() const { return Curtain->Closed(); }

bool TMainWindow::Changing() const { return Curtain->Busy(); }

void TMainWindow::CloseCurtain() {
    if (!closed_)
        Curtain->Close();
}

void TMainWindow::OpenCurtain() {
    if (!closed_)
        Curtain->Open();
}

int TMainWindow::Scaled(int milliseconds) const {
    return static_cast<int>(qint64(milliseconds) * std::max(0, options_.WaitPercent) / 100);
}

void TMainWindow::CoverFor(const std::function<void()>& box) {
    demonstration_->Hold();
    Curtain->Close([this, box] {
        box();
        Curtain->Open([this] { demonstration_->Release(); });
    });
}

void TMainWindow::ShowHelp() {
    CoverFor([] {
        InfoBoxHelp(tr(qUtf8Printable(HelpTitle)),
                    tr(qUtf8Printable(HelpText)) + QStringLiteral("\r\n\r\n") + KeyHelpText());
    });
}

void TMainWindow::ShowAbout() { CoverFor(options_.AboutWindow); }

QString TMainWindow::KeyHelpText() {
    return tr(" Tasten: Rücktaste oder Strg+Z Zug zurück, M Ton aus/an, Alt+Buchstabe Knopf");
}

void TMainWindow::TakeBack() {
    // Not while the curtain covers the board or moves; the flow refuses during a hint.
    if (!CurtainClosed() && !Changing())
        flow_->TakeBack();
}

void TMainWindow::SwitchSound() {
    const bool on = !SoundEnabled();
    SetSoundEnabled(on);
    SaveSoundSetting(on);
    // Switched on, it says so itself.
    if (on && pegu::HasSoundDevice())
        pegu::ClickSound();
}

bool TMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        // Let the activation finish before the wait for the curtain begins; a wait under way
        // is not begun anew.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !closed_ && !activation_.isActive())
                activation_.start(Scaled(ActivationWaitMs));
        });
        return handled;
    }
    return QWidget::event(event);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager nobody else would make the new window active.
    activateWindow();
}

void TMainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops a hint, wherever the focus is in this window (the board's is filtered).
    if (event->key() == Qt::Key_Escape && demonstration_->Running()) {
        flow_->StopHint();
        event->accept();
        return;
    }
    // The desktop's undo takes a move back, like Backspace.
    if (event->key() == Qt::Key_Z && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        TakeBack();
        event->accept();
        return;
    }
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F1:
        ShowHelp();
        break;
    case Qt::Key_P:
        // Pause and go on: the curtain ends up where it was not going to.
        if (Curtain->ClosedInTheEnd())
            OpenCurtain();
        else
            CloseCurtain();
        break;
    case Qt::Key_Backspace:
        TakeBack();
        break;
    case Qt::Key_M:
        SwitchSound();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void TMainWindow::Finish() {
    if (closed_)
        return;
    // A hint under way stops: its moves end and nothing more is shown; the player's board was
    // never changed by it.
    closed_ = true;
    presenter_->WindowClosed();
    TitleTimer->stop();
    activation_.stop();
    Curtain->Cancel();
    flow_->StopHint();
    progress_->Close();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    Finish();
    event->accept();
}

void TMainWindow::EndOnRequest() {
    quiet_ = true;
    Finish();
    hide();
}

void TMainWindow::SaveAtSessionEnd() {
    quiet_ = true;
    progress_->SaveAtEnd();
}

void TMainWindow::SetTitleText(const QString& text) {
    titleText_ = text;
    scrollTitle_ = text;
}

void TMainWindow::Tell(const QString& message, bool warning) {
    // Ended by the system: nobody is there to click a box.
    if (quiet_) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(GetProgramName()),
                     qPrintable(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        return;
    }
    if (options_.ShowError)
        options_.ShowError(message);
    else if (warning)
        QMessageBox::warning(isVisible() ? this : nullptr, GetProgramName(), message);
    else
        QMessageBox::critical(nullptr, GetProgramName(), message);
}

}  // namespace pegu
