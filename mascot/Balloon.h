// SPDX-License-Identifier: GPL-3.0-or-later
// TBalloonControl and TBalloon: speech balloons with an arrow that point at a screen point.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPolygon>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace pegu {

// Where the balloon stands relative to its point (the arrow sits at the opposite corner).
enum TBalloonPosition : quint8 {
    blnArrowTopLeft,
    blnArrowTopRight,
    blnArrowBottomLeft,
    blnArrowBottomRight,
};

enum TBalloonType : quint8 { blnInfo, blnError, blnWarning };

// "INFO", "ERROR" or "WARNING"; "INFO" for an unknown value.
QString BalloonIconName(TBalloonType type);
// Our own 16 x 16 icon of that name, drawn for the given device pixel ratio.
QPixmap BalloonIcon(const QString& name, qreal devicePixelRatio);

// Where the parts of a balloon go, for the sizes of its two texts.
struct TBalloonLayout {
    QPoint TitlePos;
    QPoint TextPos;
    QPoint IconPos;
    bool HasIcon = false;
    int Width = 0;
    int Height = 0;
};

class TBalloon : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowColor = 0x3a6ea5;  // RGB(58, 110, 165)

    TBalloon();
    ~TBalloon() override;

    // Lays the window out, shapes it and shows it without taking the focus.
    void ShowAt(int x, int y, const QString& title, const QString& text, TBalloonType balloonType,
                int duration, TBalloonPosition position);

    // Pure rules of ShowAt, for the label sizes as measured.
    static TBalloonLayout Layout(TBalloonPosition position, const QString& title, QSize titleSize,
                                 QSize textSize);
    // The window's top-left corner that puts the arrow's tip at (x, y).
    static QPoint Placement(TBalloonPosition position, int x, int y, int width, int height);
    // The rounded body and the arrow, in window coordinates.
    static QRect BodyRect(TBalloonPosition position, int width, int height);
    static QPolygon Arrow(TBalloonPosition position, int width, int height);
    // The arrow's corner that points at the balloon's point.
    static QPoint ArrowTip(TBalloonPosition position, int width, int height);
    // The window's shape: rounded body (corner ellipse 7 x 7) united with the arrow.
    static QRegion Shape(TBalloonPosition position, int width, int height);

    bool IsClosed() const { return closed_; }

    QLabel* TitleLabel;
    QLabel* TextLabel;
    QLabel* Icon;
    QTimer* Timer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool closed_ = false;
};

class TBalloonControl : public QObject {
    Q_OBJECT

public:
    explicit TBalloonControl(QObject* parent = nullptr);
    ~TBalloonControl() override;

    QString Title;
    QStringList Text;
    qint32 Duration = 0;  // seconds; 0 never closes by itself
    qint32 PixelCoordinateX = 0;
    qint32 PixelCoordinateY = 0;
    TBalloonPosition Position = blnArrowTopLeft;
    TBalloonType BalloonType = blnInfo;

    // Opens another balloon with these settings; translucent ones are mostly see-through.
    TBalloon* Show(bool translucent);
    // Closes every open balloon of the program; returns how many it closed.
    static int Hide();
    // The balloons that are open now.
    static QList<TBalloon*> OpenBalloons();
};

}  // namespace pegu
