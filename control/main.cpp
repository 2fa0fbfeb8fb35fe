// SPDX-License-Identifier: GPL-3.0-or-later
// Pegu's entry point.
#include "Services.h"
#include "StartUp.h"
#include "Translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pegu"));
    QApplication::setApplicationVersion(QStringLiteral(PEGU_VERSION));
    // Before any window: every text is looked up in the desktop's language from here on.
    pegu::InstallTranslators(app, pegu::ChooseLanguage(QProcessEnvironment::systemEnvironment()));

    try {
        // Everything is saved by now.
        return pegu::EndSoundSystem(pegu::RunStartUp(app, pegu::TMainWindowOptions{}));
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, pegu::GetProgramName(),
                              pegu::ForDisplay(pegu::StartErrorMessage(QString::fromLocal8Bit(error.what()))));
        return pegu::EndSoundSystem(1);
    }
}
