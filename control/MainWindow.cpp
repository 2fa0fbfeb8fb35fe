// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the board, the labels and commands beside it, the curtain, the title bar and
// its scrolling title.
#include "MainWindow.h"

#include "AboutWindow.h"
#include "Artwork.h"
#include "BoardView.h"
#include "CommandButton.h"
#include "Curtain.h"
#include "Demonstration.h"
#include "DialogSupport.h"
#include "GamePresenter.h"
#include "InfoBox.h"
#include "InternetUpdate.h"
#include "PlayerFile.h"
#include "PlayersForm.h"
#include "ScoresForm.h"
#include "Services.h"
#include "TextFit.h"
#include "TitleBar.h"
#include "WindowPolicy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace pegu {

namespace {

constexpr int ButtonWidth = 95;
constexpr int ButtonHeight = 22;
constexpr int ActivationWaitMs = 700;

const char* const StyleSheet = R"(
#Client { background: #d9c7a0; }
#BoardFrame {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #7a5a34, stop:1 #4a3219);
    border: 2px solid; border-color: #b08a55 #3a2510 #3a2510 #b08a55;
}
#CommandPanel {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #efe2c2, stop:1 #cdb68a);
    border: 1px solid #8a6a3a; border-radius: 4px;
}
#LeftStrip, #RightStrip {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #6b4a24, stop:0.5 #c49a5a, stop:1 #6b4a24);
    border-radius: 3px;
}
#CommandPanel QPushButton {
    color: #201408;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff6dd, stop:1 #d8bd85);
    border: 1px solid #8a6a3a; border-radius: 4px;
}
#CommandPanel QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffbea, stop:1 #ecd39c); }
#CommandPanel QPushButton:pressed { background: #c9a96a; }
#CommandPanel QLabel { color: black; background: transparent; }
#TitleCaption { color: #ffe9b0; }
#TitleBar QToolButton { color: #ffe9b0; border: none; border-radius: 3px; }
#TitleBar QToolButton:hover { background: rgba(255, 230, 170, 60); }
)";

QFont WindowFont() { return DialogFont(QStringLiteral("Tahoma"), 11); }

QLabel* ShadowLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(QColor(255, 255, 255, 200));
    label->setGraphicsEffect(shadow);
    return label;
}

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
    setFont(WindowFont());
    setStyleSheet(QString::fromLatin1(StyleSheet));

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

