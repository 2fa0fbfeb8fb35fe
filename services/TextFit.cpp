// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that fit their controls: narrowed first, then cut short with "…".
#include "TextFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace pegu {

namespace {

// Exact widths: a text that is a fraction of a pixel wider than its room, once centred, loses
// a sliver on both sides.
qreal widestLine(const QFont& font, const QStringList& lines) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QStringList linesOf(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}

}  // namespace

QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        plain += text.at(i);
    }
    return plain;
}

TFittedText FitText(const QFont& font, const QString& text, int width) {
    const QStringList lines = linesOf(text);
    TFittedText fitted{font, lines.join(QLatin1Char('\n')), false};
    const int start = font.stretch() > 0 ? font.stretch() : 100;
    for (int stretch = start; stretch >= NarrowestStretch; stretch -= 5) {
        fitted.Font.setStretch(stretch);
        if (widestLine(fitted.Font, lines) <= width)
            return fitted;
    }
    // Smaller still, pixel by pixel: a number had better be small than cut short.
    if (const int pixels = font.pixelSize(); pixels > 0) {
        for (int size = pixels - 1; size * 100 >= pixels * SmallestSize; --size) {
            fitted.Font.setPixelSize(size);
            if (widestLine(fitted.Font, lines) <= width)
                return fitted;
        }
    } else if (const qreal points = font.pointSizeF(); points > 0) {
        for (qreal size = points - 0.5; size * 100 >= points * SmallestSize; size -= 0.5) {
            fitted.Font.setPointSizeF(size);
            if (widestLine(fitted.Font, lines) <= width)
                return fitted;
        }
    }
    // Even the narrowest font is too wide: the lines that do not fit are cut short.
    const QFontMetricsF metrics(fitted.Font);
    QStringList shown;
    for (const QString& line : lines) {
        const QString elided = metrics.elidedText(line, Qt::ElideRight, std::max(0, width));
        fitted.Cut = fitted.Cut || elided != line;
        shown << elided;
    }
    fitted.Text = shown.join(QLatin1Char('\n'));
    return fitted;
}

const QFont& TCaptionFit::Font(const QFont& font, const QString& caption, int width) {
    if (!fitted_ || width != width_ || caption != caption_ || font != font_) {
        shown_ = FitText(font, WithoutMnemonic(caption), width).Font;
        fitted_ = true;
        font_ = font;
        caption_ = caption;
        width_ = width;
    }
    return shown_;
}

int VisibleTextWidth(const QWidget* widget) {
    QRect room = widget->contentsRect();
    if (const QWidget* parent = widget->parentWidget(); parent && !widget->isWindow()) {
        // What sticks out of the parent is not seen.
        const QRect inParent = parent->contentsRect().translated(-widget->pos());
        room = room.intersected(inParent);
    }
    return std::max(0, room.width());
}

void SetFittedText(QLabel* label, const QString& text) {
    // Each text starts again from the label's own font, not from one an earlier text shrank.
    static const char* const baseFont = "peguBaseFont";
    if (!label->property(baseFont).isValid())
        label->setProperty(baseFont, label->font());
    const QFont base = label->property(baseFont).value<QFont>();
    const TFittedText fitted = FitText(base, text, VisibleTextWidth(label) - 2 * label->margin());
    label->setFont(fitted.Font);
    label->setText(fitted.Text);
    // The whole text as the tooltip while it is cut short; a hint of the label's own stays.
    static const char* const fitTip = "peguFitTip";
    if (fitted.Cut) {
        if (label->toolTip().isEmpty() || label->property(fitTip).toBool()) {
            label->setToolTip(text);
            label->setProperty(fitTip, true);
        }
    } else if (label->property(fitTip).toBool()) {
        label->setToolTip(QString());
        label->setProperty(fitTip, false);
    }
}

void SetFittedText(QPushButton* button, const QString& text) {
    // The room of the caption as the style lays a button out: its contents, less the icon and
    // the gap beside it.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;

    QFont base = button->font();
    base.setStretch(100);
    const QString plain = WithoutMnemonic(text);
    const TFittedText fitted = FitText(base, plain, room);
    button->setFont(fitted.Font);
    button->setText(fitted.Cut ? QString(fitted.Text).replace(QLatin1Char('&'), QStringLiteral("&&")) : text);
    if (fitted.Cut && button->toolTip().isEmpty())
        button->setToolTip(plain);
}

}  // namespace pegu
