// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in the game's own fonts: every label, caption and title fits what its control
// shows, for the longest name (20 wide letters) and the extreme numbers, in German and English.
#include "FindControl.h"
#include "MainWindowFixture.h"
#include "TextFitCheck.h"
#include "Translations.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace pegu;

TEST(MainWindowTextFit, EveryTextFitsWithTheLongestValuesInBothLanguages) {
    if (!test::MeasuringWithTheGamesFonts())
        GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
    for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
        SCOPED_TRACE(language == TLanguage::German ? "German" : "English");
        InstallTranslators(*qApp, language);
        test::TMainWindowFixture f;
        TMainWindow& w = f.Create();
        w.OpenCurtain();
        w.show();
        EXPECT_EQ(test::TextsThatDoNotFit(&w).join(QLatin1Char('\n')).toStdString(), "") << "as it starts";

        f.ShowLongestValues();
        EXPECT_EQ(test::TextsThatDoNotFit(&w).join(QLatin1Char('\n')).toStdString(), "")
            << "with the longest name and the extreme numbers";
        // The name is cut short but shows as much as fits, with the whole of it as its tooltip.
        EXPECT_TRUE(Find<QLabel>(w, "PlayerNameLbl")->text().startsWith(QStringLiteral("WWW")));
        EXPECT_EQ(Find<QLabel>(w, "PlayerNameLbl")->toolTip(), f.Player().Name);
    }
    InstallTranslators(*qApp, TLanguage::German);
}
