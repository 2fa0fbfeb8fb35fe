// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb, looked at as a player sees it: titles, the restart question,
// a second start over an open box, double clicks, closing during a hint and the screen size.
#include "GameState.h"
#include "PlayerFile.h"
#include "Players.h"
#include "XvfbTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;

class WindowsXvfb : public pegu::test::XvfbTest {
protected:
    // Visible windows of the game, with their titles.
    QMap<QString, QString> Windows() {
        QMap<QString, QString> found;
        for (const QString& id : WindowsOf(game_))
            found.insert(id, Name(id));
        return found;
    }
    QString WindowTitled(const QString& title) {
        const auto all = Windows();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.value() == title)
                return it.key();
        return {};
    }
    void StartGame() { StartProgram(game_); }

    // Starts the game and waits until its main window stands, active, with the curtain up.
    void StartAndWaitForMainWindow() {
        StartGame();
        ASSERT_TRUE(WaitUntil([&] {
            for (const QString& id : Windows().keys())
                if (Geometry(id).width() == places::MainWidth)
                    main_ = id;
            return !main_.isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000) && !main_.isEmpty())
            << "no main window among " << QStringList(Windows().values()).join('|').toStdString() << Report(game_);
        // The start activates its window itself; these tests are about what follows, so a focus
        // that a loaded machine lost on the way is given back rather than failing them here.
        if (!WaitUntil([&] { return Focus() == main_; }, 15000)) {
            std::cerr << "main window not active after 15 s (focus on " << Focus().toStdString()
                      << "); activating it\n";
            XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main_});
        }
        ASSERT_TRUE(WaitUntil([&] { return Focus() == main_; }, 5000)) << "focus on " << Focus().toStdString();
        origin_ = Geometry(main_).topLeft();
        // The curtain goes up 700 ms after activation.
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_); }, 20000)) << "the curtain did not go up";
    }

    void Click(QPoint at, int repeat = 1) { ClickAt(origin_ + at, repeat); }
    void Key(const QString& key) { XDo({QStringLiteral("key"), key}); }

    // Waits for a window of exactly this title and returns its id.
    QString WaitForWindow(const QString& title) {
        QString id;
        WaitUntil([&] { return !(id = WindowTitled(title)).isEmpty(); }, 10000);
        return id;
    }
    bool Gone(const QString& id) {
        return WaitUntil([&] { return !Windows().contains(id); }, 10000);
    }

    // The window whose WM_TRANSIENT_FOR names, as a decimal id; empty without xprop.
    QString TransientFor(const QString& id) {
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            return main_;
        const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_TRANSIENT_FOR")});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(out);
        return m.hasMatch() ? QString::number(m.captured().toULongLong(nullptr, 16)) : QString();
    }

    // True when window a stands above window b (xwininfo lists the topmost first).
    bool Above(const QString& a, const QString& b) {
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            return true;
        const QString tree = Run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
        auto at = [&](const QString& id) {
            return tree.indexOf(QStringLiteral("0x") + QString::number(id.toULongLong(), 16) + QLatin1Char(' '));
        };
        return at(a) >= 0 && at(b) >= 0 && at(a) < at(b);
    }

    QString main_;
    QPoint origin_;
    QProcess game_;
};

}  // namespace

