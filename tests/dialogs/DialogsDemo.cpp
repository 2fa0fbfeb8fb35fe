// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one of the program's own dialogs on its own:
// dialogs_demo info|question|three|about|bar|box|boxquestion|rules
#include "DialogButtons.h"
#include "MessageWindow.h"
#include "AboutWindow.h"
#include "InfoBox.h"
#include "Services.h"
#include "Shader.h"

#include <QApplication>
#include <cstdio>

// Picks one dialog by the first argument, shows it with fixed sample texts and, where there is an
// answer, prints it to standard output. The dialog calls wait for the user by themselves, so the
// application's own event loop runs just for the bar, which is a plain widget. An answer never
// changes the exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without an argument the about window is shown, as it is for a word that no branch knows.
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about");
    using namespace pegu;
    if (what == QLatin1String("info")) {
        ShowInfoMessage(QStringLiteral("Es wurde kein Audiogerät gefunden.\r\n"
                                       "Die Begrüßung bleibt stumm."));
    } else if (what == QLatin1String("question")) {
        const bool yes = AskQuestion(QStringLiteral("Eine neue Version ist verfügbar.\r\n"
                                                    "Soll sie jetzt geladen werden?"));
        std::printf("%s\n", yes ? "yes" : "no");
    } else if (what == QLatin1String("three")) {
        // The three buttons come back as one yes or no: OK and Yes both count as confirmed, No and
        // Escape do not.
        const bool ok = TMessageWindow::ShowMessageWindow(
            QStringLiteral("Alle drei Knöpfe auf einmal."), dbOk | dbYes | dbNo, QString());
        std::printf("%s\n", ok ? "confirmed" : "not confirmed");
    } else if (what == QLatin1String("box") || what == QLatin1String("boxquestion") ||
               what == QLatin1String("rules")) {
        // The info box as the game shows it: a notice, the restart question, the rules.
        const DialogButtons buttons = what == QLatin1String("box")           ? dbOk
                                      : what == QLatin1String("boxquestion") ? dbYes | dbNo
                                                                             : dbClose;
        const int result = ShowInfoBox(QStringLiteral("Pegu"),
                                       QStringLiteral("Gut gemacht!\r\nWeiter geht es mit Level 2."),
                                       buttons);
        // The box's raw result is printed as a number, so that the button used can be told apart,
        // not just yes from no.
        std::printf("%d\n", result);
    } else if (what == QLatin1String("bar")) {
        TShader bar;
        bar.setFromColor(QColor(209, 225, 250));
        bar.setToColor(QColor(51, 94, 168));
        bar.setFromColorMirror(QColor(51, 94, 168));
        bar.setToColorMirror(QColor(209, 225, 250));
        bar.setDirection(true);
        bar.setCaption(QStringLiteral("TShader"));
        bar.resize(400, 60);
        bar.show();
        // show returns at once, unlike the dialog calls, so without this loop the program would
        // end before the bar could be seen. bar lives on the stack and must outlast the loop.
        return app.exec();
    } else {
        TAboutWindow::ShowAbout(GetAboutText());
    }
    return 0;
}
