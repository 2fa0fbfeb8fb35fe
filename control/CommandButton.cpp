// SPDX-License-Identifier: GPL-3.0-or-later
// A command button of the main window: glyph fixed at the left, caption aligned to the right.
#include "CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace pegu {

TCommandButton::TCommandButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent) {}

QRect TCommandButton::CaptionRect() const {
    const int left = GlyphLeft + iconSize().width() + 3;
    return rect().adjusted(left, 0, -TextRight, 0);
}

QFont TCommandButton::CaptionFont() const {
    // The trailing blanks are part of the caption: they keep the text clear of the glyph.
    return captionFit_.Font(font(), text(), CaptionRect().width());
}

QList<TPaintedText> TCommandButton::PaintedTexts() const {
    return {TPaintedText{text(), CaptionFont(), CaptionRect(), CaptionFlags}};
}

void TCommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame and face as the style draws them, without text or glyph: those go where the
    // button says, not where the style's alignment would move them.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize glyph = iconSize();
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, QRect(QPoint(GlyphLeft, (height() - glyph.height()) / 2), glyph), Qt::AlignCenter, mode);

    painter.setFont(CaptionFont());
    painter.drawItemText(CaptionRect(), CaptionFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        // The keyboard's focus, as the desktop draws it.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace pegu
