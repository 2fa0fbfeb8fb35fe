// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the message and about windows share: borderless, blue, a shaded bottom bar to drag
// them by, the "ESC - Schließen" popup menu, and a fade-out when they close.
#include "ShadedDialog.h"

#include "DialogButtons.h"
#include "DialogSupport.h"
#include "Services.h"
#include "Shader.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace pegu {

TShadedDialog::TShadedDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DialogWindowColor);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowTitle(tr("Informationen zu %1 Version %2").arg(GetProgramName(), GetVersionText()));

    ButtonBar = new TShader(this);
    ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
    ButtonBar->setFromColor(DialogWindowColor);
    ButtonBar->setToColor(DialogLightColor);
    ButtonBar->setSteps(1000);
    ButtonBar->setDirection(true);
    ButtonBar->setColor(DialogLightColor);
    ButtonBar->setCursor(Qt::SizeAllCursor);
    new TBarDragger(ButtonBar, this);

    PopupMenu = new QMenu(this);
    CloseAction = PopupMenu->addAction(tr("ESC - Schließen"));
    connect(CloseAction, &QAction::triggered, this, [this] { done(IDCANCEL); });
}

void TShadedDialog::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu->popup(event->globalPos());
    event->accept();
}

void TShadedDialog::done(int result) {
    if (closing_)
        return;
    closing_ = true;
    BeforeClose();
    if (isVisible())
        FadeWindow(this, false, 5, 255);
    QDialog::done(result);
    closing_ = false;
}

}  // namespace pegu
