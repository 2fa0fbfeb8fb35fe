// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a window measured against the room its control shows it in.
#include "TextFitCheck.h"

#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QtMath>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace pegu::test {

namespace {

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString Show(const QRectF& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1).arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1);
}

// What can be seen of a widget, in its own coordinates: its rectangle, within each parent's up
// to the window.
QRect VisiblePart(const QWidget* w, const QWidget* window) {
    QRect visible = w->rect();
    QPoint origin;  // the widget's top-left corner in the coordinates of `child`'s parent
    for (const QWidget* child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
        origin += child->pos();
        visible &= child->parentWidget()->rect().translated(-origin);
    }
    return visible;
}

// What a control's painting draws, as its painter is told to draw it: each text with the
// rectangle it covers, and each picture's rectangle, in the control's coordinates.
class TPaintRecorder : public QPaintDevice {
public:
    explicit TPaintRecorder(QSize size) : size_(size) {}
    ~TPaintRecorder() override = default;

    struct TText {
        QString Text;
        QRectF Rect;
    };
    QList<TText> Texts;
    QList<QRectF> Pictures;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(TPaintRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QRectF rect(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            owner_->Texts.append({item.text(), transform_.mapRect(rect)});
        }
        void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
            owner_->Pictures.append(transform_.mapRect(rect));
        }
        void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            owner_->Pictures.append(transform_.mapRect(rect));
        }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        Type type() const override { return User; }

    private:
        TPaintRecorder* owner_;
        QTransform transform_;
    };

    QSize size_;
    mutable TEngine engine_{this};
};

// A text with the room it is shown in, and what it takes there.
struct TMeasured {
    QString Text;
    QRect Room;
    QRectF Needed;
};

// Laid out as drawText lays it out, to the fraction of a pixel: a text centred in a room a
// fraction narrower than itself loses a sliver on both sides.
TMeasured LaidOut(const TPaintedText& t) {
    return {t.Text, t.Room, QFontMetricsF(t.Font).boundingRect(QRectF(t.Room), t.Flags, t.Text)};
}

// A standard button's caption as its painting draws it, with the room it may take there: the
// button inside its frame, beside its icon. A caption wider than that room is drawn across the
// frame or the icon, or cut off.
TMeasured PaintedCaption(const QPushButton* button) {
    TPaintRecorder recorder(button->size());
    const_cast<QPushButton*>(button)->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    QRectF drawn;
    for (const TPaintRecorder::TText& t : recorder.Texts)
        drawn |= t.Rect;
    // A caption drawn nowhere was not seen at all: it counts as not fitting.
    if (drawn.isEmpty())
        drawn = QRectF(button->rect()).adjusted(-1, -1, 1, 1);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    QRect room = button->rect().adjusted(frame, frame, -frame, -frame);
    const QSize icon = button->icon().isNull() ? QSize() : button->iconSize();
    for (const QRectF& picture : recorder.Pictures) {
        if (picture.size().toSize() != icon)
            continue;
        // The caption stands on the side of the icon that it is drawn on.
        if (drawn.center().x() >= picture.center().x())
            room.setLeft(std::max(room.left(), qCeil(picture.right())));
        else
            room.setRight(std::min(room.right(), qFloor(picture.left()) - 1));
    }
    return {button->text(), room, drawn};
}

// The texts a control shows, with the room it gives them and what they take there.
QList<TMeasured> MeasuredTexts(const QWidget* w) {
    QList<TMeasured> texts;
    if (const auto* painter = dynamic_cast<const IPaintsTexts*>(w)) {
        for (const TPaintedText& t : painter->PaintedTexts())
            texts.append(LaidOut(t));
        return texts;
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return texts;
        const int m = label->margin();
        int flags = int(label->alignment()) | Qt::TextExpandTabs;
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        texts.append(LaidOut({label->text(), label->font(), label->contentsRect().adjusted(m, m, -m, -m), flags}));
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        // Where the button's own painting puts its caption: that is the room it has, however
        // the program reckoned it.
        if (!button->text().isEmpty())
            texts.append(PaintedCaption(button));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->displayText().isEmpty())
            return texts;
        // The field's own margin of 2 pixels each side, and one for the cursor at the end.
        const QMargins margins = edit->textMargins();
        const QRect room = edit->contentsRect().marginsRemoved(margins).adjusted(2, 0, -3, 0);
        texts.append(LaidOut({edit->displayText(), edit->font(), room, int(edit->alignment())}));
    }
    return texts;
}

}  // namespace

QStringList TextsThatDoNotFit(const QWidget* window) {
    QStringList faults;
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets.append(w);
    for (const QWidget* w : widgets) {
        if (w->window() != window || (w != window && !w->isVisibleTo(window)))
            continue;
        const QRect visible = VisiblePart(w, window);
        for (const TMeasured& t : MeasuredTexts(w)) {
            if (t.Text.isEmpty())
                continue;
            const QRectF& needed = t.Needed;
            const QRectF shown = QRectF(t.Room & visible);
            constexpr qreal slack = 0.01;
            const bool inside = needed.left() >= shown.left() - slack && needed.top() >= shown.top() - slack &&
                                needed.right() <= shown.right() + slack && needed.bottom() <= shown.bottom() + slack;
            if (!inside)
                faults << QStringLiteral("%1: \"%2\" needs %3, is shown in %4")
                              .arg(Name(w), t.Text, Show(needed), Show(shown));
        }
    }
    return faults;
}

bool MeasuringWithTheGamesFonts() {
    QFont sans;
    sans.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    QFont serif;
    serif.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    serif.setStyleHint(QFont::Serif);
    return QFontInfo(sans).family() == QLatin1String("DejaVu Sans") &&
           QFontInfo(serif).family() == QLatin1String("DejaVu Serif");
}

}  // namespace pegu::test
