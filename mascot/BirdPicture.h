// SPDX-License-Identifier: GPL-3.0-or-later
// The bird: our own drawing in three frames, and the picture control that plays them.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace pegu {

inline constexpr int BirdWidth = 57;
inline constexpr int BirdHeight = 80;

// The bird with its beak closed (false) or open in a grin (true), 57 x 80 logical pixels.
QImage DrawBird(bool beakOpen, qreal devicePixelRatio);
// The pixels of the bird in either frame, in picture coordinates.
QRegion BirdShape();

// Which frame shows `elapsedMs` after the animation started: closed 50 ms, open 100 ms,
// closed 50 ms, played twice, then closed.
bool BeakOpenAt(qint64 elapsedMs);

// A picture control that shows the bird centred and plays its beak animation.
class TBirdPicture : public QWidget {
    Q_OBJECT

public:
    static constexpr int AnimationLength = 400;

    explicit TBirdPicture(QWidget* parent = nullptr);

    // Starts the animation from its first frame.
    void Restart();
    bool BeakOpen() const { return beakOpen_; }
    bool Playing() const { return frameTimer_.isActive(); }
    // Where the picture's top-left corner lies in this control.
    QPoint PictureOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    QTimer frameTimer_;
    QElapsedTimer clock_;
    bool beakOpen_ = false;
    QImage frames_[2];
    qreal framesDpr_ = 0;
};

}  // namespace pegu
