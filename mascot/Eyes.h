// SPDX-License-Identifier: GPL-3.0-or-later
// TCustomEyes / TEyes: a pair of eyes whose pupils follow the mouse pointer on the screen.
#pragma once

#include <QColor>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace pegu {

// The pupil centre of one eye, in screen coordinates, for a pointer at `pointer` and a
// control of width x height whose top-left corner is at `origin` on the screen.
// Index 0 is the left eye, any other index the right one.
QPoint PupilPosition(QPoint pointer, QPoint origin, int width, int height, int pupilMargin,
                     int index);

class TCustomEyes : public QWidget {
    Q_OBJECT

public:
    static constexpr int TickInterval = 100;

    explicit TCustomEyes(QWidget* parent = nullptr);
    ~TCustomEyes() override;

    // Moves and sizes the control; a height greater than the width is cut to the width.
    void SetBounds(int left, int top, int width, int height);
    // Forgets the drawn pupils, recomputes their size and asks for a repaint.
    void Invalidate();

    virtual void Tick();
    virtual int LeftEyeRight() const { return width() / 2 - 1; }
    virtual int RightEyeLeft() const { return width() / 2 + 1; }
    virtual int EyeCenterX(int index) const {
        return index == 0 ? width() / 4 : RightEyeLeft() + width() / 4;
    }
    virtual QPoint PupilPos(int index) const;
    virtual void DrawPupils(QPainter& painter, QPoint p1, QPoint p2, bool usePupilColor);
    virtual void UpdatePupils();

    int PupilRadius() const { return pupilRadius_; }
    int PupilMargin() const { return pupilMargin_; }
    // The pupils as last computed (screen coordinates); x is -1 before the first tick.
    QPoint DrawnPupil(int index) const { return index == 0 ? drawnPupil1_ : drawnPupil2_; }
    QPoint DrawnPointer() const { return drawnPointer_; }

protected:
    // Where the pointer is on the screen; tests feed their own positions.
    virtual QPoint ReadPointer() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    bool active() const { return timer_.isActive(); }
    void setActive(bool active);
    QColor eyeColor() const { return eyeColor_; }
    void setEyeColor(const QColor& color);
    QColor pupilColor() const { return pupilColor_; }
    void setPupilColor(const QColor& color);

private:
    QTimer timer_;
    QColor eyeColor_{Qt::white};
    QColor pupilColor_{Qt::black};
    QPoint pointer_{-1, -1};
    QPoint drawnPointer_{-1, -1};
    QPoint drawnPupil1_{-1, -1};
    QPoint drawnPupil2_{-1, -1};
    int pupilRadius_ = 1;
    int pupilMargin_ = 1;
};

class TEyes : public TCustomEyes {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QColor EyeColor READ EyeColor WRITE SetEyeColor)
    Q_PROPERTY(QColor PupilColor READ PupilColor WRITE SetPupilColor)

public:
    using TCustomEyes::TCustomEyes;

    bool Active() const { return active(); }
    void SetActive(bool value) { setActive(value); }
    QColor EyeColor() const { return eyeColor(); }
    void SetEyeColor(const QColor& value) { setEyeColor(value); }
    QColor PupilColor() const { return pupilColor(); }
    void SetPupilColor(const QColor& value) { setPupilColor(value); }
};

}  // namespace pegu
