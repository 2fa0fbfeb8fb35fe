// SPDX-License-Identifier: GPL-3.0-or-later
// TShader: a panel painted with one colour gradient or two mirrored halves, plus a caption.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace pegu {

// "No colour": an invalid QColor. As FromColor it turns the gradient off, as FromColorMirror
// it means one gradient over the whole panel.
inline constexpr QColor clNone{};

// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the band arithmetic needs.
int RoundHalfEven(double value);

class TShader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor FromColor READ FromColor WRITE setFromColor)
    Q_PROPERTY(QColor ToColor READ ToColor WRITE setToColor)
    Q_PROPERTY(QColor FromColorMirror READ FromColorMirror WRITE setFromColorMirror)
    Q_PROPERTY(QColor ToColorMirror READ ToColorMirror WRITE setToColorMirror)
    Q_PROPERTY(quint16 Steps READ Steps WRITE setSteps)
    Q_PROPERTY(bool Direction READ Direction WRITE setDirection)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    static constexpr int BandCount = 128;

    explicit TShader(QWidget* parent = nullptr);

    QColor FromColor() const { return fromColor_; }
    QColor ToColor() const { return toColor_; }
    QColor FromColorMirror() const { return fromColorMirror_; }
    QColor ToColorMirror() const { return toColorMirror_; }
    // Stored and published only; the painting always uses BandCount bands.
    quint16 Steps() const { return steps_; }
    // true: the colour changes from left to right; false: from top to bottom.
    bool Direction() const { return direction_; }

    void setFromColor(const QColor& c);
    void setToColor(const QColor& c);
    void setFromColorMirror(const QColor& c);
    void setToColorMirror(const QColor& c);
    void setSteps(quint16 steps);
    void setDirection(bool leftToRight);

    // The panel's own version, "1.4.1.0"; writing it changes nothing.
    QString Version() const;
    void setVersion(const QString&) {}
    virtual quint32 GetVersionNr() const;

    // The caption, drawn in one line, vertically centred, placed by the alignment.
    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment horizontal);

    // The flat colour behind everything (seen where no gradient is painted).
    QColor Color() const;
    void setColor(const QColor& c);

    // Fills rect with BandCount bands from a to b (b itself is never reached).
    static void PaintGradient(QPainter& painter, const QRect& rect, const QColor& a,
                              const QColor& b, bool leftToRight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void change(QColor& field, const QColor& value);

    QColor fromColor_{0, 0, 255};
    QColor toColor_{0, 0, 0};
    QColor fromColorMirror_ = clNone;
    QColor toColorMirror_ = clNone;
    quint16 steps_ = 20;
    bool direction_ = false;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

}  // namespace pegu
