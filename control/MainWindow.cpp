// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: board, labels, commands, the curtain and the scrolling title.
#include "MainWindow.h"

#include "Artwork.h"
#include "BoardView.h"
#include "CommandButton.h"
#include "DialogSupport.h"
#include "AboutWindow.h"
#include "InfoBox.h"
#include "InternetUpdate.h"
#include "PlayerFile.h"
#include "PlayersForm.h"
#include "ScoresForm.h"
#include "Services.h"
#include "TextFit.h"
#include "TitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QScopeGuard>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace pegu {

namespace {

constexpr int ButtonWidth = 95;
constexpr int ButtonHeight = 22;
constexpr int ScoreInfoWidth = 95;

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

// The curtain: a wooden cover that carries the title picture.
class TCurtain : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, 352);
        g.setColorAt(0, QColor(74, 48, 22));
        g.setColorAt(0.5, QColor(46, 70, 30));
        g.setColorAt(1, QColor(30, 46, 18));
        p.fillRect(rect(), g);
        p.setPen(QColor(200, 160, 90));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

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

    connect(TitleBar, &TTitleBar::HelpPressed, this, &TMainWindow::ShowHelp);
    if (!options_.AboutWindow)
        options_.AboutWindow = [] { TAboutWindow::ShowAbout(GetAboutText()); };
    connect(TitleBar, &TTitleBar::AboutPressed, this, [this] {
        CloseCurtain();
        options_.AboutWindow();
        OpenCurtain();
    });

    FormCreate();
    TitleTimer->start();
    qApp->installEventFilter(this);  // makes the program's other windows transient for this one
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::FormCreate() {
    updateCategory_ = QStringLiteral("Spiele");
    InstallInternetUpdate(updateCategory_);
    curtainClosed_ = false;
    titleText_ = GetTitleText();
    scrollTitle_ = titleText_;
    TitleBar->SetCaption(titleText_);
    setWindowTitle(scrollTitle_);

    store_ = std::make_unique<TPlayerStore>(
        options_.PlayerFile.isEmpty()
            ? LocatePlayerFile(QCoreApplication::applicationDirPath(), GetProgramName())
            : TPlayerFilePlace{options_.PlayerFile, options_.PlayerFile, {}});
    LoadPlayerFile();
    state_.EnsureCurrentPlayer();

    board_ = std::make_unique<TBoard>();
    board_->SetPuzzle(state_.CurrentPlayer->Puzzle);
    flow_ = std::make_unique<TGameFlow>(*board_, state_, *this, *this,
                                       options_.Seeds ? options_.Seeds : TSeedSource(&TBoard::ClockSeed));

    View = new TBoardView(Client);
    View->setObjectName(QStringLiteral("View"));
    View->SetBoard(board_.get());
    // Keys count like clicks: not while a hint plays, the window changes or the curtain covers
    // the board.
    View->SetKeysAllowed([this] { return !flow_->Busy && !Changing() && !curtainClosed_; });
    // A hint's waits end early once the window is closed.
    View->SetDelayFunction([this](quint32 ms) { Pause(ms); });
    connect(View, &TBoardView::OnMove, this,
            [this](TBoardView*, const TMove& move) { RunCommand([&] { flow_->BoardMove(move); }); });

    ConnectCommand(PlayerButton, [this] { flow_->ChangePlayer(); });
    ConnectCommand(RestartButton, [this] { flow_->Restart(); });
    ConnectCommand(ScoresButton, [this] { flow_->ShowScoresForm(); }, true);
    ConnectCommand(ResetButton, [this] { flow_->ResetLevel(); });
    ConnectCommand(HintButton, [this] { flow_->ShowSolution(); });
    ConnectCommand(SkipButton, [this] { flow_->Skip(); });
    ConnectCommand(ExitButton, [this] { ExitProgram(); }, true);

    // Tab goes from the board down the command column, then along the title bar, and back.
    QWidget* previous = View;
    QWidget* const chain[] = {PlayerButton, RestartButton, ScoresButton, ResetButton, HintButton, SkipButton, ExitButton, TitleBar->HelpButton,
                              TitleBar->AboutButton, TitleBar->MinimizeBtn, TitleBar->CloseBtn};
    for (QWidget* next : chain) {
        setTabOrder(previous, next);
        previous = next;
    }

    ArrangeControls();
    flow_->StartPlay();
    CloseCurtain();
    View->setFocus();
}

void TMainWindow::LoadPlayerFile() {
    const TStoreLoad result = store_->Load(state_);
    if (!result.Warning.isEmpty())
        Tell(result.Warning, true);
    if (!result.Error.isEmpty())
        Tell(result.Error, false);
}

void TMainWindow::SavePlayerFile(TSaveMoment moment) {
    const TStoreSave result = store_->Save(state_, moment);
    if (moment == TSaveMoment::AtEnd)
        endSaveFailed_ = !result.Saved;
    if (!result.Notice.isEmpty())
        Tell(result.Notice, true);
}

