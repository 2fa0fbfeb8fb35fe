// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the program's own dialogs: fonts, text splitting, placement, dragging.
#include "DialogSupport.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace pegu {

// Gives the dialogs their fonts, trims and splits their text, places them and lets a widget act as
// a drag handle. CentreWindow relies on FindMainWindow and falls back to a screen when no main
// window is visible. TBarDragger filters the handle's mouse events and carries the drag state from
// press through move to release.
QFont DialogFont(const QString& family, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont MeasureFont() { return DialogFont(QStringLiteral("MS Sans Serif"), 11); }
QFont BoldTextFont() { return DialogFont(QStringLiteral("MS Sans Serif"), 11, true); }

// Cuts every code unit up to 0x20 at both ends, so tabs and line ends go as well as spaces, but a
// no-break space stays. Text made only of such characters comes back empty.
QString TrimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// CR, LF and the pair CR LF each end one line. "a\r\n\r\nb\n" gives "a", "" and "b": blank lines
// inside are kept, a final line end adds none, and empty text gives an empty list.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// The match is by object name, so renaming that object would break placement too. Callers must
// expect null, as before the main window is built.
QWidget* FindMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainWindow"))
            return w;
    return nullptr;
}

void CentreWindow(QWidget* window) {
    QRect area;
    QWidget* main = FindMainWindow();
    if (main && main->isVisible()) {
        area = main->frameGeometry();
    } else {
        // Without a visible main window, the screen under the pointer is used, less the space the
        // desktop reserves for panels.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            area = screen->availableGeometry();
    }
    if (area.isEmpty())
        return;
    const QSize size = window->size();
    // Uses the size at the time of the call, so resize first. A main window at left 100, 800 wide,
    // puts a 480 wide dialog at 100 + 160 = 260.
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

void SetTooltipColour() {
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, DialogLightColor);
    QToolTip::setPalette(pal);
}

// The handle owns the dragger as its QObject parent, so callers need not delete it.
TBarDragger::TBarDragger(QWidget* handle, QWidget* window) : QObject(handle), window_(window) {
    handle->installEventFilter(this);
}

bool TBarDragger::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || window_->isMaximized())
            break;
        QWindow* handle = window_->windowHandle();
        // When the window system takes over the move, dragging_ stays false and later mouse events
        // pass through untouched. The manual drag below is the fallback.
        if (handle && handle->startSystemMove())
            return true;
        dragging_ = true;
        // Pressing at (500, 300) with the window at (400, 280) stores (100, 20); moving to (510,
        // 305) then puts the window at (410, 285).
        grabOffset_ = me->globalPosition().toPoint() - window_->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            auto* me = static_cast<QMouseEvent*>(event);
            window_->move(me->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            dragging_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pegu