void TMainWindow::BuildControls() {
    TitleBar = new TTitleBar(this);
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    Client->setAttribute(Qt::WA_StyledBackground);

    BoardFrame = new QFrame(Client);
    BoardFrame->setObjectName(QStringLiteral("BoardFrame"));
    LeftStrip = new QFrame(Client);
    LeftStrip->setObjectName(QStringLiteral("LeftStrip"));
    RightStrip = new QFrame(Client);
    RightStrip->setObjectName(QStringLiteral("RightStrip"));
    CommandPanel = new QFrame(Client);
    CommandPanel->setObjectName(QStringLiteral("CommandPanel"));

    PlayerNameLbl = ShadowLabel(CommandPanel, "PlayerNameLbl");
    PlayerNameLbl->setGeometry(9, 9, 111, 17);
    LevelLbl = ShadowLabel(CommandPanel, "LevelLbl");
    LevelLbl->setGeometry(9, 25, 111, 17);
    ScoreLbl = ShadowLabel(CommandPanel, "ScoreLbl");
    ScoreLbl->setGeometry(9, 41, 111, 17);
    BallsLeftLbl = ShadowLabel(CommandPanel, "BallsLeftLbl");
    BallsLeftLbl->setGeometry(9, 57, 111, 17);
    ScoreInfoLbl = ShadowLabel(CommandPanel, "ScoreInfoLbl");
    ScoreInfoLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScoreInfoLbl->setGeometry(8, 149, 95, 80);

    auto makeButton = [this](const char* name, const QString& caption, TGlyph glyph) {
        auto* b = new TCommandButton(GlyphIcon(glyph), caption, CommandPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(ButtonWidth, ButtonHeight);
        b->setCursor(Qt::PointingHandCursor);
        // Tab reaches the buttons; a click leaves the keyboard with the board.
        b->setFocusPolicy(Qt::TabFocus);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    // The underlined letter gives each command its Alt key.
    PlayerButton = makeButton("PlayerButton", tr("&Spieler       "), TGlyph::Player);
    RestartButton = makeButton("RestartButton", tr("&Neustart   "), TGlyph::Restart);
    ScoresButton = makeButton("ScoresButton", tr("&Bestenliste"), TGlyph::Scores);
    ResetButton = makeButton("ResetButton", tr("&Rücksetzen"), TGlyph::Reset);
    HintButton = makeButton("HintButton", tr("&Tipp           "), TGlyph::Hint);
    SkipButton = makeButton("SkipButton", tr("&Auslassen"), TGlyph::Skip);
    ExitButton = makeButton("ExitButton", tr("B&eenden     "), TGlyph::Exit);

    // What a screen reader says of each control: the caption without its blanks, and what it does.
    const struct {
        QWidget* Control;
        QString Description;
    } described[] = {
        {PlayerButton, tr("Einen anderen Spieler wählen oder einen neuen anlegen")},
        {RestartButton, tr("Von vorn beginnen, mit Level 1 und 0 Punkten")},
        {ScoresButton, tr("Die fünf besten Ergebnisse zeigen")},
        {ResetButton, tr("Das Level von vorn beginnen; kostet Punkte")},
        {HintButton, tr("Eine Lösung vorführen; kostet Punkte")},
        {SkipButton, tr("Dieses Level auslassen; kostet Punkte")},
        {ExitButton, tr("Das Spiel beenden")},
        {PlayerNameLbl, tr("Name des Spielers")},
        {LevelLbl, tr("Level des Spielers")},
        {ScoreLbl, tr("Punkte des Spielers")},
        {BallsLeftLbl, tr("Steine auf dem Brett und zu Beginn des Levels")},
        {ScoreInfoLbl, tr("Punkte für ein gelöstes Level und die Abzüge")},
    };
    for (const auto& d : described) {
        if (auto* button = qobject_cast<QPushButton*>(d.Control))
            button->setAccessibleName(WithoutMnemonic(button->text()).trimmed());
        d.Control->setAccessibleDescription(d.Description);
    }

    View = new TBoardView(Client);
    View->setObjectName(QStringLiteral("View"));
    Curtain = new TCurtain(Client);
    Curtain->setObjectName(QStringLiteral("Curtain"));
    TitleImage = new QLabel(Curtain);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    TitleImage->setPixmap(TitlePicture(qMax<qreal>(2.0, devicePixelRatioF())));
    TitleImage->setFixedSize(289, 299);

    TitleTimer = new QTimer(this);
    TitleTimer->setObjectName(QStringLiteral("TitleTimer"));
    TitleTimer->setInterval(250);
    connect(TitleTimer, &QTimer::timeout, this, &TMainWindow::ScrollTitle);
    activation_.setSingleShot(true);
    connect(&activation_, &QTimer::timeout, this, &TMainWindow::OpenCurtain);

    // Tab goes from the board down the command column, then along the title bar, and back.
    QWidget* previous = View;
    QWidget* const chain[] = {PlayerButton, RestartButton, ScoresButton, ResetButton, HintButton, SkipButton,
                              ExitButton, TitleBar->HelpButton, TitleBar->AboutButton, TitleBar->MinimizeBtn,
                              TitleBar->CloseBtn};
    for (QWidget* next : chain) {
        setTabOrder(previous, next);
        previous = next;
    }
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

void TMainWindow::ArrangeControls() {
    View->move(10, 10);
    const int clientHeight = View->geometry().bottom() + 1 + 10;
    CommandPanel->setGeometry(0, 6, PlayerButton->width() + 12, clientHeight - 12);
    BoardFrame->setGeometry(0, 0, View->geometry().right() + 1 + 10, clientHeight);
    CommandPanel->move(BoardFrame->width() + 6, 6);
    const int clientWidth = CommandPanel->geometry().right() + 1 + 6;

    int y = BallsLeftLbl->geometry().bottom() + 1 + 2;
    for (QPushButton* b : {PlayerButton, RestartButton, ScoresButton}) {
        b->move(6, y);
        y += b->height() + 2;
    }
    y = CommandPanel->height() - 12;
    for (QPushButton* b : {ExitButton, SkipButton, HintButton, ResetButton}) {
        b->move(6, y - b->height());
        y -= b->height() + 2;
    }
    ScoreInfoLbl->move(6, ScoreInfoLbl->y());

    LeftStrip->setGeometry(2, CommandPanel->y(), 12, CommandPanel->height());
    RightStrip->setGeometry(CommandPanel->x() - 16, CommandPanel->y(), 12, CommandPanel->height());
    Curtain->setGeometry(LeftStrip->geometry().right() + 1, 2,
                       RightStrip->x() - (LeftStrip->geometry().right() + 1), 10);
    TitleImage->move((Curtain->width() - TitleImage->width()) / 2, 16);

    Client->setGeometry(0, TTitleBar::BarHeight, clientWidth, clientHeight);
    TitleBar->setGeometry(0, 0, clientWidth, TTitleBar::BarHeight);
    setFixedSize(clientWidth, TTitleBar::BarHeight + clientHeight);

    // The board lies above its frame and below the side strips and the curtain, so the
    // strips hide its edges and nothing of it shows beside the lowered curtain.
    View->lower();
    BoardFrame->lower();
    Curtain->raise();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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

void TMainWindow::ScrollTitle() {
    // Only this window's own title scrolls: an application display name would be appended
    // to the title of every window of the program.
    setWindowTitle(scrollTitle_);
    TitleBar->SetCaption(titleText_);
    if (!scrollTitle_.isEmpty())
        scrollTitle_ = scrollTitle_.mid(1) + scrollTitle_.at(0);

    // Keep the window on the desktop of all monitors.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || isMinimized())
        return;
    const QRect desk = screen->virtualGeometry();
    QRect frame = frameGeometry();
    QPoint pos = frame.topLeft();
    if (frame.top() < desk.top())
        pos.setY(desk.top() + 1);
    if (desk.height() < frame.bottom() + 1)
        pos.setY(desk.height() - frame.height());
    if (frame.left() < desk.left())
        pos.setX(desk.left() + 1);
    if (desk.width() < frame.right() + 1)
        pos.setX(desk.width() - frame.width() - 1);
    if (pos != frame.topLeft())
        move(pos);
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
