// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a tool window asks the window manager for: a narrow caption, never a minimise or
// maximise box.
#include "WindowFrame.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#ifdef PEGU_HAVE_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace pegu {

namespace {

#ifdef PEGU_HAVE_XCB
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Qt asks for a caption without boxes through the Motif hints, and most window managers
// follow them. Openbox keeps its minimise box on every window but tool bars, whatever the hints
// say; so before the window is mapped (the manager reads the type only then) it names itself a
// tool bar first and the utility window it is second. A manager that knows no tool bars reads
// the second.
void ListAsToolBarFirst(QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !window->windowHandle())
        return;
    const xcb_atom_t types[] = {InternAtom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                InternAtom(c, "_NET_WM_WINDOW_TYPE_UTILITY"),
                                InternAtom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
    const xcb_atom_t property = InternAtom(c, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property,
                        XCB_ATOM_ATOM, 32, 3, types);
    xcb_flush(c);
}
#endif

// Sets the window type again at every showing: the native window may have been made anew (a
// new parent) since the last one. A widget gets its show event before its window is mapped.
class TToolBarType : public QObject {
public:
    explicit TToolBarType(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
#ifdef PEGU_HAVE_XCB
        if (event->type() == QEvent::Show && watched == parent())
            ListAsToolBarFirst(static_cast<QWidget*>(watched));
#else
        Q_UNUSED(watched);
        Q_UNUSED(event);
#endif
        return false;
    }
};

}  // namespace

void SetToolFrame(QWidget* window, TToolFrame frame) {
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame == TToolFrame::CaptionAndClose)
        flags |= Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    if (frame == TToolFrame::CaptionOnly)
        new TToolBarType(window);
}

}  // namespace pegu
