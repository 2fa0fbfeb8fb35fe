// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: how they look, what they are called, where they stand, and the
// title that scrolls in the task bar while the window keeps to the desktop.
#include "MainWindow.h"

#include "Artwork.h"
#include "BoardView.h"
#include "CommandButton.h"
#include "Curtain.h"
#include "DialogSupport.h"
#include "TextFit.h"
#include "TitleBar.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

namespace pegu {

namespace {

// Creates the main window's controls, places them and runs the title's tick. The constructor calls
// BuildControls before anything uses the control pointers, which point nowhere until then.
// ArrangeControls comes later and works out the layout from the sizes of the board view and the
// buttons. The object names given while building tie the controls to the style sheet. ScrollTitle
// runs on each timeout of TitleTimer, which BuildControls sets up but leaves for the constructor
// to start.
constexpr int ButtonWidth = 95;
constexpr int ButtonHeight = 22;
// The rules find the controls by object name, so a name changed in BuildControls loses its look
// without an error. The frame's border colours run top, right, bottom, left: light above and at
// the left, dark on the other two sides, for a raised edge. The pressed rule must follow the hover
// rule: a button pressed with the mouse is hovered too, and of two equally specific rules the
// later wins.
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

// Without blur and offset by one pixel, the effect draws a sharp, pale copy of the text to its
// lower right. The label takes ownership of the effect.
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

void TMainWindow::BuildControls() {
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
        // ArrangeControls reads this size back for the panel's width and the spacing of both
        // button groups.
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
    // The mark stands before the e because B already belongs to "Bestenliste". The letters must
    // stay distinct: with a shared one, Alt and the letter would no longer click a button.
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
        // The cast gives null for the labels, so these get a description only and keep their text
        // as their name.
        if (auto* button = qobject_cast<QPushButton*>(d.Control))
            button->setAccessibleName(WithoutMnemonic(button->text()).trimmed());
        d.Control->setAccessibleDescription(d.Description);
    }

    View = new TBoardView(Client);
    View->setObjectName(QStringLiteral("View"));
    Curtain = new TCurtain(Client);
    Curtain->setObjectName(QStringLiteral("Curtain"));
    // As a child of the curtain the picture moves with it and is cut off at its edges.
    TitleImage = new QLabel(Curtain);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    TitleImage->setPixmap(TitlePicture(qMax<qreal>(2.0, devicePixelRatioF())));
    TitleImage->setFixedSize(289, 299);

    TitleTimer = new QTimer(this);
    TitleTimer->setObjectName(QStringLiteral("TitleTimer"));
    TitleTimer->setInterval(250);
    connect(TitleTimer, &QTimer::timeout, this, &TMainWindow::ScrollTitle);
    // Each start gives one opening. The window's event handler starts it on activation, and Finish
    // stops it.
    activation_.setSingleShot(true);
    connect(&activation_, &QTimer::timeout, this, &TMainWindow::OpenCurtain);

    // Tab goes from the board down the command column, then along the title bar, and back.
    QWidget* previous = View;
    QWidget* const chain[] = {PlayerButton, RestartButton, ScoresButton, ResetButton, HintButton, SkipButton,
                              ExitButton, TitleBar->HelpButton, TitleBar->AboutButton, TitleBar->MinimizeBtn,
                              TitleBar->CloseBtn};
    for (QWidget* next : chain) {
        // Each call puts next directly after previous, so the pairs must be linked in the order of
        // the chain.
        setTabOrder(previous, next);
        previous = next;
    }
}

// Needs the final sizes of the view and the buttons. With a view of 400 by 400 the client height
// is 420, the frame is 420 wide, the panel stands at 426 with a width of 107, and the client width
// is 539.
void TMainWindow::ArrangeControls() {
    View->move(10, 10);
    // QRect's bottom() and right() name the last pixel inside, hence the + 1 here and below.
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
    // The lower group is stacked upwards from the panel's bottom, so its list runs in reverse:
    // "Beenden" is placed first and ends up lowest.
    y = CommandPanel->height() - 12;
    for (QPushButton* b : {ExitButton, SkipButton, HintButton, ResetButton}) {
        b->move(6, y - b->height());
        y -= b->height() + 2;
    }
    // Only x changes; y stays at 149 from BuildControls. The three upper buttons start at 76, 100
    // and 124 and end at 146, which leaves three pixels free above this label.
    ScoreInfoLbl->move(6, ScoreInfoLbl->y());

    LeftStrip->setGeometry(2, CommandPanel->y(), 12, CommandPanel->height());
    RightStrip->setGeometry(CommandPanel->x() - 16, CommandPanel->y(), 12, CommandPanel->height());
    Curtain->setGeometry(LeftStrip->geometry().right() + 1, 2,
                       RightStrip->x() - (LeftStrip->geometry().right() + 1), 10);
    // The curtain starts 10 pixels high, so at 16 the picture is out of sight until the curtain
    // comes down.
    TitleImage->move((Curtain->width() - TitleImage->width()) / 2, 16);

    Client->setGeometry(0, TTitleBar::BarHeight, clientWidth, clientHeight);
    TitleBar->setGeometry(0, 0, clientWidth, TTitleBar::BarHeight);
    setFixedSize(clientWidth, TTitleBar::BarHeight + clientHeight);

    // The board lies above its frame and below the side strips and the curtain, so the
    // strips hide its edges and nothing of it shows beside the lowered curtain.
    View->lower();
    // Lowered after the view, the frame ends up beneath it; the other order would hide the board.
    BoardFrame->lower();
    Curtain->raise();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMainWindow::ScrollTitle() {
    // Only this window's own title scrolls: an application display name would be appended
    // to the title of every window of the program.
    setWindowTitle(scrollTitle_);
    TitleBar->SetCaption(titleText_);
    // Moves the first character to the end, so "abc" becomes "bca". The test is needed because
    // at(0) must not be called on an empty string.
    if (!scrollTitle_.isEmpty())
        scrollTitle_ = scrollTitle_.mid(1) + scrollTitle_.at(0);

    // Keep the window on the desktop of all monitors.
    QScreen* screen = QGuiApplication::primaryScreen();
    // A minimized window still scrolls its title in the task bar, but its position is left alone.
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
    // A window that needs no correction is not moved, although this runs four times a second.
    if (pos != frame.topLeft())
        move(pos);
}

}  // namespace pegu
