// SPDX-License-Identifier: GPL-3.0-or-later
// The message and about windows in the game's own fonts: every text fits its control, for the
// longest texts they show.
#include "MessageWindow.h"
#include "AboutWindow.h"
#include "Services.h"
#include "TextFitCheck.h"
#include "ScrollingText.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

class DialogTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::MeasuringWithTheGamesFonts())
            GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
    }
    static std::string Faults(const QWidget* window) {
        return test::TextsThatDoNotFit(window).join(QLatin1Char('\n')).toStdString();
    }
};

}  // namespace

// The window is as wide as the longest line in the regular font, but the text is bold; the
// glass buttons' captions in a face wider than the one they were drawn for.
TEST_F(DialogTextFit, MessageWindow) {
    const QString texts[] = {
        QStringLiteral("Es kann zur Zeit keine Verbindung\r\nzum Internet hergestellt werden.\r\n"
                       "Prüfen sie die Ursachen\r\nund versuchen Sie es erneut!"),
        // The update's question with the longest version text a server can give.
        QStringLiteral("Download Version %1 erfolgreich ausgeführt.\r\nInstallation starten?")
            .arg(QString(40, QLatin1Char('W'))),
        QString(150, QLatin1Char('W')),
        QString(),
    };
    for (const QString& text : texts) {
        for (const DialogButtons buttons : {DialogButtons(dbOk), DialogButtons(dbYes | dbNo),
                                            DialogButtons(dbOk | dbYes | dbNo)}) {
            TMessageWindow window;
            window.Prepare(text, buttons, QString());
            window.show();
            EXPECT_EQ(Faults(&window), "") << text.left(30).toStdString() << ", buttons " << buttons;
        }
    }
}

// The about text rolls in a window as wide as its widest line as stored: a bold line ("#") is
// wider than that, and a line wider than the screen has only the screen.
TEST_F(DialogTextFit, AboutWindow) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    const QString texts[] = {
        GetAboutText(),
        QStringLiteral("#") + QString(40, QLatin1Char('W')) + QStringLiteral("\r\n") + QString(40, QLatin1Char('W')),
        QString(screen / 8, QLatin1Char('W')) + QStringLiteral("\r\nhttp://") + QString(screen / 8, QLatin1Char('w')),
    };
    for (const QString& text : texts) {
        TAboutWindow window;
        window.Prepare(text);
        window.show();
        EXPECT_EQ(Faults(&window), "") << text.left(30).toStdString();
    }
}
