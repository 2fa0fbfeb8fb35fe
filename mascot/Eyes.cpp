// SPDX-License-Identifier: GPL-3.0-or-later
// TCustomEyes / TEyes: a pair of eyes whose pupils follow the mouse pointer on the screen.
#include "Eyes.h"

#include <QCursor>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace pegu {

namespace {

// Draws two eyes and moves their pupils towards the mouse pointer. A timer calls Tick, which reads
// the pointer and lets UpdatePupils work out both pupil centres through PupilPosition; a repaint
// is requested only if one has changed. Centres are kept in screen coordinates and mapped back to
// the control when painted. An x of -1 marks pupils not yet computed, the state that Invalidate
// restores after a size change.
int Sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The box of a Windows-style ellipse (right and bottom exclusive) for a 1-pixel pen.
QRectF EllipseBox(int left, int top, int right, int bottom) {
    // The half-pixel inset keeps a 1-pixel pen inside the bounds: (0, 0, 11, 17) becomes a 10 x 16
    // box at (0.5, 0.5), whose stroke reaches exactly 11 and 17.
    return QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
}

}  // namespace

QPoint PupilPosition(QPoint pointer, QPoint origin, int width, int height, int pupilMargin,
                     int index) {
    const int leftEyeRight = width / 2 - 1;
    const int rightEyeLeft = width / 2 + 1;
    const int eyeCenterX = index == 0 ? width / 4 : rightEyeLeft + width / 4;

    const double cx = pointer.x();
    const double cy = pointer.y();
    const double ex = origin.x() + eyeCenterX;
    const double ey = origin.y() + height / 2.0;
    const double rx = leftEyeRight / 2.0 - pupilMargin;
    const double ry = height / 2.0 - pupilMargin;
    const double dx = cx - ex;
    const double dy = cy - ey;

    double x;
    double y;
    // Off the axes, m is the distance from the eye's centre to the ellipse with radii rx and ry in
    // the pointer's direction. A pointer farther away puts the pupil on that ellipse, a nearer one
    // directly under itself. For a 25 x 17 control at (0, 0) with margin 2 and the pointer at (36,
    // 48), the left pupil lands at about (8.9, 12.3), cut to (8, 12).
    if (dx != 0 && dy != 0) {
        double a = std::atan(dy / dx);
        // atan covers only the right half-plane, so directions to the left need half a turn more.
        if (dx < 0)
            a += M_PI;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double k = std::sqrt((ry * c) * (ry * c) + (rx * s) * (rx * s));
        const double qx = rx * ry * c / k;
        const double qy = rx * ry * s / k;
        const double m = std::sqrt(qx * qx + qy * qy);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > m) {
            x = ex + m * c;
            y = ey + m * s;
        } else {
            x = cx;
            y = cy;
        }
    } else {
        // On an axis the slope would be zero or a division by zero, so each coordinate is limited
        // by its own radius; Sign gives 0 for no offset and keeps the centre.
        x = std::abs(dx) < rx ? cx : ex + Sign(dx) * rx;
        y = std::abs(dy) < ry ? cy : ey + Sign(dy) * ry;
    }
    return QPoint(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
}

TCustomEyes::TCustomEyes(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(TickInterval);
    connect(&timer_, &QTimer::timeout, this, &TCustomEyes::Tick);
    resize(100, 100);
    Invalidate();
    timer_.start();
}

TCustomEyes::~TCustomEyes() = default;

void TCustomEyes::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, qMin(height, width));
    // A hidden control hears of its new size only when shown; the pupils need it now.
    Invalidate();
}

void TCustomEyes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Never taller than wide, however the size was set.
    if (height() > width()) {
        // The nested resize brings another resizeEvent with equal sides, and that one calls
        // Invalidate.
        resize(width(), width());
        return;
    }
    Invalidate();
}

void TCustomEyes::Invalidate() {
    drawnPointer_ = QPoint(-1, -1);
    drawnPupil1_ = QPoint(-1, -1);
    drawnPupil2_ = QPoint(-1, -1);
    // Integer division: 25 x 17 gives 42 / 20 = 2 and a margin of 2, while 100 x 100 gives 10 and
    // 11. Tiny controls keep a radius of 1.
    pupilRadius_ = (height() > 10 && width() > 10) ? (height() + width()) / 20 : 1;
    pupilMargin_ = static_cast<int>(pupilRadius_ * 1.175);
    update();
}

QPoint TCustomEyes::ReadPointer() const { return QCursor::pos(); }

void TCustomEyes::Tick() {
    const QPoint pointer = ReadPointer();
    if (pointer == drawnPointer_)
        return;
    // PupilPos reads pointer_, so it must be set before UpdatePupils runs.
    pointer_ = pointer;
    UpdatePupils();
    drawnPointer_ = pointer;
}

void TCustomEyes::UpdatePupils() {
    const QPoint p1 = PupilPos(0);
    const QPoint p2 = PupilPos(1);
    if (p1 == drawnPupil1_ && p2 == drawnPupil2_)
        return;
    drawnPupil1_ = p1;
    drawnPupil2_ = p2;
    // The whole control is a few pixels: one repaint erases the old pupils and draws the new.
    update();
}

QPoint TCustomEyes::PupilPos(int index) const {
    return PupilPosition(pointer_, mapToGlobal(QPoint(0, 0)), width(), height(), pupilMargin_,
                         index);
}

void TCustomEyes::DrawPupils(QPainter& painter, QPoint p1, QPoint p2, bool usePupilColor) {
    const QColor color = usePupilColor ? pupilColor_ : eyeColor_;
    painter.setBrush(color);
    painter.setPen(QPen(color, 1));
    const int r = pupilRadius_;
    for (const QPoint& screen : {p1, p2}) {
        const QPoint p = mapFromGlobal(screen);
        painter.drawEllipse(EllipseBox(p.x() - r, p.y() - r, p.x() + r, p.y() + r));
    }
}

void TCustomEyes::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(eyeColor_);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawEllipse(EllipseBox(0, 0, LeftEyeRight(), height()));
    painter.drawEllipse(EllipseBox(RightEyeLeft(), 0, width(), height()));
    if (drawnPupil1_.x() != -1)
        DrawPupils(painter, drawnPupil1_, drawnPupil2_, true);
}

void TCustomEyes::setActive(bool active) {
    if (active == timer_.isActive())
        return;
    if (active) {
        // Invalidate hides the pupils until the next tick computes them afresh, up to about 100 ms
        // later.
        timer_.start();
        Invalidate();
    } else {
        // The pupils stay where they are.
        timer_.stop();
        update();
    }
}

void TCustomEyes::setEyeColor(const QColor& color) {
    if (color == eyeColor_)
        return;
    eyeColor_ = color;
    update();
}

void TCustomEyes::setPupilColor(const QColor& color) {
    if (color == pupilColor_)
        return;
    pupilColor_ = color;
    update();
}

}  // namespace pegu
