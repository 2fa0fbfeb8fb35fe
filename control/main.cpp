// SPDX-License-Identifier: GPL-3.0-or-later
// Pegu's entry point.
#include "Services.h"
#include "StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pegu"));
    QApplication::setApplicationVersion(QStringLiteral(PEGU_VERSION));

    try {
        return pegu::RunStartUp(app, pegu::TPeguFormOptions{});
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, pegu::GetProgramName(),
                              QStringLiteral("Programm wird nicht ausgeführt.\n\n%1")
                                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
}
