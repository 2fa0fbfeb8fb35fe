// SPDX-License-Identifier: GPL-3.0-or-later
// TScrollingText: lines rolling slowly upwards like credits, with bold lines and web links.
#include "ScrollingText.h"

#include "DialogSupport.h"
#include "Services.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace pegu {

// Rolls a list of text lines upwards through an off-screen image that is then copied to the
// widget. SetActive prepares the image and starts the timer; each timeout runs Tick, which moves
// the text, redraws the lines in view and requests a repaint, and paintEvent hands over to
// OnPaint, at first DrawBuffer. Drawing, ShownLine and PaintedTexts share one cache of fitted
// lines, so they agree on text and font. The mouse handlers use the roll's offset and line height
// to find the line under the pointer. RebuildBuffer must run before Tick, which divides by the
// line height it sets.
TScrollingText::TScrollingText(QWidget* parent) : QWidget(parent), timer_(new QTimer) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFont(TextFont());
    OnPaint = [this](QPainter& painter) { DrawBuffer(painter); };
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, this, &TScrollingText::Tick);
}

TScrollingText::~TScrollingText() { delete timer_; }

QFont TScrollingText::TextFont() { return MeasureFont(); }

void TScrollingText::SetActive(bool active) {
    active_ = active;
    // The image and the line height have to exist before the timer can call Tick.
    if (active_)
        RebuildBuffer();
    if (active_)
        timer_->start();
    else
        timer_->stop();
}

void TScrollingText::SetInterval(int ms) {
    interval_ = ms >= 1 ? ms : 30;
    // A running timer takes the new interval at once; a stopped one stays stopped.
    timer_->setInterval(interval_);
}

int TScrollingText::TimerInterval() const { return timer_->interval(); }

