// SPDX-License-Identifier: GPL-3.0-or-later
// TScrollingText: lines rolling slowly upwards like credits, with bold lines and web links.
#pragma once

#include "TextFit.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPainter;
class QTimer;

namespace pegu {

class TScrollingText : public QWidget, public IPaintsTexts {
    Q_OBJECT

public:
    explicit TScrollingText(QWidget* parent = nullptr);
    ~TScrollingText() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    int Interval() const { return interval_; }
    // Values below 1 give 30 ms.
    void SetInterval(int ms);
    int TimerInterval() const;

    // The text, one entry per line. Stored without a repaint.
    QStringList Lines;
    // Background and colour of ordinary lines; stored without a repaint.
    QColor Color{154, 123, 31};
    QColor TextColor{0, 0, 128};
    // Called by the paint; set at creation to DrawBuffer.
    std::function<void(QPainter&)> OnPaint;

    // Width of the widest line in the control's font; 0 for no lines.
    int MaxLineWidth() const;
    // Line i as it is drawn: trimmed, without its "#" and bold, or a link; narrowed, or cut
    // short, where it is wider than the control. Empty text for a blank line.
    TPaintedText ShownLine(int index) const;
    // Every line as drawn, each in a room of the control's width.
    QList<TPaintedText> PaintedTexts() const override;
    // The font the lines are measured and drawn with.
    static QFont TextFont();

    // One step of the roll: move up, draw the lines that can be seen, start again at the bottom.
    void Tick();
    virtual void DrawBuffer(QPainter& painter);
    virtual void RebuildBuffer();
    // Opens a web address with the desktop's browser; false for an empty address.
    virtual bool OpenLink(const QString& url);

    // True for a line that a click opens: not the first line, and stored beginning with an address.
    bool IsLinkLine(int index) const;
    static bool StartsWithAddress(const QString& s);

    int Offset() const { return offset_; }
    int FirstLine() const { return firstLine_; }
    int LastLine() const { return lastLine_; }
    int HoverLine() const { return hoverLine_; }
    int LineHeight() const { return lineHeight_; }
    int VisibleLines() const { return visibleLines_; }
    int Step() const { return step_; }
    const QImage& Buffer() const { return buffer_; }

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A line as the roll draws it: fitted to the width; a link, underlined while hovered.
    struct TFittedLine {
        TPaintedText Shown;
        bool Link = false;
        int Advance = 0;  // the shown text's width
        int Ascent = 0;
    };
    // Every line fitted, made again only when the lines, the width or the font have changed:
    // the roll asks at every step.
    const QList<TFittedLine>& FittedLines() const;
    TPaintedText Shown(const TFittedLine& line, int index) const;

    mutable QList<TFittedLine> fitted_;
    mutable QStringList fittedLines_;
    mutable int fittedWidth_ = -1;
    mutable QFont fittedFont_;

    bool active_ = false;
    int hoverLine_ = -1;
    QImage buffer_;
    int lastLine_ = 0;
    int lineHeight_ = 0;
    int visibleLines_ = 0;
    int offset_ = -1;  // -1 until the first activation
    int firstLine_ = 0;
    int step_ = 1;
    QTimer* timer_ = nullptr;
    int interval_ = 30;
};

}  // namespace pegu
