// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the message and about windows share: borderless, blue, a shaded bottom bar to drag
// them by, the "ESC - Schließen" popup menu, and a fade-out when they close.
#pragma once

#include <QDialog>

class QAction;
class QMenu;

namespace pegu {

class TShader;

class TShadedDialog : public QDialog {
    Q_OBJECT

public:
    explicit TShadedDialog(QWidget* parent = nullptr);

    TShader* ButtonBar = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* CloseAction = nullptr;

public slots:
    // Fades the window out, then ends it; a second call while fading does nothing.
    void done(int result) override;

protected:
    // Runs once before the fade-out.
    virtual void BeforeClose() {}
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool closing_ = false;
};

}  // namespace pegu
