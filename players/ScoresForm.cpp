// SPDX-License-Identifier: GPL-3.0-or-later
// The score sheet with the two rankings, and the high-score dialog that shows it.
#include "ScoresForm.h"

#include "DialogSupport.h"
#include "GameState.h"
#include "WindowFrame.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace pegu {

namespace {

constexpr QSize ButtonSize(56, 26);
constexpr int TitleHeight = 24;  // the line of the title font; a taller face stands in taller
constexpr QColor HeadingColor(0, 0, 128);

// A guarded pointer: when the parent window deletes the dialog it turns null by itself, and the
// next ShowScoresDialog builds a new one.
QPointer<TScoresForm> theScoresDialog;

// The columns of the sheet: levels end at W - 80 and points at W - 8 (LevelRight is the last
// pixel of a level), and no text comes nearer to the next column than the gap.
constexpr int ColumnGap = 6;
// On a sheet 272 wide, a level's last pixel is 191 and the points' room starts at 198, which
// leaves the six pixels 192 to 197 of ColumnGap between them.
constexpr int LevelRight(int w) { return w - 81; }
constexpr int PointsLeft(int w) { return w - 80 + ColumnGap; }

QFont SheetFont(int pixelSize, bool bold = false) {
    return DialogFont(QStringLiteral("Tahoma"), pixelSize, bold);
}

QFont TitleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(21);
    font.setBold(true);
    return font;
}

// AddEntry does the ranking, so the players may come in any order: it keeps the best result per
// name, drops what falls beyond Capacity, and sets equal points behind those already there, so
// that ties follow the order of the list.
void Rebuild(THighScores& table, const TPlayerList& players) {
    table.Clear();
    for (int i = 0; i < players.Count(); ++i)
        table.AddEntry(*players.Players(i));
}

}  // namespace

QString FormatPoints(qint64 points) { return QLocale().toString(points); }

// ---- TScoreSheet -------------------------------------------------------------

TScoreSheet::TScoreSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScoreSheet"));
    setFixedSize(SheetWidth, SheetHeight);
    BackColor = palette().color(QPalette::Base);
    setFont(SheetFont(11));
}

// Both ends belong to the room, hence the + 1 in its width: with right = 191, a text 30 pixels
// wide starts at 162 and its last pixel falls on 191. The text is measured again after fitting,
// because FitText may have changed both the font and the words.
void TScoreSheet::TextOut(QPainter& canvas, int left, int right, const QString& text, bool atRight) {
    const QFont base = canvas.font();
    const TFittedText fitted = FitText(base, text, right - left + 1);
    canvas.setFont(fitted.Font);
    const QFontMetrics fm(fitted.Font);
    const int width = fm.horizontalAdvance(fitted.Text);
    const int x = atRight ? right + 1 - width : left;
    // drawText wants the baseline, while TextTop is the top of the line, so the ascent is added.
    canvas.drawText(x, TextTop + fm.ascent(), fitted.Text);
    DrawnTexts.append({fitted.Text, QRect(x, TextTop, width, fm.height()), fitted.Font,
                       QRect(left, TextTop, right - left + 1, lineRoom_), atRight});
    // The next text must start from the unfitted font again; otherwise one narrowed name would
    // narrow the rest of its row.
    canvas.setFont(base);
}

// Gives the room instead of the rectangle really covered, with the alignment that tells at which
// end the text stands. Empty until the sheet has been painted once, since Paint fills DrawnTexts.
QList<TPaintedText> TScoreSheet::PaintedTexts() const {
    QList<TPaintedText> texts;
    for (const TSheetText& t : DrawnTexts)
        texts.append({t.Text, t.Font, t.Room, int(Qt::AlignTop) | int(t.AtRight ? Qt::AlignRight : Qt::AlignLeft)});
    return texts;
}

void TScoreSheet::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    Paint(canvas);
}

