// SPDX-License-Identifier: GPL-3.0-or-later
// Pegu's entry point.
#include "PeguClass.h"
#include "QuitSignals.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pegu"));
    QApplication::setApplicationVersion(QStringLiteral(PEGU_VERSION));

    pegu::TPeguForm form;
    // An end asked for by the system goes through the normal close, which saves.
    pegu::InstallQuitSignals([&form] { form.close(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.SavePlayerFile(); });
    form.show();
    return app.exec();
}
