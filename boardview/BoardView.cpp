// SPDX-License-Identifier: GPL-3.0-or-later
// The board view: draws the board model with sprites and turns mouse clicks into moves.
#include "BoardView.h"

#include "BoardAccessible.h"
#include "Services.h"

#include <QAccessible>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <cstdlib>
#include <utility>

namespace pegu {

// ---- Sound cues -----------------------------------------------------------------------------

namespace {

// Keeps a picture of the board in an off-screen pixmap and turns mouse and keys into selections
// and moves. PaintBuffer draws the whole picture, DrawSquare patches one cell, and paintEvent
// copies it to the screen; bufferValid_ tells whether it can be patched or must be drawn anew.
// Mouse and keys meet in ActOn, which changes the selection or emits OnMove. The view only reads
// the board, so a change to it shows once the squares are drawn again.
TTonePlayer& TonePlayer() {
    static TTonePlayer player;
    return player;
}

void Tone(qint32 frequency, qint32 durationMs, quint8 amplitude) {
    // A tone holds its caller for its length: what was drawn before it is shown first.
    PaintPending();
    if (TonePlayer())
        TonePlayer()(frequency, durationMs, amplitude);
    else
        PlayTone(frequency, durationMs, amplitude);
}

}  // namespace

void SetTonePlayer(TTonePlayer player) { TonePlayer() = std::move(player); }

void ClickSound() { Tone(1200, 5, 5); }

void MoveSound() { Tone(900, 20, 20); }

void LevelSound() {
    Tone(900, 20, 20);
    Tone(1200, 5, 5);
    Tone(1600, 5, 15);
}

// ---- Background colour cycle ----------------------------------------------------------------

namespace {

const std::array<QColor, BackColorCount> BackColors = {
    QColor(96, 128, 64), QColor(128, 96, 64), QColor(60, 51, 210), QColor(0, 0, 128),
    QColor(56, 104, 214), QColor(0, 128, 0),  QColor(0, 128, 128), QColor(255, 255, 255),
};

int backColorIndex = 0;  // the colour is not kept between runs

const QColor FrameColor(0, 128, 0);

// The pointer shape is one setting for the whole application, shared with the busy cursor.
void SetScreenCursor(bool hand) {
    if (hand) {
        // Override cursors form a stack. One is pushed only when there is none, and otherwise the
        // top is changed, so many mouse moves leave no pile of cursors behind.
        const QCursor* current = QGuiApplication::overrideCursor();
        if (!current)
            QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        else if (current->shape() != Qt::PointingHandCursor)
            QGuiApplication::changeOverrideCursor(QCursor(Qt::PointingHandCursor));
    } else {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace

QColor BackColorOf(int index) { return BackColors.at(static_cast<std::size_t>(index)); }

int BackColorIndex() { return backColorIndex; }

// ---- The view -------------------------------------------------------------------------------

TBoardView::TBoardView(QWidget* owner) : QWidget(owner) {
    // First, because it sets cellSize_, from which the fixed size below is worked out, and makes
    // the cell that FillBackCell colours.
    LoadSprites(devicePixelRatioF() > 1.0 ? 2 : 1);
    SetBackColor(BackColors[static_cast<std::size_t>(backColorIndex)]);
    FillBackCell();
    setFixedSize(PlaySize * cellSize_ + 2 * Margin, PlaySize * cellSize_ + 2 * Margin);
    // Without tracking, Qt sends moves only while a button is down, and the hand would not appear
    // over a ball that can jump.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    InstallBoardAccessibility();
}

TBoardView::~TBoardView() = default;

void TBoardView::SetBoard(const TBoard* board) {
    // The view does not own the board, which must stay alive while it is set. Null is allowed and
    // paints nothing. Selection and focus are kept.
    board_ = board;
    bufferValid_ = false;
    update();
}

void TBoardView::SetBackColor(const QColor& colour) { backColor_ = colour; }

void TBoardView::FillBackCell() {
    Sprite(0).fill(backColor_);
}

void TBoardView::LoadSprites(int scale) {
    QImage sheet(scale == 2 ? QStringLiteral(":/balls@2x.png") : QStringLiteral(":/balls.png"));
    if (sheet.isNull()) {
        qWarning("TBoardView: the sprite sheet \"balls\" is missing");
        return;
    }
    sheet = sheet.convertToFormat(QImage::Format_ARGB32);
    const int cellPixels = sheet.height();
    // The top left pixel gives the transparent colour. Alpha is forced to full here and in the
    // comparison, so only red, green and blue decide.
    const QRgb key = sheet.pixel(0, 0) | 0xff000000u;
    spriteScale_ = scale;
    cellSize_ = cellPixels / scale;

    for (int k = -1; k <= 6; ++k) {
        if (k == 0) {
            // Cell 0 is not cut from the sheet. A new pixmap has undefined contents, so
            // FillBackCell must run after LoadSprites.
            QPixmap back(cellPixels, cellPixels);
            back.setDevicePixelRatio(scale);
            Sprite(0) = back;
            continue;
        }
        // The ring, k = -1, is in the sheet's first cell; the others lie at their own number. With
        // 60-pixel cells, k = 3 starts at x = 180.
        QImage cell = sheet.copy((k < 0 ? 0 : k) * cellPixels, 0, cellPixels, cellPixels);
        for (int y = 0; y < cellPixels; ++y) {
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < cellPixels; ++x)
                if ((line[x] | 0xff000000u) == key)
                    line[x] = 0;
        }
        QPixmap sprite = QPixmap::fromImage(cell);
        sprite.setDevicePixelRatio(scale);
        Sprite(k) = sprite;
    }
}

// Brings sprites and pixmap in line with the screen's pixel ratio. True means the old picture is
// gone and must be drawn whole. From 1.25 to 1.5 the sprites stay at scale 2 and only the pixmap
// is made anew.
bool TBoardView::EnsureBuffer() {
    const qreal dpr = devicePixelRatioF();
    const int scale = dpr > 1.0 ? 2 : 1;
    bool changed = false;
    if (scale != spriteScale_) {
        LoadSprites(scale);
        FillBackCell();
        changed = true;
    }
    if (buffer_.isNull() || !qFuzzyCompare(buffer_.devicePixelRatio(), dpr)) {
        // Rounded up so that the last column and row are covered: 333 wide at 1.5 is 499.5, hence
        // 500 pixels.
        buffer_ = QPixmap(qCeil(width() * dpr), qCeil(height() * dpr));
        buffer_.setDevicePixelRatio(dpr);
        changed = true;
    }
    if (changed)
        bufferValid_ = false;
    return changed;
}

QRect TBoardView::CellRect(const TSquare& square) const {
    return QRect(origin_.x() + (square.Col - 1) * cellSize_, origin_.y() + (square.Row - 1) * cellSize_,
                 cellSize_, cellSize_);
}

void TBoardView::PaintBuffer() {
    QPainter p(&buffer_);
    p.fillRect(rect(), backColor_);
    const int w = width(), h = height();
    p.fillRect(0, 0, 1, h, FrameColor);
    p.fillRect(0, 0, w, 1, FrameColor);
    p.fillRect(w - 1, 0, 1, h, FrameColor);
    p.fillRect(0, h - 1, w, 1, FrameColor);
    // Ended before the squares are drawn, since each opens its own painter and a pixmap takes one
    // at a time.
    p.end();
    for (int row = 1; row <= PlaySize; ++row)
        for (int col = 1; col <= PlaySize; ++col)
            DrawSquareInBuffer(SquareIndexOf(row, col));
    bufferValid_ = true;
}

void TBoardView::DrawSquareInBuffer(TSquareIndex index) {
    const TSquare square = board_->GetSquare(index);
    if (square.State < StateHole || square.State > LastColour)
        return;
    const QPoint at = CellRect(square).topLeft();
    QPainter p(&buffer_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);  // only matters at fractional ratios
    // The opaque background cell wipes the old ball and ring.
    p.drawPixmap(at, Sprite(0));
    p.drawPixmap(at, Sprite(StateHole));
    if (square.State >= FirstColour)
        p.drawPixmap(at, Sprite(square.State));
    if (square.Index == selected_.Index)
        p.drawPixmap(at, Sprite(-1));
}

void TBoardView::Paint() {
    if (!board_)
        return;
    EnsureBuffer();
    PaintBuffer();
    update();
}

void TBoardView::DrawSquare(TSquareIndex index) {
    if (!board_)
        return;
    // EnsureBuffer must be asked first: it may make a new pixmap and clear bufferValid_. One cell
    // can be patched only into a picture that is otherwise current.
    if (EnsureBuffer() || !bufferValid_) {
        Paint();
        return;
    }
    DrawSquareInBuffer(index);
    update(CellRect(board_->GetSquare(index)));
}

void TBoardView::DrawMove(const TMove& move) {
    // The move gives only the places; what is drawn comes from the board, so the board must have
    // changed before this is called.
    DrawSquare(move.From.Index);
    DrawSquare(move.Over.Index);
    DrawSquare(move.To.Index);
}

void TBoardView::RingSquare(const TSquare& square) {
    const TSquareIndex old = selected_.Index;
    // Set before the old square is drawn, or that one would get its ring back. Index 0 means no
    // selection.
    selected_ = square;
    if (old != 0 && old != square.Index)
        DrawSquare(old);
    DrawSquare(square.Index);
}

void TBoardView::Deselect() {
    if (selected_.Index == 0)
        return;
    const TSquareIndex old = selected_.Index;
    selected_ = TSquare{};
    DrawSquare(old);
}

void TBoardView::Redraw() {
    selected_ = TSquare{};
    if (!board_)
        return;
    EnsureBuffer();
    PaintBuffer();
    // Shows the picture before returning, where update() in Paint would wait for the event loop.
    repaint();
}

void TBoardView::ChangeBackColor() {
    backColorIndex = backColorIndex == BackColorCount - 1 ? 0 : backColorIndex + 1;
    SetBackColor(BackColors[static_cast<std::size_t>(backColorIndex)]);
    FillBackCell();
    Redraw();
}

// ---- Mouse play -------------------------------------------------------------------------------

TSquareIndex TBoardView::SquareIndexAt(int x, int y) const {
    // Integer division truncates toward zero: the margin left of and above the area counts as
    // column or row 1.
    const int row = (y - origin_.y()) / cellSize_ + 1;
    const int col = (x - origin_.x()) / cellSize_ + 1;
    return SquareIndexOf(row, col);
}

// Decides the hand cursor, whether ActOn selects a ball, and the words of SquareDescription. A
// ball needs some jump; an empty square needs the selected ball to be able to land there.
bool TBoardView::CanAct(const TSquare& square) const {
    if (!board_)
        return false;
    if (square.State >= FirstColour)
        return board_->CanJump(square.Index);
    if (square.State == StateHole)
        return selected_.Index != 0 && board_->MoveBetween(selected_.Index, square.Index).has_value();
    return false;
}

void TBoardView::MouseMove(Qt::KeyboardModifiers, int x, int y) {
    // While a button is held, moves outside the widget arrive here too.
    if (!rect().contains(x, y) || !board_) {
        SetScreenCursor(false);
        return;
    }
    SetScreenCursor(CanAct(board_->GetSquare(SquareIndexAt(x, y))));
}

void TBoardView::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    // One limit serves both directions, which relies on the origin having equal x and y.
    const int end = origin_.x() + PlaySize * cellSize_;  // 327, first pixel past the area
    if (!board_ || x < origin_.x() || x >= end || y < origin_.y() || y >= end)
        return;
    ActOn(SquareIndexAt(x, y), button);
}

void TBoardView::ActOn(TSquareIndex index, Qt::MouseButton button) {
    if (!board_)
        return;
    const TSquare square = board_->GetSquare(index);
    if (square.State == StateOutside) {
        if (button == Qt::RightButton)
            ChangeBackColor();
    } else if (square.State == StateHole) {
        if (button != Qt::LeftButton || selected_.Index == 0)
            return;
        const std::optional<TMove> move = board_->MoveBetween(selected_.Index, index);
        if (!move)
            return;
        // Cleared before the signal, so the receiver finds no selection and a redraw of the square
        // has no ring. The ring stays in the pixmap until then.
        selected_ = TSquare{};
        emit OnMove(this, *move);
    } else if (square.State >= FirstColour) {
        if (button != Qt::LeftButton || !CanAct(square))
            return;
        // Order matters: the old ring goes before the new ball is selected, and the new ring is
        // drawn before the click, which holds the caller.
        Deselect();
        selected_ = square;
        DrawSquare(square.Index);
        ClickSound();
    }
}

// ---- Qt events --------------------------------------------------------------------------------

void TBoardView::paintEvent(QPaintEvent*) {
    if (!board_)
        return;  // nothing at all, not even the background, until there is a board
    EnsureBuffer();
    if (!bufferValid_)
        PaintBuffer();
    QPainter p(this);
    p.drawPixmap(0, 0, buffer_);
    if (focus_ != 0 && keyboardInUse_ && hasFocus() && board_->InLevel(focus_)) {
        // The keyboard focus: a light frame around the cell, drawn over the picture only.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 230), 2.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The pen reaches 1 to each side of its line, so with an inset of 1.5 the frame covers 0.5
        // to 2.5 inside the edge and stays off the neighbouring cells.
        p.drawRoundedRect(QRectF(CellRect(board_->GetSquare(focus_))).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
}

void TBoardView::SetKeysAllowed(std::function<bool()> allowed) { keysAllowed_ = std::move(allowed); }

void TBoardView::MoveFocus(int rowStep, int colStep) {
    if (!board_)
        return;
    // A first arrow key only sets the focus, without a step.
    if (focus_ == 0 || !board_->InLevel(focus_)) {
        // Start on the selected ball, else on the level's square nearest the middle.
        TSquareIndex best = 0;
        int bestDistance = 1000;
        for (int r = 1; r <= PlaySize; ++r)
            for (int c = 1; c <= PlaySize; ++c) {
                const TSquareIndex i = SquareIndexOf(r, c);
                const int distance = std::abs(r - 6) + std::abs(c - 6);
                // Strictly less keeps the first of equals in row order: if (6, 6) is off the
                // level, (5, 6) wins over (6, 5), both at distance 1.
                if (board_->InLevel(i) && distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
        focus_ = selected_.Index != 0 ? selected_.Index : best;
    } else {
        // The next square of the level in that direction; squares off the level are passed over.
        int r = board_->GetSquare(focus_).Row + rowStep, c = board_->GetSquare(focus_).Col + colStep;
        while (r >= 1 && r <= PlaySize && c >= 1 && c <= PlaySize) {
            if (board_->InLevel(SquareIndexOf(r, c))) {
                focus_ = SquareIndexOf(r, c);
                break;
            }
            r += rowStep;
            c += colStep;
        }
    }
    update();
    AnnounceFocus();
}

bool TBoardView::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // True claims the key for the board; false lets keyPressEvent pass it to QWidget. Shift and
    // keypad modifiers make no difference.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        break;
    default:
        return false;
    }
    if (!board_ || (keysAllowed_ && !keysAllowed_()))
        return true;  // the board's keys, but nothing may change now
    // The focus frame shows again while the keys are used.
    if (!keyboardInUse_) {
        keyboardInUse_ = true;
        update();
    }

    switch (key) {
    case Qt::Key_Left: MoveFocus(0, -1); break;
    case Qt::Key_Right: MoveFocus(0, 1); break;
    case Qt::Key_Up: MoveFocus(-1, 0); break;
    case Qt::Key_Down: MoveFocus(1, 0); break;
    case Qt::Key_Escape: Deselect(); break;
    default:
        // Only Space, Return and Enter get here, the first switch having turned other keys away.
        // Without a focus they just set one.
        if (focus_ == 0) {
            MoveFocus(0, 0);
        } else {
            // Sent as a left click, so it cannot change the background colour. Announced
            // afterwards because the description may now say something new.
            ActOn(focus_, Qt::LeftButton);
            AnnounceFocus();
        }
        break;
    }
    return true;
}

void TBoardView::keyPressEvent(QKeyEvent* event) {
    if (KeyPress(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TBoardView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TBoardView::mousePressEvent(QMouseEvent* event) {
    // The player has gone back to the mouse: the keyboard's focus frame goes until the next key.
    if (keyboardInUse_) {
        keyboardInUse_ = false;
        update();
    }
    // Taking the press keeps the mouse on this control until the release.
    event->accept();
}

QString TBoardView::SquareDescription(TSquareIndex index) const {
    if (!board_)
        return {};
    const TSquare square = board_->GetSquare(index);
    QString what;
    if (square.State >= FirstColour) {
        what = tr("Kugel");
        if (index == selected_.Index)
            what += tr(", gewählt");
        else if (CanAct(square))
            what += tr(", kann springen");
    } else if (square.State == StateHole) {
        what = tr("leeres Feld");
        if (CanAct(square))
            what += tr(", Sprungziel");
    } else {
        what = tr("nicht im Spiel");
    }
    return tr("Reihe %1, Spalte %2: %3").arg(square.Row).arg(square.Col).arg(what);
}

void TBoardView::AnnounceFocus() {
    if (!QAccessible::isActive())
        return;
    // The accessible name is the focused square's description, so the reader is told to fetch it
    // again.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TBoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // Floored, as -0.4 cast to int would be 0 and count as inside.
    MouseMove(event->modifiers(), qFloor(pos.x()), qFloor(pos.y()));
    event->accept();
}

void TBoardView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    MouseUp(event->button(), event->modifiers(), qFloor(pos.x()), qFloor(pos.y()));
    event->accept();
}

}  // namespace pegu