void TMainWindow::Tell(const QString& message, bool warning) {
    // Ended by the system: nobody is there to click a box.
    if (quietSaveErrors_) {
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

void TMainWindow::StepCurtain(int target, int step) {
    // Pauses after the 4th step and every 3rd one after it, letting the screen catch up.
    int steps = 0;
    ++changing_;
    const auto done = qScopeGuard([this] { --changing_; });
    auto more = [&] { return step > 0 ? Curtain->height() < target : Curtain->height() > target; };
    while (more()) {
        Curtain->resize(Curtain->width(), Curtain->height() + step);
        ++steps;
        if (steps >= 4 && (steps - 4) % 3 == 0)
            Pause(1);
    }
}

void TMainWindow::CloseCurtain() {
    if (!curtainClosed_)
        StepCurtain(CurtainClosedHeight(), 2);
    curtainClosed_ = true;
}

void TMainWindow::OpenCurtain() {
    if (curtainClosed_)
        StepCurtain(10, -2);
    curtainClosed_ = false;
}

void TMainWindow::RefreshBoard() {
    if (closed_)
        return;  // the window has closed: nothing is shown any more
    CloseCurtain();
    View->Redraw();
    OpenCurtain();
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

void TMainWindow::ShowHelp() {
    CloseCurtain();
    ShowInfoBox(tr(qUtf8Printable(HelpTitle)), tr(qUtf8Printable(HelpText)) + QStringLiteral("\r\n\r\n") + KeyHelpText(),
                dbClose);
    FreeInfoBox();
    OpenCurtain();
}

QString TMainWindow::KeyHelpText() {
    return tr(" Tasten: Rücktaste oder Strg+Z Zug zurück, M Ton aus/an, Alt+Buchstabe Knopf");
}

void TMainWindow::TakeBack() {
    // Not while the curtain covers the board; the flow refuses during a hint.
    if (!curtainClosed_)
        RunCommand([this] { flow_->TakeBack(); });
}

void TMainWindow::SwitchSound() {
    const bool on = !SoundEnabled();
    SetSoundEnabled(on);
    SaveSoundSetting(on);
    // Switched on, it says so itself.
    if (on && pegu::HasSoundDevice())
        pegu::ClickSound();
}

void TMainWindow::ExitProgram() {
    if (!flow_->Busy && !Changing())
        close();
}

void TMainWindow::RunCommand(const std::function<void()>& command) {
    // The curtain's pauses and the hint's waits let clicks in; a second click must not act on
    // a game that is half changed.
    if (Changing())
        return;
    ++changing_;
    const auto done = qScopeGuard([this] { --changing_; });
    command();
}

void TMainWindow::ConnectCommand(QPushButton* button, std::function<void()> command, bool whileChanging) {
    connect(button, &QPushButton::clicked, this, [this, button, command = std::move(command), whileChanging] {
        if (demonstrating_) {
            // The second click of a double click on "Tipp" is no wish to stop the hint it began.
            if (button != HintButton || demonstrationClock_.elapsed() >= QApplication::doubleClickInterval())
                StopDemonstration();
            return;
        }
        if (whileChanging)
            command();
        else
            RunCommand(command);
    });
}

bool TMainWindow::StopDemonstration() {
    if (!demonstrating_)
        return false;
    stopRequested_ = true;
    return true;
}

void TMainWindow::Pause(quint32 milliseconds) {
    const auto scaled = static_cast<quint32>(quint64(milliseconds) * quint32(std::max(0, options_.WaitPercent)) / 100);
    if (scaled == 0)
        QCoreApplication::processEvents();
    else
        WaitUnlessClosed(scaled);
}

void TMainWindow::WaitUnlessClosed(quint32 milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    while (!closed_ && !stopRequested_ && clock.elapsed() < milliseconds) {
        wake.start(int(milliseconds - clock.elapsed()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A click on the board stops a hint's demonstration, and does nothing else.
        if (watched == View && StopDemonstration())
            return true;
        [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Board clicks count only while the game stands still (this filter sees every event).
        if (watched == View && Changing())
            return true;
        break;
    case QEvent::KeyPress:
        // Escape stops a hint's demonstration, wherever the focus is in this window; a box of
        // the hint keeps its own Escape.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this && !QApplication::activeModalWidget() &&
            StopDemonstration())
            return true;
        break;
    case QEvent::Show:
        // Every other window of the program stays above this one, also under a window manager.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget != this && widget->isWindow()) {
            QWindow* handle = widget->windowHandle();
            const Qt::WindowType type = widget->windowType();
            if (handle && windowHandle() && !handle->transientParent() && type != Qt::Popup &&
                type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop)
                handle->setTransientParent(windowHandle());
        }
        break;
    case QEvent::Hide:
        // When a box or dialog of the program closes, this window takes the keyboard back, as
        // the desktop gives it back on other systems: without a window manager nobody would.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget != this && widget->isWindow() && widget->isModal()) {
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !isMinimized() && !closed_ && !QApplication::activeModalWidget() &&
                    !QApplication::activeWindow())
                    activateWindow();
            });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWindow::FormActivate() {
    // Waits like Delay, but a close in the meantime ends the wait and nothing more is shown.
    Pause(700);
    if (!closed_)
        OpenCurtain();
}

bool TMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        // Let the activation finish before the curtain goes up.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                FormActivate();
        });
        return handled;
    }
    return QWidget::event(event);
}