// Every painting starts afresh: DrawnTexts is emptied and TextTop set back, then the heading row
// and the two sections each push TextTop further down. What is drawn therefore depends on the
// order of the calls below.
void TScoreSheet::Paint(QPainter& canvas) {
    const int w = width();
    const int h = height();
    const QPalette pal = palette();
    const QColor textColor = pal.color(QPalette::Text);

    DrawnTexts.clear();
    canvas.fillRect(rect(), BackColor);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(pal.color(QPalette::Dark));
    canvas.drawLine(0, h - 1, 0, 0);
    canvas.drawLine(0, 0, w - 1, 0);
    canvas.setPen(pal.color(QPalette::Light));
    // The light lines stop one pixel short of the top right and bottom left corners' dark lines at
    // their far ends, so the dark edge keeps the bottom left corner.
    canvas.drawLine(w - 1, 0, w - 1, h - 2);
    canvas.drawLine(w - 1, h - 1, 1, h - 1);

    TextTop = 12;
    canvas.setFont(SheetFont(11, true));
    canvas.setPen(HeadingColor);
    const QString level = tr("Level");
    // The level heading is measured first, since the room for the names heading ends where it
    // begins, less the gap. A longer translation thus takes its space from the names column.
    const int levelLeft = LevelRight(w) + 1 - QFontMetrics(canvas.font()).horizontalAdvance(level);
    lineRoom_ = QFontMetrics(canvas.font()).height() + 8;
    TextOut(canvas, 28, levelLeft - ColumnGap - 1, tr("Namen"));
    TextOut(canvas, levelLeft, LevelRight(w), level, true);
    TextOut(canvas, PointsLeft(w), w - 9, tr("Punkte"), true);
    TextTop += lineRoom_;

    // Draws a title and the rows of its table; without a table the title stands alone. lineRoom_
    // has to be set before each TextOut, which records it as the height of the room.
    auto section = [&](const QString& title, const THighScores* table) {
        canvas.setFont(SheetFont(11));
        canvas.setPen(textColor);
        lineRoom_ = QFontMetrics(canvas.font()).height() + 8;
        TextOut(canvas, 8, w - 9, title);
        TextTop += lineRoom_;
        // Must equal the step by which DrawEntry moves TextTop, so that the recorded rooms of two
        // rows touch without overlapping.
        lineRoom_ = 16;
        canvas.setFont(SheetFont(9));
        if (table)
            for (int i = 0; i < table->Count(); ++i)
                DrawEntry(canvas, i, *table);
    };
    section(tr(AllTimeScoresTitle), HighScores);
    TextTop += 16;
    section(tr(CurrentScoresTitle), CurrentScores);
}

// Relies on the caller for font and pen. An index outside the table draws nothing and leaves
// TextTop where it is, so no blank row appears.
void TScoreSheet::DrawEntry(QPainter& canvas, int index, const THighScores& table) {
    if (index < 0 || index >= table.Count())
        return;
    const int w = width();
    const QFontMetrics fm(canvas.font());
    const QString level = QString::number(table.Level(index));
    const int levelLeft = LevelRight(w) + 1 - fm.horizontalAdvance(level);
    // The rank gets only half the gap: its room runs from 8 to 24 - 3 - 1 = 20, and the name
    // starts at 24.
    TextOut(canvas, 8, 24 - ColumnGap / 2 - 1, QString::number(index + 1) + QLatin1Char('.'));
    // A long name narrows, or stops short of the level column; so do the largest points.
    TextOut(canvas, 24, levelLeft - ColumnGap - 1, table.Name(index));
    TextOut(canvas, levelLeft, LevelRight(w), level, true);
    TextOut(canvas, PointsLeft(w), w - 9, FormatPoints(table.Points(index)), true);
    TextTop += 16;
}

// ---- TScoresForm -------------------------------------------------------------

TScoresLayout LayoutScoresForm(QSize titleSize, QSize sheetSize, QSize buttonSize) {
    // Stacks title, sheet and buttons with 8 pixels between them. With a title 24 high, the 272 x
    // 264 sheet and 56 x 26 buttons, the sheet starts at 40, the buttons at 312, and the client
    // area becomes 288 x 346. A taller title pushes everything below it down.
    TScoresLayout l;
    const int w = sheetSize.width() + 16;
    l.Title = QRect(QPoint((w - titleSize.width()) / 2, 8), titleSize);
    l.Sheet = QRect(QPoint(8, l.Title.top() + titleSize.height() + 8), sheetSize);
    const int buttonTop = l.Sheet.top() + sheetSize.height() + 8;
    l.ClearBtn = QRect(QPoint(32, buttonTop), buttonSize);
    l.OkBtn = QRect(QPoint(w - buttonSize.width() - 32, buttonTop), buttonSize);
    l.ClientSize = QSize(w, buttonTop + buttonSize.height() + 8);
    return l;
}

