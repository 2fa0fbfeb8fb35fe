// SPDX-License-Identifier: GPL-3.0-or-later
// TBalloonControl and TBalloon: speech balloons with an arrow that point at a screen point.
#include "Balloon.h"

#include "DialogSupport.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pegu {

namespace {

// Builds speech balloons as small frameless windows whose arrow tip lands on a given screen point.
// TBalloonControl::Show creates a TBalloon and hands it its settings; ShowAt then measures the
// labels, gets sizes and positions from the static geometry methods, masks the window to its
// outline and shows it. The geometry methods must agree with each other, since Placement relies on
// where Arrow puts the tip. A balloon closes on a click, on its timer or through Hide, and then
// deletes itself. The control keeps no list of balloons: OpenBalloons finds them among the
// application's top-level widgets.
constexpr int TitleLeft = 34;
constexpr int TitleTop = 12;
constexpr int TextLeft = 10;
constexpr int IconLeft = 10;
constexpr int IconTop = 10;
// Height set aside for the arrow. A balloon below its point has its contents moved down by this
// much; one above its point gets it added at the foot.
constexpr int ArrowRoom = 20;

// True when the balloon stands below its point, so that the arrow is on its upper edge.
bool IsBottom(TBalloonPosition position) {
    return position == blnArrowBottomLeft || position == blnArrowBottomRight;
}

QString ForLabel(const QString& text) {
    QString shown = text;
    // Pairs go first; otherwise the lone-CR step would turn each CR LF into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The pixels of a region that touch its outside: the region less its one-pixel erosion.
QRegion Border(const QRegion& region) {
    // Each shifted copy takes away the pixels on one side. A 5 x 4 rectangle leaves an inner part
    // of 3 x 2, so its border is 20 - 6 = 14 pixels.
    QRegion inner = region;
    inner &= region.translated(1, 0);
    inner &= region.translated(-1, 0);
    inner &= region.translated(0, 1);
    inner &= region.translated(0, -1);
    return region.subtracted(inner);
}

}  // namespace

QString BalloonIconName(TBalloonType type) {
    switch (type) {
    case blnError:
        return QStringLiteral("ERROR");
    case blnWarning:
        return QStringLiteral("WARNING");
    case blnInfo:
    default:
        return QStringLiteral("INFO");
    }
}

QPixmap BalloonIcon(const QString& name, qreal devicePixelRatio) {
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    // Sized in device pixels, 24 x 24 at a ratio of 1.5. Once the ratio is set on the pixmap, the
    // drawing below can use 16 x 16 coordinates at every scale.
    QPixmap pixmap(qRound(16 * dpr), qRound(16 * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = DialogFont(QStringLiteral("Tahoma"), 12, true);
    p.setFont(font);

    if (name == QLatin1String("WARNING")) {
        QPainterPath triangle;
        triangle.moveTo(8, 0.8);
        triangle.lineTo(15.4, 14.6);
        triangle.lineTo(0.6, 14.6);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(120, 80, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 204, 0));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(7.1, 4.5, 1.8, 6.0), 0.9, 0.9);
        p.drawEllipse(QRectF(7.0, 11.4, 2.0, 2.0));
    } else if (name == QLatin1String("ERROR")) {
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else {
        // Any name other than the two above ends up here, as the blue information disc.
        p.setPen(QPen(QColor(0, 50, 130), 1));
        p.setBrush(QColor(40, 110, 220));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7.0, 3.0, 2.2, 2.2));
        p.drawRoundedRect(QRectF(7.0, 6.5, 2.2, 6.5), 0.8, 0.8);
    }
    return pixmap;
}

// ---- TBalloon -------------------------------------------------------------------------------

TBalloon::TBalloon()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TBalloon"));
    // The window is deleted after it closes, so a pointer to a balloon must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Must be set before makeLabel runs, which starts from the window's font.
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));

    auto makeLabel = [this](bool bold) {
        auto* label = new QLabel(this);
        QFont font = this->font();
        font.setBold(bold);
        label->setFont(font);
        // Without this, QLabel would guess the format and might treat a text that looks like
        // markup as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // Clicks go to the window, which closes on any click.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    TitleLabel = makeLabel(true);
    TitleLabel->move(TitleLeft, TitleTop);
    TextLabel = makeLabel(false);
    TextLabel->move(TextLeft, 0);
    Icon = new QLabel(this);
    Icon->setGeometry(IconLeft, IconTop, 16, 16);
    Icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &QWidget::close);
}

