// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a tool window asks the window manager for: a narrow caption, never a minimise or
// maximise box.
#include "WindowFrame.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#ifdef PEGU_HAVE_XCB
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace pegu {

namespace {

#ifdef PEGU_HAVE_XCB
// The window type atoms of the connection. They never change while it lasts, so they are
// asked for once, all requests sent before the first answer is awaited.
struct TTypeAtoms {
    xcb_connection_t* Connection = nullptr;  // the connection they belong to; none yet
    xcb_atom_t Property = XCB_ATOM_NONE;
    xcb_atom_t Types[3] = {};  // tool bar, utility, normal
};

TTypeAtoms typeAtoms;

const TTypeAtoms& TypeAtoms(xcb_connection_t* c) {
    if (typeAtoms.Connection == c)
        return typeAtoms;
    const char* const names[] = {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR",
                                 "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"};
    xcb_intern_atom_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[4];
    for (int i = 0; i < 4; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    typeAtoms = {nullptr, atoms[0], {atoms[1], atoms[2], atoms[3]}};
    // A failed lookup is asked again at the next showing. The atoms go with the application: a
    // later one may reach another display through a connection at the same address.
    if (typeAtoms.Property != XCB_ATOM_NONE) {
        typeAtoms.Connection = c;
        qAddPostRoutine([] { typeAtoms = {}; });
    }
    return typeAtoms;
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
    const TTypeAtoms& atoms = TypeAtoms(c);
    if (atoms.Property == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atoms.Property,
                        XCB_ATOM_ATOM, 32, 3, atoms.Types);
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
