// SPDX-License-Identifier: GPL-3.0-or-later
// The real program speaks the desktop's language: English under an English LANG, the game's own
// German under a German one and under the C locale, the main window and its boxes alike.
#include "XvfbTest.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;

struct TLanguageCase {
    const char* Lang;
    const char* Notice;       // in the main window's scrolling title
    const char* RulesTitle;   // F1
    const char* RestartTitle; // Alt+N
};

void PrintTo(const TLanguageCase& c, std::ostream* out) { *out << "LANG=" << c.Lang; }

class LanguageXvfb : public pegu::test::XvfbTest, public ::testing::WithParamInterface<TLanguageCase> {
protected:
    QString WindowTitled(const QString& title) {
        for (const QString& id : WindowsOf(game_))
            if (Name(id) == title)
                return id;
        return {};
    }
    QStringList Titles() {
        QStringList titles;
        for (const QString& id : WindowsOf(game_))
            titles << Name(id);
        return titles;
    }
    void Key(const QString& key) { XDo({QStringLiteral("key"), key}); }

    QProcess game_;
};

TEST_P(LanguageXvfb, MainWindowAndBoxesSpeakTheDesktopsLanguage) {
    const TLanguageCase c = GetParam();
    StartX();
    env_.insert(QStringLiteral("LANG"), QString::fromLatin1(c.Lang));
    StartProgram(game_);

    QString main;
    ASSERT_TRUE(WaitUntil([&] {
        for (const QString& id : WindowsOf(game_))
            if (Geometry(id).width() == places::MainWidth)
                main = id;
        return !main.isEmpty() || game_.state() == QProcess::NotRunning;
    }, 60000) && !main.isEmpty())
        << "no main window among " << Titles().join('|').toStdString() << Report(game_);
    if (!WaitUntil([&] { return Focus() == main; }, 15000)) {
        std::cerr << "main window not active after 15 s; activating it\n";
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    }
    ASSERT_TRUE(WaitUntil([&] { return Focus() == main; }, 5000));
    const QPoint origin = Geometry(main).topLeft();
    ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin); }, 20000)) << "the curtain did not go up";

    // The title scrolls: the notice may stand split across its end.
    const QString title = Name(main);
    EXPECT_TRUE((title + title).contains(QString::fromUtf8(c.Notice))) << title.toStdString();

    const struct {
        const char* Key;
        const char* Title;
    } boxes[] = {{"F1", c.RulesTitle}, {"alt+n", c.RestartTitle}};
    for (const auto& box : boxes) {
        // A box comes and goes behind the curtain; keys count once it is up again.
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin); }, 20000)) << "the curtain did not go up";
        // Without a window manager nobody gives the focus back when a box goes.
        if (Focus() != main)
            XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        Key(QString::fromLatin1(box.Key));
        QString id;
        ASSERT_TRUE(WaitUntil([&] { return !(id = WindowTitled(QString::fromUtf8(box.Title))).isEmpty(); }, 10000))
            << box.Key << ": no window \"" << box.Title << "\" among " << Titles().join('|').toStdString();
        Key(QStringLiteral("Escape"));  // closes the rules; No to the restart
        EXPECT_TRUE(WaitUntil([&] { return !WindowsOf(game_).contains(id); }, 10000)) << box.Title;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LanguageXvfb,
    ::testing::Values(
        TLanguageCase{"en_US.UTF-8", "© The Pegu developers", "Pegu - Brimel's Peg Solitaire", "New game..."},
        TLanguageCase{"de_DE.UTF-8", "© Die Pegu-Entwickler", "Pegu - Brimels Solo Halma", "Neustart..."},
        TLanguageCase{"C", "© Die Pegu-Entwickler", "Pegu - Brimels Solo Halma", "Neustart..."}),
    [](const ::testing::TestParamInfo<TLanguageCase>& info) {
        std::string name = info.param.Lang;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace
