// SPDX-License-Identifier: GPL-3.0-or-later
// The score sheet with the two rankings, and the high-score dialog that shows it.
#pragma once

#include "TextFit.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QRect>
#include <QWidget>

class QLabel;
class QPainter;
class QPushButton;

namespace pegu {

class THighScores;
struct TGameState;

// The sheet's headings in German, their source texts; the sheet shows them translated.
inline constexpr char AllTimeScoresTitle[] =
    QT_TRANSLATE_NOOP("pegu::TScoreSheet", "Top 5 der Besten mit dem höchsten Punkten:-");
inline constexpr char CurrentScoresTitle[] =
    QT_TRANSLATE_NOOP("pegu::TScoreSheet", "Top 5 der aktuellen Bestenliste:-");

// Points as the user's locale writes them: thousands separators, no decimals.
QString FormatPoints(qint64 points);

// One text of the sheet as last painted: where it went, from the top-left corner, in which
// font, and the room of its column that it had to stay in.
struct TSheetText {
    QString Text;
    QRect Rect;
    QFont Font;
    QRect Room;
    bool AtRight = false;  // standing at the room's right end
};

// Draws both rankings of the game state on a sunken panel.
class TScoreSheet : public QWidget, public IPaintsTexts {
    Q_OBJECT

public:
    static constexpr int SheetWidth = 272;
    static constexpr int SheetHeight = 264;

    explicit TScoreSheet(QWidget* parent = nullptr);

    QColor BackColor;
    int TextTop = 0;  // top of the next line while painting

    // The tables shown; either may be absent.
    const THighScores* HighScores = nullptr;
    const THighScores* CurrentScores = nullptr;

    // The texts of the last painting, in the order drawn.
    QList<TSheetText> DrawnTexts;

    void Paint(QPainter& canvas);
    // Draws row index of the table at TextTop and moves TextTop down.
    void DrawEntry(QPainter& canvas, int index, const THighScores& table);

    // The texts of the last painting, each in its column's room.
    QList<TPaintedText> PaintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Text at TextTop in the room from left to right (both included), at its left or right
    // end, in the canvas font narrowed or cut short where the room is too small. The room
    // reaches down to where the next line starts.
    void TextOut(QPainter& canvas, int left, int right, const QString& text, bool atRight = false);
    int lineRoom_ = 16;
};

// Where the dialog's parts go, from the sizes of the title, the sheet and the buttons.
struct TScoresLayout {
    QSize ClientSize;
    QRect Title, Sheet, ClearBtn, OkBtn;
};
TScoresLayout LayoutScoresForm(QSize titleSize, QSize sheetSize, QSize buttonSize);

class TScoresForm : public QDialog {
    Q_OBJECT

public:
    explicit TScoresForm(QWidget* parent = nullptr);

    QLabel* ScoresTitleLbl;
    QPushButton* OkBtn;
    QPushButton* ClearBtn;
    TScoreSheet* ScoreSheet = nullptr;

    // Attaches the dialog to the game state whose tables it shows and changes.
    void SetState(TGameState& state);
    // Places the sheet and lays the dialog out around it; done once, on creation.
    void CreateSheet();

    // ClearBtn: the all-time table becomes the best of the current players.
    void Reset();
    // The second ranking: the best of the players as they are now.
    void RefreshCurrentScores();

protected:
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void reject() override;

private:
    TGameState* state_ = nullptr;
};

// The one high-score dialog, created on first use and kept; nullptr before that.
TScoresForm* ScoresDialog();

// Rebuilds the current ranking and shows the high-score dialog modally. The dialog is
// kept as a child of parent (the main window), so it goes with it.
void ShowScoresDialog(TGameState& state, QWidget* parent);

}  // namespace pegu
