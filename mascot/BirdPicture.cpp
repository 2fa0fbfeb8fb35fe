// SPDX-License-Identifier: GPL-3.0-or-later
// The bird: our own drawing in three frames, and the picture control that plays them.
#include "BirdPicture.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

namespace pegu {

namespace {

// Draws the bird with vector shapes, beak shut or open, and plays a short beak animation in a
// widget. Restart starts a clock and a timer; on each tick NextFrame asks BeakOpenAt for the
// beak's state at the elapsed time and requests a repaint only when that state changes. paintEvent
// then shows one of two cached images made by DrawBird. All drawing coordinates are logical
// pixels, so the same numbers serve every device pixel ratio.
const QColor Outline(20, 28, 40);
const QColor Feathers(36, 54, 79);
const QColor WingShade(27, 41, 61);
const QColor Belly(250, 246, 232);
const QColor Beak(242, 154, 31);
const QColor BeakShade(196, 106, 12);
const QColor Mouth(128, 24, 32);
const QColor Cheek(255, 150, 160, 150);

void DrawBeak(QPainter& p, bool open) {
    p.setPen(QPen(Outline, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (!open) {
        QPainterPath beak;
        beak.moveTo(22.5, 18.5);
        beak.quadTo(29.0, 15.5, 35.5, 18.5);
        beak.quadTo(33.0, 25.0, 29.0, 28.0);
        beak.quadTo(25.0, 25.0, 22.5, 18.5);
        p.setBrush(Beak);
        p.drawPath(beak);
        p.setPen(QPen(BeakShade, 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24.5, 21.5), QPointF(33.5, 21.5));
        return;
    }
    // The grin: a wide open mouth between the two halves of the beak.
    QPainterPath mouth;
    // Painted from back to front: the mouth, the pink ellipse inside it, then the two beak halves,
    // which cover the mouth's upper and lower edges.
    mouth.moveTo(21.5, 20.0);
    mouth.quadTo(29.0, 22.0, 36.5, 20.0);
    mouth.quadTo(34.5, 30.5, 29.0, 31.0);
    mouth.quadTo(23.5, 30.5, 21.5, 20.0);
    p.setBrush(Mouth);
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 90, 100));
    p.drawEllipse(QPointF(29.0, 28.0), 3.5, 1.8);

    // The outline pen has to be set again, since the ellipse above was drawn without one.
    p.setPen(QPen(Outline, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath upper;
    upper.moveTo(21.0, 19.5);
    upper.quadTo(29.0, 14.5, 37.0, 19.5);
    upper.quadTo(29.0, 23.5, 21.0, 19.5);
    p.setBrush(Beak);
    p.drawPath(upper);
    QPainterPath lower;
    lower.moveTo(23.5, 29.0);
    lower.quadTo(29.0, 31.0, 34.5, 29.0);
    lower.quadTo(32.0, 33.5, 29.0, 33.5);
    lower.quadTo(26.0, 33.5, 23.5, 29.0);
    p.drawPath(lower);
}

}  // namespace

QImage DrawBird(bool beakOpen, qreal devicePixelRatio) {
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    // Rounded up, so that a fractional ratio does not cut off the last column or row.
    QImage image(qCeil(BirdWidth * dpr), qCeil(BirdHeight * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, and BirdShape relies on the background having zero
    // alpha.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Feet first, so the body stands on them.
    p.setPen(outline);
    p.setBrush(Beak);
    p.drawEllipse(QPointF(21.0, 75.5), 6.5, 3.5);
    p.drawEllipse(QPointF(37.0, 75.5), 6.5, 3.5);

    // Wings behind the body.
    p.setBrush(WingShade);
    // The wing is drawn round the origin so that it turns about its own centre; restore then
    // undoes the shift and the turn. Opposite angles make both wings spread outwards at the
    // bottom.
    p.save();
    p.translate(11.0, 50.0);
    p.rotate(18);
    p.drawEllipse(QPointF(0, 0), 4.5, 12.0);
    p.restore();
    p.save();
    p.translate(46.0, 50.0);
    p.rotate(-18);
    p.drawEllipse(QPointF(0, 0), 4.5, 12.0);
    p.restore();

    // Body and head.
    p.setBrush(Feathers);
    p.drawEllipse(QPointF(28.5, 51.0), 18.5, 22.0);
    p.drawEllipse(QPointF(29.0, 20.0), 16.5, 15.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Belly);
    p.drawEllipse(QPointF(28.5, 54.0), 12.0, 16.5);
    p.setBrush(Cheek);
    p.drawEllipse(QPointF(18.0, 25.0), 3.0, 2.0);
    p.drawEllipse(QPointF(40.0, 25.0), 3.0, 2.0);

    // The eyes, where the eyes control lies over them: boxes 17..28 and 30..42, rows 0..17.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::white);
    // With a pen 1 wide, the half-pixel offsets make the outline fill whole pixels: 17.5 to 27.5
    // widens to exactly 17 to 28.
    p.drawEllipse(QRectF(17.5, 0.5, 10, 16));
    p.drawEllipse(QRectF(30.5, 0.5, 11, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 110, 165));
    p.drawEllipse(QPointF(23.0, 9.0), 2.0, 2.0);
    p.drawEllipse(QPointF(36.0, 9.0), 2.0, 2.0);

    DrawBeak(p, beakOpen);
    p.end();
    return image;
}

QRegion BirdShape() {
    QRegion shape;
    // Both beak states are joined, so one region fits the bird throughout the animation. The ratio
    // of 1.0 keeps the region in logical pixels.
    for (bool open : {false, true}) {
        const QImage image = DrawBird(open, 1.0);
        shape += QRegion(QBitmap::fromImage(image.createAlphaMask()));
    }
    return shape;
}

bool BeakOpenAt(qint64 elapsedMs) {
    if (elapsedMs < 0 || elapsedMs >= TBirdPicture::AnimationLength)
        return false;
    // Each 200 ms cycle has the beak open from 50 up to but not including 150. At 430 ms t is 30
    // and it is shut; at 470 ms t is 70 and it is open.
    const qint64 t = elapsedMs % 200;
    return t >= 50 && t < 150;
}

TBirdPicture::TBirdPicture(QWidget* parent) : QWidget(parent) {
    frameTimer_.setInterval(10);
    connect(&frameTimer_, &QTimer::timeout, this, &TBirdPicture::NextFrame);
}

void TBirdPicture::Restart() {
    // Starts again from zero even when an animation is already running.
    clock_.start();
    beakOpen_ = false;
    frameTimer_.start();
    update();
}

void TBirdPicture::NextFrame() {
    const qint64 elapsed = clock_.elapsed();
    // Taken from the clock and not from a count of ticks, so late ticks do not stretch the
    // animation. From AnimationLength on the answer is false, so the tick that stops the timer
    // also shuts the beak.
    const bool open = BeakOpenAt(elapsed);
    if (elapsed >= AnimationLength)
        frameTimer_.stop();
    if (open != beakOpen_) {
        beakOpen_ = open;
        update();
    }
}

QPoint TBirdPicture::PictureOrigin() const {
    // Centres the picture; in a widget smaller than the bird the origin turns negative and the
    // edges are cut off.
    return QPoint((width() - BirdWidth) / 2, (height() - BirdHeight) / 2);
}

void TBirdPicture::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // The frames are redrawn only when the ratio changes, for example when the window moves to a
    // screen with another scale.
    if (framesDpr_ != dpr) {
        frames_[0] = DrawBird(false, dpr);
        frames_[1] = DrawBird(true, dpr);
        framesDpr_ = dpr;
    }
    QPainter p(this);
    p.drawImage(PictureOrigin(), frames_[beakOpen_ ? 1 : 0]);
}

}  // namespace pegu