int TScrollingText::MaxLineWidth() const {
    const QFontMetrics fm(TextFont());
    int widest = 0;
    for (const QString& line : Lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

namespace {

// A stored line fitted to the width: trimmed, without its "#" and bold, narrowed or cut short.
TPaintedText FitLine(const QString& stored, const QFont& font, int width, int height) {
    QString s = TrimControl(stored);
    QFont lineFont = font;
    if (s.startsWith(u'#')) {
        s.remove(0, 1);
        lineFont.setBold(true);
    }
    // A bold line, or one longer than the screen is wide, may not fit the window made for the
    // widest line as stored.
    const TFittedText fitted = FitText(lineFont, s, width);
    return {fitted.Text, fitted.Font, QRect(0, 0, width, height), Qt::AlignHCenter | Qt::AlignTop};
}

}  // namespace

const QList<TScrollingText::TFittedLine>& TScrollingText::FittedLines() const {
    const QFont font = TextFont();
    // Lines is public and changes without notice, so its content is compared at every call. The
    // returned reference keeps its content only until a call that fits the lines again.
    if (fittedWidth_ == width() && fittedLines_ == Lines && fittedFont_ == font)
        return fitted_;
    fittedLines_ = Lines;
    fittedWidth_ = width();
    fittedFont_ = font;
    fitted_.clear();
    const int height = std::max(1, QFontMetrics(font).height());
    for (const QString& stored : Lines) {
        TFittedLine line;
        line.Shown = FitLine(stored, font, fittedWidth_, height);
        line.Link = StartsWithAddress(TrimControl(stored));
        const QFontMetrics fm(line.Shown.Font);
        line.Advance = fm.horizontalAdvance(line.Shown.Text);
        line.Ascent = fm.ascent();
        fitted_.append(line);
    }
    return fitted_;
}

TPaintedText TScrollingText::Shown(const TFittedLine& line, int index) const {
    // Works on a copy, so the hover underline never enters the cache.
    TPaintedText shown = line.Shown;
    // An underline leaves every width as it was.
    if (line.Link && index == hoverLine_)
        shown.Font.setUnderline(true);
    return shown;
}

TPaintedText TScrollingText::ShownLine(int index) const {
    const QList<TFittedLine>& lines = FittedLines();
    if (index < 0 || index >= lines.size())
        return FitLine(QString(), TextFont(), width(), std::max(1, QFontMetrics(TextFont()).height()));
    return Shown(lines.at(index), index);
}

QList<TPaintedText> TScrollingText::PaintedTexts() const {
    const QList<TFittedLine>& lines = FittedLines();
    QList<TPaintedText> texts;
    for (int i = 0; i < lines.size(); ++i)
        texts.append(Shown(lines.at(i), i));
    return texts;
}

void TScrollingText::RebuildBuffer() {
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels, while the ratio set on it lets painters keep using
    // widget units: 200 by 100 at ratio 2 gives 400 by 200 pixels.
    buffer_ = QImage(QSize(width(), height()) * dpr, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(dpr);
    lineHeight_ = std::max(1, QFontMetrics(TextFont()).height());
    visibleLines_ = height() / lineHeight_;
    if (offset_ == -1)
        offset_ = height();  // the text starts just below the bottom edge
    buffer_.fill(Qt::white);
}

bool TScrollingText::StartsWithAddress(const QString& s) {
    return s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://"));
}

bool TScrollingText::IsLinkLine(int index) const {
    return index >= 1 && index < Lines.size() && StartsWithAddress(Lines.at(index));
}

void TScrollingText::Tick() {
    // Tick is public; before the first activation lineHeight_ is 0 and there is no image to draw
    // on.
    if (!active_)
        return;
    offset_ -= step_;
    // With a height of 100, lines of 15 and an offset of -44, the first line is 44 / 15 = 2 at y
    // -14. The last is 2 + 6 + 1 = 9 at y 91: the extra line fills the strip left when the first
    // is partly gone. Without any lines the last is -1 and the loop does not run.
    firstLine_ = offset_ < 0 ? (-offset_) / lineHeight_ : 0;
    lastLine_ = std::min(firstLine_ + visibleLines_ + 1, static_cast<int>(Lines.size()) - 1);

    buffer_.fill(Color);
    QPainter painter(&buffer_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int width = buffer_.width() / std::max<qreal>(1, buffer_.devicePixelRatio());
    const QList<TFittedLine>& lines = FittedLines();
    for (int i = lastLine_; i >= firstLine_; --i) {
        const TFittedLine& line = lines.at(i);
        if (line.Shown.Text.isEmpty())
            continue;
        QColor colour = TextColor;
        if (line.Link)
            colour = i == hoverLine_ ? QColor(255, 0, 0) : QColor(0, 0, 255);
        const int x = (width - line.Advance) / 2;
        const int y = i * lineHeight_ + offset_;
        painter.setFont(Shown(line, i).Font);
        painter.setPen(colour);
        // drawText takes the baseline, so the ascent is added to the top of the line.
        painter.drawText(x, y + line.Ascent, line.Shown.Text);
    }
    painter.end();

    // The last line has left the top edge, or there are no lines: the next step starts from the
    // bottom again. Ten lines of 15 get here at offset -150.
    if (static_cast<int>(Lines.size()) - 1 < firstLine_)
        offset_ = buffer_.height() / std::max<qreal>(1, buffer_.devicePixelRatio());
    update();
}

void TScrollingText::DrawBuffer(QPainter& painter) {
    if (active_)
        painter.drawImage(0, 0, buffer_);
}

void TScrollingText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Before the first activation there is no buffer yet: show the plain background.
    if (!active_)
        painter.fillRect(rect(), Color);
    // OnPaint may be replaced or emptied; DrawBuffer is then no longer called from here. Qt does
    // not clear the background first (WA_OpaquePaintEvent), so a replacement has to cover the
    // whole area while active.
    if (OnPaint)
        OnPaint(painter);
}

void TScrollingText::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const int y = static_cast<int>(event->position().y());
    hoverLine_ = lineHeight_ > 0 ? (y - offset_) / lineHeight_ : -1;
    setCursor(IsLinkLine(hoverLine_) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TScrollingText::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // IsLinkLine also checks the range, so it has to come before Lines.at.
    if (event->button() == Qt::LeftButton && IsLinkLine(hoverLine_))
        OpenLink(Lines.at(hoverLine_));
}

bool TScrollingText::OpenLink(const QString& url) {
    const QString address = TrimControl(url);
    if (address.isEmpty())
        return false;
    return ShellOpen(address);
}

void TScrollingText::DoMouseEnter() { emit OnMouseEnter(); }
void TScrollingText::DoMouseLeave() { emit OnMouseLeave(); }

void TScrollingText::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (isEnabled())
        DoMouseEnter();
}

void TScrollingText::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (isEnabled())
        DoMouseLeave();
}

void TScrollingText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While inactive nothing needs rebuilding, as SetActive makes the image at the size of that
    // moment.
    if (active_)
        RebuildBuffer();
}

}  // namespace pegu
