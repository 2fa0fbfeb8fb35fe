// SPDX-License-Identifier: GPL-3.0-or-later
// Pegu's entry point.
#include "Services.h"
#include "StartUp.h"
#include "Translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pegu"));
    QApplication::setApplicationVersion(QStringLiteral(PEGU_VERSION));
    // Before any window: every text is looked up in the desktop's language from here on.
    pegu::InstallTranslators(app, pegu::ChooseLanguage(QProcessEnvironment::systemEnvironment()));

    try {
        const int code = pegu::RunStartUp(app, pegu::TPeguFormOptions{});
        // Everything is saved by now; a sound thread stuck in a server that does not answer
        // would hold the libraries' clean-up for ever.
        if (pegu::SoundThreadLeftBehind()) {
            std::fflush(nullptr);
            std::_Exit(code);
        }
        return code;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, pegu::GetProgramName(),
                              QCoreApplication::translate("pegu::StartUp", "Programm wird nicht ausgeführt.\n\n%1")
                                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }
}
