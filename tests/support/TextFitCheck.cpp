// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a window measured against the room its control shows it in.
#include "TextFitCheck.h"

#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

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

// The texts a standard control shows, with the room its style gives them.
QList<TPaintedText> StandardTexts(const QWidget* w) {
    QList<TPaintedText> texts;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return texts;
        const int m = label->margin();
        int flags = int(label->alignment()) | Qt::TextExpandTabs;
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        texts.append({label->text(), label->font(), label->contentsRect().adjusted(m, m, -m, -m), flags});
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return texts;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull()) {
            // Icon and caption stand side by side, 4 pixels apart, as one centred group.
            const int iconRoom = button->iconSize().width() + 4;
            room.adjust(iconRoom / 2, 0, -(iconRoom - iconRoom / 2), 0);
        }
        texts.append({button->text(), button->font(), room, Qt::AlignCenter | Qt::TextShowMnemonic});
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->displayText().isEmpty())
            return texts;
        // The field's own margin of 2 pixels each side, and one for the cursor at the end.
        const QMargins margins = edit->textMargins();
        const QRect room = edit->contentsRect().marginsRemoved(margins).adjusted(2, 0, -3, 0);
        texts.append({edit->displayText(), edit->font(), room, int(edit->alignment())});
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
        const auto* painter = dynamic_cast<const IPaintsTexts*>(w);
        const QList<TPaintedText> texts = painter ? painter->PaintedTexts() : StandardTexts(w);
        const QRect visible = VisiblePart(w, window);
        for (const TPaintedText& t : texts) {
            if (t.Text.isEmpty())
                continue;
            // Laid out as drawText lays it out, to the fraction of a pixel: a text centred in a
            // room a fraction narrower than itself loses a sliver on both sides.
            const QRectF needed = QFontMetricsF(t.Font).boundingRect(QRectF(t.Room), t.Flags, t.Text);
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