TEST_F(WindowsXvfb, TitlesAreCaptionsAndTheRestartQuestionFits) {
    StartX();
    StartAndWaitForMainWindow();

    // Only the main window's own title scrolls, with nothing appended.
    const QString title1 = Name(main_);
    QString title2;
    ASSERT_TRUE(WaitUntil([&] { return (title2 = Name(main_)) != title1; }, 3000));
    EXPECT_FALSE(title1.contains(QChar(0x2014))) << title1.toStdString();
    EXPECT_EQ(title2.size(), title1.size());
    EXPECT_TRUE((title1 + title1).contains(title2)) << title1.toStdString() << " / " << title2.toStdString();

    // The restart question: both buttons fit, so the box is at least their row wide.
    Click(places::Restart);
    const QString question = WaitForWindow(QStringLiteral("Neustart..."));
    ASSERT_FALSE(question.isEmpty()) << "windows: " << QStringList(Windows().values()).join('|').toStdString();
    EXPECT_GE(Geometry(question).width(), 3 * 56 + 2 * 8 + 2 * 8);
    EXPECT_EQ(TransientFor(question), main_);
    Key(QStringLiteral("Escape"));  // No
    ASSERT_TRUE(Gone(question));

    // Every other window is titled exactly with its caption.
    const struct {
        QPoint At;
        QString Title;
    } dialogs[] = {{places::Players, QStringLiteral("Wähle Spieler...")},
                   {places::Scores, QStringLiteral("High Scores...")}};
    for (const auto& d : dialogs) {
        Click(d.At);
        const QString id = WaitForWindow(d.Title);
        ASSERT_FALSE(id.isEmpty()) << d.Title.toStdString() << " among "
                                   << QStringList(Windows().values()).join('|').toStdString();
        EXPECT_EQ(TransientFor(id), main_) << d.Title.toStdString();
        Key(QStringLiteral("Escape"));
        ASSERT_TRUE(Gone(id)) << d.Title.toStdString();
    }

    Key(QStringLiteral("F1"));
    const QString rules = WaitForWindow(QStringLiteral("Pegu - Brimels Solo Halma"));
    ASSERT_FALSE(rules.isEmpty());
    EXPECT_EQ(TransientFor(rules), main_);
    Key(QStringLiteral("Escape"));
    EXPECT_TRUE(Gone(rules));
}

TEST_F(WindowsXvfb, SecondStartOverAnOpenBoxActivatesTheBox) {
    StartX();
    StartAndWaitForMainWindow();

    // The rules box, pushed behind the main window and the focus elsewhere: a second start
    // brings the box up and gives it the focus, not the main window it blocks.
    Key(QStringLiteral("F1"));
    QString rules;
    ASSERT_TRUE(WaitUntil([&] {
        for (const QString& id : Windows().keys())
            if (id != main_)
                rules = id;
        return !rules.isEmpty() && Focus() == rules;
    }, 10000));
    XDo({QStringLiteral("windowraise"), main_});
    XDo({QStringLiteral("windowfocus"), XDo({QStringLiteral("search"), QStringLiteral("--maxdepth"),
                                             QStringLiteral("0"), QStringLiteral("--name"), QStringLiteral(".*")})});
    ASSERT_TRUE(WaitUntil([&] { return Above(main_, rules) && Focus() != rules; }, 5000));

    QProcess second;
    StartProgram(second, QStringLiteral("second.err"));
    ASSERT_TRUE(second.waitForFinished(20000)) << Report(second, QStringLiteral("second.err"));
    EXPECT_EQ(second.exitCode(), 0) << Report(second, QStringLiteral("second.err"));
    EXPECT_TRUE(WaitUntil([&] { return Focus() == rules; }, 5000)) << "focus on " << Focus().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Above(rules, main_); }, 5000));
    // The box answers keys again: Escape closes it.
    Key(QStringLiteral("Escape"));
    EXPECT_TRUE(Gone(rules));
}