// Builds the title and the buttons only. They get their places in CreateSheet, which has to run
// before the dialog is shown through ShowScoresDialog, as that uses ScoreSheet without a test.
TScoresForm::TScoresForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScoresForm"));
    setWindowTitle(tr("High Scores..."));
    SetToolFrame(this, TToolFrame::CaptionAndClose);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    resize(288, 346);

    ScoresTitleLbl = new QLabel(tr("Bestenliste"), this);
    ScoresTitleLbl->setObjectName(QStringLiteral("ScoresTitleLbl"));
    ScoresTitleLbl->setFont(TitleFont());
    ScoresTitleLbl->setAlignment(Qt::AlignCenter);
    QPalette titlePal = ScoresTitleLbl->palette();
    titlePal.setColor(QPalette::WindowText, HeadingColor);
    ScoresTitleLbl->setPalette(titlePal);

    ClearBtn = new QPushButton(tr("&Löschen"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    // Enter always means OK: the table must not go by an unlucky key press.
    ClearBtn->setAutoDefault(false);
    ClearBtn->setCursor(Qt::PointingHandCursor);
    connect(ClearBtn, &QPushButton::clicked, this, &TScoresForm::Reset);

    OkBtn = new QPushButton(tr("&OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    OkBtn->setCursor(Qt::PointingHandCursor);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// A second call changes nothing. The state may be attached before or after: here the tables are
// taken from state_ if it is set, and SetState hands them to a sheet that already exists.
void TScoresForm::CreateSheet() {
    if (ScoreSheet)
        return;
    ScoreSheet = new TScoreSheet(this);
    if (state_) {
        ScoreSheet->HighScores = &state_->HighScores;
        ScoreSheet->CurrentScores = &state_->CurrentScores;
    }
    const QFontMetrics title(ScoresTitleLbl->font());
    const QSize titleSize(title.horizontalAdvance(ScoresTitleLbl->text()) + 2,
                          std::max(TitleHeight, title.height()));
    const TScoresLayout l = LayoutScoresForm(titleSize, ScoreSheet->size(), ButtonSize);
    ScoresTitleLbl->setGeometry(l.Title);
    ScoreSheet->setGeometry(l.Sheet);
    ClearBtn->setGeometry(l.ClearBtn);
    OkBtn->setGeometry(l.OkBtn);
    setFixedSize(l.ClientSize);
    // ClearBtn was created first and would come first in the tab order; this puts OK ahead of it.
    setTabOrder(OkBtn, ClearBtn);
}

// Only pointers into the state are kept, so it must outlive the dialog's use of it or be replaced
// by another call.
void TScoresForm::SetState(TGameState& state) {
    state_ = &state;
    if (ScoreSheet) {
        ScoreSheet->HighScores = &state.HighScores;
        ScoreSheet->CurrentScores = &state.CurrentScores;
    }
}

// Entries of names no longer in PlayerList vanish from the all-time table. Only the tables in
// memory change here; nothing is written to the player file.
void TScoresForm::Reset() {
    if (!state_)
        return;
    Rebuild(state_->HighScores, state_->PlayerList);
    if (ScoreSheet)
        ScoreSheet->repaint();
}

// Changes the table without painting; the caller asks the sheet for that.
void TScoresForm::RefreshCurrentScores() {
    if (state_)
        Rebuild(state_->CurrentScores, state_->PlayerList);
}

void TScoresForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both press OK.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter on the number pad arrives with KeypadModifier and has to count as a plain key.
        // With Ctrl, Alt or Shift held, the key goes on to QDialog.
        if (!event->modifiers() || event->modifiers() == Qt::KeypadModifier) {
            OkBtn->click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Closed any way, the sheet ends as with OK: there is nothing to cancel.
void TScoresForm::reject() { accept(); }

TScoresForm* ScoresDialog() { return theScoresDialog.data(); }

// The state is attached before CreateSheet, so the new sheet finds its tables. At each showing the
// current ranking is rebuilt before exec, which returns only once the dialog is closed; the dialog
// itself stays for the next time.
void ShowScoresDialog(TGameState& state, QWidget* parent) {
    if (!theScoresDialog) {
        theScoresDialog = new TScoresForm(parent);
        theScoresDialog->SetState(state);
        theScoresDialog->CreateSheet();
    } else if (theScoresDialog->parentWidget() != parent) {
        // setParent without flags would clear the window flags and embed the dialog in its parent;
        // passing them on keeps it a window of its own.
        theScoresDialog->setParent(parent, theScoresDialog->windowFlags());
    }
    TScoresForm* dialog = theScoresDialog;
    dialog->SetState(state);
    dialog->RefreshCurrentScores();
    dialog->ScoreSheet->update();
    CentreWindow(dialog);
    dialog->exec();
}

}  // namespace pegu