TBalloon::~TBalloon() = default;

TBalloonLayout TBalloon::Layout(TBalloonPosition position, const QString& title, QSize titleSize,
                                QSize textSize) {
    TBalloonLayout layout;
    const bool bottom = IsBottom(position);
    const bool hasTitle = !TrimControl(title).isEmpty();
    layout.TitlePos = QPoint(TitleLeft, TitleTop + (bottom ? ArrowRoom : 0));
    // A title 14 pixels high in a balloon above its point puts the text at 12 + 14 + 8 = 34;
    // without a title the text moves up to the title's own line.
    layout.TextPos = QPoint(TextLeft, hasTitle ? layout.TitlePos.y() + titleSize.height() + 8
                                               : layout.TitlePos.y());
    layout.IconPos = QPoint(IconLeft, IconTop + (bottom ? ArrowRoom : 0));
    layout.HasIcon = hasTitle;
    // Both directions give the same height. Untitled text 13 pixels high gives 12 + 13 + 10 + 20 =
    // 55 above the point and 32 + 13 + 10 = 55 below it.
    layout.Height = layout.TextPos.y() + textSize.height() + 10 + (bottom ? 0 : ArrowRoom);
    layout.Width = qMax(TitleLeft + titleSize.width(), TextLeft + textSize.width()) + 10;
    return layout;
}

// The inverse of ArrowTip: adding the tip's window coordinates to this corner gives (x, y) again.
// For blnArrowTopLeft the tip is at (width - 20, height), hence the two subtractions. A change to
// the tip in Arrow needs the same change here.
QPoint TBalloon::Placement(TBalloonPosition position, int x, int y, int width, int height) {
    switch (position) {
    case blnArrowTopLeft:
        return QPoint(x - (width - 20), y - height);
    case blnArrowTopRight:
        return QPoint(x - 20, y - height);
    case blnArrowBottomLeft:
        return QPoint(x - (width - 20), y - 2);
    case blnArrowBottomRight:
    default:
        return QPoint(x - 20, y - 2);
    }
}

QRect TBalloon::BodyRect(TBalloonPosition position, int width, int height) {
    // The body starts at row 22, where the arrow's base lies; the tip is at row 2.
    if (IsBottom(position))
        return QRect(QPoint(0, 22), QPoint(width - 1, height - 1));
    return QRect(QPoint(0, 0), QPoint(width - 1, height - 18 - 1));
}

QPolygon TBalloon::Arrow(TBalloonPosition position, int width, int height) {
    const int w = width;
    const int h = height;
    switch (position) {
    case blnArrowTopLeft:
        return QPolygon({QPoint(w - 40, h - 20), QPoint(w - 20, h), QPoint(w - 20, h - 20)});
    case blnArrowTopRight:
        return QPolygon({QPoint(20, h - 20), QPoint(20, h), QPoint(40, h - 20)});
    case blnArrowBottomLeft:
        return QPolygon({QPoint(w - 20, 2), QPoint(w - 20, 22), QPoint(w - 40, 22)});
    case blnArrowBottomRight:
    default:
        return QPolygon({QPoint(20, 2), QPoint(20, 22), QPoint(40, 22)});
    }
}

// Depends on the order of the corners in Arrow: the tip comes first in the bottom shapes and
// second in the top ones.
QPoint TBalloon::ArrowTip(TBalloonPosition position, int width, int height) {
    const QPolygon arrow = Arrow(position, width, height);
    return IsBottom(position) ? arrow.at(0) : arrow.at(1);
}

QRegion TBalloon::Shape(TBalloonPosition position, int width, int height) {
    if (width <= 0 || height <= 0)
        return QRegion();
    QBitmap bitmap(width, height);
    bitmap.fill(Qt::color0);
    QPainter p(&bitmap);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    // Pixels whose centres lie inside the outline, as the system's region calls fill them.
    p.drawRoundedRect(QRectF(BodyRect(position, width, height)).adjusted(0, 0, 1, 1), 3.5, 3.5);
    p.drawPolygon(Arrow(position, width, height), Qt::WindingFill);
    // Painting has to be finished before the bitmap is read as a region.
    p.end();
    return QRegion(bitmap);
}