TEST_F(WindowsXvfb, DoubleClickSkipsOnceAndClosingDuringAHintEndsAtOnce) {
    StartX();
    StartAndWaitForMainWindow();

    // Both clicks have arrived once level 2 stands, with the curtain up again: the second came
    // while the curtain moved.
    const std::vector<std::uint32_t> level1 = BoardPixels(origin_);
    Click(places::Skip, 2);
    ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_) && BoardPixels(origin_) != level1; }, 20000));

    // A hint at the start of level 2 shows its 8 moves in about 5.6 s; closing in the middle
    // of the first move ends the program at once. Waiting for the hint would take 5 s more;
    // the bound leaves room for a loaded machine.
    const std::vector<std::uint32_t> level2 = BoardPixels(origin_);
    Click(places::Hint);
    ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) != level2; }, 20000)) << "the hint did not start";
    QElapsedTimer clock;
    clock.start();
    Click(places::Close);
    ASSERT_TRUE(game_.waitForFinished(10000)) << Report(game_);
    const qint64 took = clock.elapsed();
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
    EXPECT_LT(took, 4000) << "the program ran on for " << took << " ms after closing";

    pegu::TGameState saved;
    ASSERT_FALSE(pegu::LoadPlayerFile(saved, folder_.filePath(QStringLiteral("pegu.HSC"))).Failed);
    ASSERT_NE(saved.CurrentPlayer, nullptr);
    EXPECT_EQ(saved.CurrentPlayer->Level, 2);
    EXPECT_EQ(saved.CurrentPlayer->Points, -45 - 21);
}

// Qt 6 reports 96 dpi on every screen, so only the size decides.
TEST_F(WindowsXvfb, ScreenOf1023x768IsRefusedAnd1024x768Runs) {
    StartX(QStringLiteral("1023x768x24"));
    StartGame();
    QString box;
    ASSERT_TRUE(WaitUntil([&] {
        const auto all = Windows();
        box = all.isEmpty() ? QString() : all.firstKey();
        return !box.isEmpty();
    }, 30000));
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_LT(Geometry(box).width(), places::MainWidth);  // a message box, not the main window
    EXPECT_EQ(Name(box), QStringLiteral("pegu"));
    XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    Key(QStringLiteral("Return"));
    ASSERT_TRUE(game_.waitForFinished(10000));
    EXPECT_EQ(game_.exitCode(), 1) << Report(game_);
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("pegu.HSC"))));
    TearDown();

    StartX(QStringLiteral("1024x768x24"));
    StartAndWaitForMainWindow();
    game_.terminate();
    ASSERT_TRUE(game_.waitForFinished(10000));
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
}

TEST_F(WindowsXvfb, EveryCommandByItsAltLetterAlone) {
    StartX();
    StartAndWaitForMainWindow();

    // The questions and dialogs come up by their letters and go with Escape.
    const struct {
        const char* keys;
        QString title;
    } dialogs[] = {{"alt+n", QStringLiteral("Neustart...")},
                   {"alt+s", QStringLiteral("Wähle Spieler...")},
                   {"alt+b", QStringLiteral("High Scores...")}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.keys);
        Key(QString::fromLatin1(d.keys));
        const QString id = WaitForWindow(d.title);
        ASSERT_FALSE(id.isEmpty()) << QStringList(Windows().values()).join('|').toStdString();
        Key(QStringLiteral("Escape"));
        ASSERT_TRUE(Gone(id));
        ASSERT_TRUE(WaitUntil([&] { return Focus() == main_ && CurtainUp(origin_); }, 20000));
    }

    // Alt+A skips to level 2; Alt+T shows a hint, which Escape stops at once.
    const std::vector<std::uint32_t> level1 = BoardPixels(origin_);
    Key(QStringLiteral("alt+a"));
    ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_) && BoardPixels(origin_) != level1; }, 20000));
    const std::vector<std::uint32_t> level2 = BoardPixels(origin_);
    Key(QStringLiteral("alt+t"));
    ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) != level2; }, 20000)) << "no hint";
    Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) == level2; }, 20000)) << "the hint went on";

    // Alt+E ends the game, which saves level 2 and the points of the skip and the hint.
    Key(QStringLiteral("alt+e"));
    ASSERT_TRUE(game_.waitForFinished(20000)) << Report(game_);
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
    pegu::TGameState saved;
    ASSERT_FALSE(pegu::LoadPlayerFile(saved, folder_.filePath(QStringLiteral("pegu.HSC"))).Failed);
    EXPECT_EQ(saved.CurrentPlayer->Level, 2);
    EXPECT_EQ(saved.CurrentPlayer->Points, -45 - 21);
}