void TMainWindow::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager nobody else would make the new window active.
    activateWindow();
}

void TMainWindow::FormKeyDown(QKeyEvent* event) {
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
        if (curtainClosed_)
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

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // A hint under way stops at its next step: its waits end and it shows nothing more; the
        // player's board was never changed by it.
        closed_ = true;
        TitleTimer->stop();
        SavePlayerFile(TSaveMoment::AtEnd);
    }
    event->accept();
}

// ---- IGamePresenter -------------------------------------------------------------------------

int TMainWindow::ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons) {
    return pegu::ShowInfoBox(title, text, buttons);
}

void TMainWindow::FreeInfoBox() { pegu::FreeInfoBox(); }

bool TMainWindow::HasSoundDevice() { return pegu::HasSoundDevice(); }

void TMainWindow::ClickSound() { pegu::ClickSound(); }
void TMainWindow::MoveSound() { pegu::MoveSound(); }
void TMainWindow::LevelSound() { pegu::LevelSound(); }
void TMainWindow::DrawMove(const TMove& move) { View->DrawMove(move); }
void TMainWindow::AnimateMove(const TMove& move) { View->AnimateMove(move); }
void TMainWindow::Deselect() { View->Deselect(); }

void TMainWindow::BeginDemonstration(const TBoard& shown) {
    // A stop can be asked for only while a demonstration runs; its end has forgotten the last.
    demonstrating_ = true;
    demonstrationClock_.start();
    View->SetBoard(&shown);
}

void TMainWindow::EndDemonstration(bool stopped) {
    demonstrating_ = false;
    stopRequested_ = false;
    View->SetBoard(board_.get());
    // Stopped: the player's position comes back at once, without the curtain.
    if (stopped && !closed_)
        View->Redraw();
}

bool TMainWindow::DemonstrationStopped() { return stopRequested_ || closed_; }

bool TMainWindow::ShowPlayersDialog() {
    return options_.PlayersDialog ? options_.PlayersDialog() : pegu::ShowPlayersDialog(state_, this);
}

void TMainWindow::ShowScoresDialog() {
    if (options_.ScoresDialog)
        options_.ScoresDialog();
    else
        pegu::ShowScoresDialog(state_, this);
}

void TMainWindow::SetBusyCursor(bool busy) { pegu::SetBusyCursor(busy); }

void TMainWindow::SetLabels(const QString& level, const QString& name, const QString& points,
                          const QString& balls) {
    // The labels are wider than the column shows of them: each text is fitted to what is seen.
    SetFittedText(LevelLbl, level);
    SetFittedText(PlayerNameLbl, name);
    SetFittedText(ScoreLbl, points);
    SetFittedText(BallsLeftLbl, balls);
}

void TMainWindow::SetScoreInfo(const QString& text) {
    // The lines are laid out with blanks; where the font runs wider than the one they were
    // made for, it is narrowed rather than wrapped, so the columns stay together. A pixel is
    // kept free for the label's shadow.
    const TFittedText fitted = FitText(WindowFont(), text, ScoreInfoWidth - 1);
    ScoreInfoLbl->setFont(fitted.Font);
    ScoreInfoLbl->setText(fitted.Text);
    ScoreInfoLbl->resize(ScoreInfoWidth,
                         QFontMetrics(fitted.Font).lineSpacing() * static_cast<int>(fitted.Text.count(QLatin1Char('\n')) + 1) + 2);
}

void TMainWindow::SaveProgress() {
    if (!closed_)
        SavePlayerFile(TSaveMoment::DuringPlay);
}

void TMainWindow::SaveAtSessionEnd() {
    quietSaveErrors_ = true;
    SavePlayerFile(TSaveMoment::AtEnd);
}

void TMainWindow::SetTitleText(const QString& text) {
    titleText_ = text;
    scrollTitle_ = text;
}

void TMainWindow::EndOnRequest() {
    quietSaveErrors_ = true;
    if (!closed_) {
        closed_ = true;
        TitleTimer->stop();
        SavePlayerFile(TSaveMoment::AtEnd);
    }
    hide();
}

}  // namespace pegu