void TBalloon::ShowAt(int x, int y, const QString& title, const QString& text,
                      TBalloonType balloonType, int duration, TBalloonPosition position) {
    TitleLabel->setText(ForLabel(title));
    // The labels must take their new sizes before Layout is asked, as it works from the measured
    // sizes.
    TitleLabel->adjustSize();
    TextLabel->setText(ForLabel(text));
    TextLabel->adjustSize();
    // An empty title adds no width of its own.
    const QSize titleSize = title.isEmpty() ? QSize(0, TitleLabel->height()) : TitleLabel->size();
    const TBalloonLayout layout = Layout(position, title, titleSize, TextLabel->size());

    TitleLabel->move(layout.TitlePos);
    TitleLabel->setVisible(!title.isEmpty());
    TextLabel->move(layout.TextPos);
    Icon->move(layout.IconPos);
    if (layout.HasIcon)
        Icon->setPixmap(BalloonIcon(BalloonIconName(balloonType), devicePixelRatioF()));
    else
        Icon->clear();

    // Size, place and mask are all set before show, so the window first appears in its final form.
    setFixedSize(layout.Width, layout.Height);
    move(Placement(position, x, y, layout.Width, layout.Height));
    setMask(Shape(position, layout.Width, layout.Height));

    show();
    repaint();

    // Drops a countdown left from an earlier call. Duration is in seconds, so 5 becomes 5000 ms;
    // zero or less leaves the balloon open until something else closes it.
    Timer->stop();
    if (duration > 0) {
        Timer->setInterval(duration * 1000);
        Timer->start();
    }
}

void TBalloon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(WindowColor));
    // The border follows the mask, so the white line runs round the arrow as well as the body;
    // without a mask it frames the whole window.
    const QRegion outline = Border(mask().isEmpty() ? QRegion(rect()) : mask());
    for (const QRect& r : outline)
        p.fillRect(r, Qt::white);
}

void TBalloon::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void TBalloon::closeEvent(QCloseEvent* event) {
    // Deletion comes later than closing, and in between the window can still be found among the
    // top-level widgets. This flag lets OpenBalloons pass over it.
    closed_ = true;
    Timer->stop();
    event->accept();
}

void TBalloon::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A balloon is never minimised: it stays until closed.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !closed_)
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

void TBalloon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
}

// ---- TBalloonControl ------------------------------------------------------------------------

TBalloonControl::TBalloonControl(QObject* parent) : QObject(parent) {}

TBalloonControl::~TBalloonControl() = default;

TBalloon* TBalloonControl::Show(bool translucent) {
    auto* balloon = new TBalloon();
    // Lines are joined with CR LF here, and ForLabel later reduces these to the single line feeds
    // the label is given.
    const QString body = TrimControl(Text.join(QStringLiteral("\r\n")));
    balloon->ShowAt(PixelCoordinateX, PixelCoordinateY, Title, body, BalloonType, Duration,
                    Position);
    // About 31 percent opacity.
    if (translucent)
        balloon->setWindowOpacity(80.0 / 255.0);
    return balloon;
}

QList<TBalloon*> TBalloonControl::OpenBalloons() {
    QList<TBalloon*> open;
    // Covers balloons opened by every control, which is why this method and Hide can be static.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* balloon = qobject_cast<TBalloon*>(widget);
        if (balloon && !balloon->IsClosed())
            open.append(balloon);
    }
    return open;
}

int TBalloonControl::Hide() {
    int count = 0;
    for (;;) {
        // Asked afresh on each round, because the events processed below may open or close other
        // balloons.
        const QList<TBalloon*> open = OpenBalloons();
        if (open.isEmpty())
            break;
        TBalloon* balloon = open.first();
        balloon->close();
        // Reading the flag after close is possible because deletion is only posted at that point.
        // Once the deferred deletes have been sent below, the pointer must not be used.
        if (!balloon->IsClosed())
            break;  // refused to close; do not spin
        // Let the closed window go before looking for the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ++count;
    }
    return count;
}

}  // namespace pegu
