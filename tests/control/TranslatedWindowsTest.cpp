// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows in English and in German: English leaves no German text behind in any
// window, and German shows the game's own texts exactly.
#include "FindControl.h"
#include "AboutWindow.h"
#include "InfoBox.h"
#include "MainWindowFixture.h"
#include "MainWindow.h"
#include "PlayersForm.h"
#include "ScoresForm.h"
#include "Services.h"
#include "TitleBar.h"
#include "Translations.h"
#include "TsFile.h"
#include "WindowWaiter.h"
#include "ScrollingText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace pegu;

// The German sources whose English differs, as they stand on the screen: no Alt marks, lines
// broken by "\n". Short ones ("Info", "Level") read the same in both languages.
QStringList GermanOnlyTexts() {
    QString error;
    const auto messages = test::ReadTsFile(QStringLiteral(PEGU_SOURCE_DIR "/translations/pegu_en.ts"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList german;
    for (const test::TTsMessage& m : messages) {
        QString shown = QString(m.Source).remove(QLatin1Char('&')).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown = shown.section(QLatin1Char('%'), 0, 0).trimmed();  // the fixed part before a placeholder
        if (m.Translation != m.Source && shown.size() >= 5)
            german << shown;
    }
    german.removeDuplicates();
    return german;
}

// Every text a window shows: titles, captions, labels, tooltips, painted sheets and scrolling lines.
QStringList TextsOf(QWidget* window) {
    QStringList texts{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->toolTip().isEmpty())
            texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        if (auto* sheet = qobject_cast<TScoreSheet*>(w)) {
            sheet->grab();  // paints, and so records what it draws
            for (const TSheetText& t : sheet->DrawnTexts)
                texts << t.Text;
        }
        if (auto* scroll = qobject_cast<TScrollingText*>(w))
            texts << scroll->Lines;
    }
    return texts;
}

// The German left in a window's texts, each with the text it stands in.
QStringList GermanIn(QWidget* window, const QStringList& german) {
    QStringList found;
    for (const QString& raw : TextsOf(window)) {
        const QString text = QString(raw).remove(QLatin1Char('&')).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& g : german)
            if (text.contains(g))
                found << QStringLiteral("\"%1\" in \"%2\"").arg(g, raw);
    }
    return found;
}

class TranslatedWindows : public ::testing::Test {
protected:
    void TearDown() override { InstallTranslators(*qApp, TLanguage::German); }

    TMainWindow& Create() {
        TMainWindowOptions options;
        options.ShowError = [](const QString&) {};
        options.WaitPercent = 1;
        TMainWindow& w = fixture_.Create(std::move(options));
        w.show();
        w.OpenCurtain();
        fixture_.Settle();
        return w;
    }
    static QStringList Captions(TMainWindow& w) {
        QStringList captions;
        for (const char* name : {"PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton"})
            captions << Find<QPushButton>(w, name)->text();
        return captions;
    }
    static QStringList Labels(TMainWindow& w) {
        QStringList labels;
        for (const char* name : {"LevelLbl", "ScoreLbl", "BallsLeftLbl", "ScoreInfoLbl"})
            labels << Find<QLabel>(w, name)->text();
        return labels;
    }

    test::TMainWindowFixture fixture_;
};

// A forgotten tr(), a translation that shows its German, or an English caption whose Alt key
// another button already has: every window of the game is opened in English and looked through.
TEST_F(TranslatedWindows, EnglishLeavesNoGermanInAnyWindow) {
    const QStringList german = GermanOnlyTexts();
    ASSERT_GT(german.size(), 50);
    InstallTranslators(*qApp, TLanguage::English);
    TMainWindow& w = Create();

    const QStringList left = GermanIn(&w, german);
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    EXPECT_EQ(Labels(w).mid(0, 3), QStringList({"Level: 1", "Points: 0", "Balls: 9/9"}));
    EXPECT_TRUE(Labels(w)[3].startsWith(QStringLiteral("Scoring:\n"))) << Labels(w)[3].toStdString();
    EXPECT_FALSE(Labels(w).join(' ').contains(QLatin1Char('%')));
    QSet<QString> keys;
    for (const QString& caption : Captions(w)) {
        const QString key = QKeySequence::mnemonic(caption).toString();
        EXPECT_FALSE(key.isEmpty()) << caption.toStdString() << " has no Alt key";
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString() << ": " << key.toStdString() << " twice";
        keys.insert(key);
    }

    struct TSeen {
        QString Title;
        QStringList German;
    };
    QList<TSeen> seen;
    const test::TWhenShown look("each modal window", [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return false;
        seen.append({modal->windowTitle(), GermanIn(modal, german)});
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(IDCANCEL);
        return true;
    }, test::TWhenShown::Every);
    // The curtain comes down before the rules and the about window, and goes up after them.
    w.ShowHelp();                                            // the rules, with the update button
    fixture_.Settle();
    Find<QPushButton>(w, "RestartButton")->click();                   // the restart question
    fixture_.Settle();  // closed otherwise than by No: the game starts anew, behind the curtain
    Find<QPushButton>(w, "PlayerButton")->click();                   // the player dialog
    Find<QPushButton>(w, "ScoresButton")->click();                   // the high-score dialog
    Find<TTitleBar>(w, "TitleBar")->AboutButton->click();   // the about window
    fixture_.Settle();

    ASSERT_EQ(seen.size(), 5);
    const QStringList titles{"Pegu - Brimel's Peg Solitaire", "New game...", "Choose a player...", "High Scores...",
                             "About " + GetProgramName() + " version " + GetVersionText()};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].Title.toStdString(), titles[i].toStdString());
        EXPECT_TRUE(seen[i].German.isEmpty()) << seen[i].Title.toStdString() << ": " << seen[i].German.join(", ").toStdString();
    }
}

// German is the game's own text, exactly, also once Qt's German is loaded beside it.
TEST_F(TranslatedWindows, GermanShowsTheGamesOwnTexts) {
    InstallTranslators(*qApp, TLanguage::German);
    TMainWindow& w = Create();
    EXPECT_EQ(Captions(w), QStringList({"&Spieler       ", "&Neustart   ", "&Bestenliste", "&Rücksetzen",
                                        "&Tipp           ", "&Auslassen", "B&eenden     "}));
    EXPECT_EQ(Labels(w), QStringList({"Level: 1", "Punkte: 0", "Steine: 9/9",
                                      "Punktbewertung:\ngewonnen +180 P.\nzurückges.   -18 P.\n"
                                      "Tipps            -21 P.\nausgelassen -45 P."}));

    QString title, text;
    const test::TWhenShown answer = test::WhenModal<TInfoBox>("the rules box", [&](TInfoBox* box) {
        title = box->windowTitle();
        text = box->TextLabel->text();
        box->CloseButton->click();
    });
    w.ShowHelp();
    fixture_.Settle();
    ASSERT_TRUE(answer.Acted());
    EXPECT_EQ(title, "Pegu - Brimels Solo Halma");
    // The rules as written, then the line that names the keys.
    EXPECT_EQ(text, "\n" + QString(TMainWindow::HelpText).replace("\r\n", "\n") + "\n\n" + TMainWindow::KeyHelpText() + "\n");
    EXPECT_TRUE(TMainWindow::KeyHelpText().startsWith(" Tasten: "));
}

}  // namespace
