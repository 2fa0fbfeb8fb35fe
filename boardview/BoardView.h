// SPDX-License-Identifier: GPL-3.0-or-later
// The board view: draws the board model with sprites and turns mouse clicks into moves.
#pragma once

#include "Board.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

namespace pegu {

// ---- Sound cues -----------------------------------------------------------------------------

// Plays one tone: frequency in Hz, duration in ms, amplitude.
using TTonePlayer = std::function<void(qint32 frequency, qint32 durationMs, quint8 amplitude)>;

// Replaces the tone player behind the cues (PlayTone by default); an empty one restores it.
void SetTonePlayer(TTonePlayer player);

void ClickSound();  // 1200 Hz, 5 ms
void MoveSound();   // 900 Hz, 20 ms
void LevelSound();  // 900/20, 1200/5, 1600/5

// ---- Background colour cycle (one per program, index 0 at every start) ----------------------

inline constexpr int BackColorCount = 8;
QColor BackColorOf(int index);  // the table, index 0..7
int BackColorIndex();           // the colour in use

// ---- The view -------------------------------------------------------------------------------

class TBoardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int LogicalCellSize = 29;
    static constexpr int PlaySize = 11;
    static constexpr int Margin = 8;
    static constexpr int ControlSize = PlaySize * LogicalCellSize + 2 * Margin;  // 335

    // Fixed size 335 x 335, sprites loaded, nothing selected, no board.
    explicit TBoardView(QWidget* owner = nullptr);
    ~TBoardView() override;

    // The model to draw; the view never changes it. The caller keeps ownership; it must
    // outlive the view or be replaced.
    void SetBoard(const TBoard* board);
    const TBoard* Board() const { return board_; }

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);
    // Fills the background sprite with BackColor.
    void FillBackCell();

    // Draws the whole picture (background, frame, every square) and shows it.
    void Paint();
    // Draws one square of the playing area; nothing for the border and squares off the level.
    void DrawSquare(TSquareIndex index);
    // Redraws From, Over and To of a move that has been applied to the model.
    void DrawMove(const TMove& move);
    // The selection's ring on this square, whatever it holds, drawn at once (a hint shows its
    // moves so: the ball, then its target); the square that had it is drawn without.
    void RingSquare(const TSquare& square);
    // Forgets the ring without drawing: the next drawing of its square leaves it out.
    void ReleaseRing() { selected_ = TSquare{}; }
    // Drops the selection and redraws its square.
    void Deselect();
    // Drops the selection and draws the whole picture at once.
    void Redraw();
    // Next colour of the background cycle, then Redraw.
    void ChangeBackColor();

    // The selected ball as recorded at selection; Index 0 when none.
    const TSquare& Selected() const { return selected_; }
    QPoint Origin() const { return origin_; }
    int CellSize() const { return cellSize_; }

    // Square index under a position of the control (any position; no bounds test).
    TSquareIndex SquareIndexAt(int x, int y) const;
    // True when a left click on the square would select a ball or complete a jump.
    bool CanAct(const TSquare& square) const;

    // Pointer movement and release at control coordinates, as the mouse events deliver them.
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A click of that button on a square: selects a ball that can jump, completes a jump to a
    // hole, or changes the background (right button outside the level). Mouse and keys use it.
    void ActOn(TSquareIndex index, Qt::MouseButton button);

    // Keyboard play: arrows move a focus square over the level, Space or Enter act on it as a
    // left click would, Escape drops the selection. The predicate says when keys count (the
    // window is not busy and the board not covered); without one they always do.
    void SetKeysAllowed(std::function<bool()> allowed);
    // The square under the keyboard focus; 0 while keys have not been used.
    TSquareIndex FocusSquare() const { return focus_; }
    // True while the keyboard is in use: its focus frame shows until the next mouse click.
    bool KeyboardInUse() const { return keyboardInUse_; }
    // A square in words, as a screen reader says it: "Reihe 5, Spalte 6: Kugel, kann springen".
    QString SquareDescription(TSquareIndex index) const;
    // Handles one key; false when the key is not the board's.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);

signals:
    // A legal jump the user entered. The view never applies it; the receiver does.
    void OnMove(pegu::TBoardView* sender, const pegu::TMove& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPixmap& Sprite(int k) { return sprites_[static_cast<std::size_t>(k + 1)]; }
    void LoadSprites(int scale);
    bool EnsureBuffer();  // matches buffer and sprites to the device pixel ratio
    void PaintBuffer();
    void DrawSquareInBuffer(TSquareIndex index);
    QRect CellRect(const TSquare& square) const;

    const TBoard* board_ = nullptr;
    QColor backColor_;
    QPoint origin_{Margin, Margin};
    std::array<QPixmap, 8> sprites_;  // -1 ring, 0 background, 1 tile, 2..6 balls
    TSquare selected_{};
    int cellSize_ = LogicalCellSize;
    int spriteScale_ = 0;  // device pixels per logical pixel of the loaded sheet
    QPixmap buffer_;
    bool bufferValid_ = false;
    std::function<bool()> keysAllowed_;
    TSquareIndex focus_ = 0;
    bool keyboardInUse_ = false;
    void MoveFocus(int rowStep, int colStep);
    // Tells a screen reader that the square in focus, or what is on it, has changed.
    void AnnounceFocus();
};

}  // namespace pegu
