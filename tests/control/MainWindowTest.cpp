// SPDX-License-Identifier: GPL-3.0-or-later
// The main window off screen: layout, title, keys, curtain and the player file.
#include "BoardView.h"
#include "CommandButton.h"
#include "BoardPicture.h"
#include "KnownLevels.h"
#include "FindControl.h"
#include "InfoBox.h"
#include "KeyPress.h"
#include "MainWindowFixture.h"
#include "MainWindow.h"
#include "PlayerFile.h"
#include "Services.h"
#include "TextFit.h"
#include "WindowWaiter.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

using namespace pegu;

namespace {

// Hides the inherited Create, which takes options and returns the window; tests here use default
// options and reach the window through Form. It neither shows the window nor raises the curtain,
// so a test that clicks the board or checks visibility must first call OpenCurtain or show itself.
struct TFormFixture : test::TMainWindowFixture {
    void Create() { TMainWindowFixture::Create(); }
};

// The first level of 9 balls from seed FirstSeed, as the generator makes it.
const char* const FirstLevel = test::NineBallsSeed1;

}  // namespace

// The expected numbers hang together, so moving one control means changing several. Across the
// client area the board ends at 10 + 335 = 345, its frame at 355, the command panel runs from 361
// to 361 + 107 = 468, and six pixels of margin make 474. Downwards 6 + 343 + 6 gives the 355 of
// the client's height.
TEST(MainWindow, ArrangesControlsAroundTheBoard) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    EXPECT_EQ(Find<TBoardView>(w, "View")->geometry(), QRect(10, 10, 335, 335));
    EXPECT_EQ(Find<QWidget>(w, "Client")->size(), QSize(474, 355));
    EXPECT_EQ(Find<QFrame>(w, "BoardFrame")->width(), 355);
    EXPECT_EQ(Find<QFrame>(w, "CommandPanel")->geometry(), QRect(361, 6, 107, 343));
    EXPECT_EQ(Find<QPushButton>(w, "PlayerButton")->pos(), QPoint(6, 76));
    EXPECT_EQ(Find<QPushButton>(w, "RestartButton")->pos(), QPoint(6, 100));
    EXPECT_EQ(Find<QPushButton>(w, "ScoresButton")->pos(), QPoint(6, 124));
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height. Adding 1
    // gives the first row below the button, so the "+ 2" in the checks that follow is a true gap
    // of two pixels.
    const auto bottom = [&](const char* name) { return Find<QPushButton>(w, name)->geometry().bottom() + 1; };
    // Button positions count from the top of the command panel, whose height is 343, so the last
    // button ends 12 pixels above the panel's lower edge.
    EXPECT_EQ(bottom("ExitButton"), 343 - 12);
    EXPECT_EQ(bottom("SkipButton") + 2, Find<QPushButton>(w, "ExitButton")->y());
    EXPECT_EQ(bottom("ResetButton") + 2, Find<QPushButton>(w, "HintButton")->y());
    EXPECT_EQ(Find<QLabel>(w, "ScoreInfoLbl")->x(), 6);
    // The strips and the curtain must meet without a gap: the left strip covers 2 to 14, the
    // curtain starts at 14 and with its width of 331 ends at 345, where the right strip begins.
    // The left strip also lies over the first four pixel columns of the board, which starts at 10.
    EXPECT_EQ(Find<QFrame>(w, "LeftStrip")->geometry(), QRect(2, 6, 12, 343));
    EXPECT_EQ(Find<QFrame>(w, "RightStrip")->geometry(), QRect(345, 6, 12, 343));
    EXPECT_EQ(Find<QWidget>(w, "Curtain")->x(), 14);
    EXPECT_EQ(Find<QWidget>(w, "Curtain")->width(), 331);
    EXPECT_EQ(Find<QLabel>(w, "TitleImage")->pos(), QPoint(21, 16));
    EXPECT_EQ(w.UpdateCategory(), "Spiele");
    // The ampersand marks T as the Alt letter, and the trailing blanks belong to the caption, so
    // the comparison is exact.
    EXPECT_EQ(Find<QPushButton>(w, "HintButton")->text(), "&Tipp           ");
}

// findChildren searches the whole tree below the window, so a name used twice fails here at any
// depth. The other tests look controls up by these names and depend on each being unique.
TEST(MainWindow, EveryControlIsFoundByItsName) {
    TFormFixture f;
    f.Create();
    const TMainWindow& w = *f.Form;
    for (const char* name : {"Client", "BoardFrame", "LeftStrip", "RightStrip", "Curtain", "TitleImage", "CommandPanel",
                             "PlayerNameLbl", "LevelLbl", "ScoreLbl", "BallsLeftLbl", "ScoreInfoLbl",
                             "PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton", "View", "TitleBar"})
        EXPECT_EQ(w.findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1) << name;
    // The timer is no widget, so the widget search in the loop could not find it.
    EXPECT_NE(w.findChild<QTimer*>(QStringLiteral("TitleTimer")), nullptr);
}

TEST(MainWindow, StartsWithTheCurtainDownAndLevelOne) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    EXPECT_TRUE(w.CurtainClosed());
    // The curtain's height alone could satisfy a wrong position, so its lower edge is compared
    // with the board's as well.
    EXPECT_GE(Find<QWidget>(w, "Curtain")->height(), w.CurtainClosedHeight());
    EXPECT_GE(Find<QWidget>(w, "Curtain")->geometry().bottom(),
              Find<TBoardView>(w, "View")->geometry().bottom());
    EXPECT_EQ(Find<QLabel>(w, "LevelLbl")->text(), "Level: 1");
    EXPECT_EQ(Find<QLabel>(w, "PlayerNameLbl")->text(), "Unbekannt");
    EXPECT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 9/9");
    EXPECT_EQ(test::Picture(w.Board()), test::Pic(FirstLevel));
    EXPECT_EQ(w.Board().BallCount(), 9);
    EXPECT_TRUE(f.Errors.isEmpty());

    w.OpenCurtain();
    EXPECT_FALSE(w.CurtainClosed());
    // A raised curtain keeps ten pixels of height instead of vanishing. Code that wants to know
    // whether it is up must therefore ask CurtainClosed, not whether the height is zero.
    EXPECT_EQ(Find<QWidget>(w, "Curtain")->height(), 10);
}

TEST(MainWindow, TitleScrollsInTheTaskbarWhileTheCaptionStays) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    // With the timer stopped, the title moves only by the direct calls below, which makes the
    // sequence exact.
    Find<QTimer>(w, "TitleTimer")->stop();
    w.SetTitleText(QStringLiteral("ABC"));
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        w.ScrollTitle();
        seen << w.windowTitle();
    }
    // The first call after SetTitleText shows the text unturned; each later one takes the first
    // character to the end. Three characters are thus back at "ABC" on the fourth call.
    EXPECT_EQ(seen, QStringList({"ABC", "BCA", "CAB", "ABC"}));
}

// ScrollTitle has a second duty besides the title: it pulls back a window that has left the
// desktop by the top or left edge.
TEST(MainWindow, TimerKeepsTheWindowOnTheDesktop) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    Find<QTimer>(w, "TitleTimer")->stop();
    w.show();
    // The virtual geometry spans all screens joined into one desktop, so its top and left need not
    // be zero; the checks are relative to them.
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    w.move(100, desk.top() - 40);
    w.ScrollTitle();
    // The frame is measured, not the client area, so the title bar itself comes back into reach,
    // one pixel inside the edge.
    EXPECT_EQ(w.frameGeometry().top(), desk.top() + 1);
    w.move(desk.left() - 30, 100);
    w.ScrollTitle();
    EXPECT_EQ(w.frameGeometry().left(), desk.left() + 1);
}

TEST(MainWindow, KeysPauseAndShowTheRules) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    w.OpenCurtain();
    PressKey(&w, Qt::Key_P);
    EXPECT_TRUE(w.CurtainClosed());
    PressKey(&w, Qt::Key_P);
    EXPECT_FALSE(w.CurtainClosed());
    // Starts from an open curtain, so if Ctrl+P counted as P the curtain would now be closed.
    PressKey(&w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(w.CurtainClosed());

    // Ctrl+F1 shows nothing; F1 shows the rules box and frees it afterwards.
    QString title, text;
    bool updateOffered = false;
    // The watcher must exist before the key press: the box is modal, and PressKey comes back only
    // once the box has been answered. Title and text are copied out because the box no longer
    // exists when they are checked.
    const test::TWhenShown answer = test::WhenModal<TInfoBox>("the rules box", [&](TInfoBox* box) {
        title = box->windowTitle();
        text = box->TextLabel->text();
        // isVisibleTo asks whether the button shows within its box, whatever the state of the
        // windows around it.
        updateOffered = box->UpdateButton->isVisibleTo(box);
        box->CloseButton->click();
    });
    PressKey(&w, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(answer.Acted());
    PressKey(&w, Qt::Key_F1);
    EXPECT_TRUE(answer.Acted());
    EXPECT_TRUE(updateOffered);
    EXPECT_EQ(title, TMainWindow::HelpTitle);
    EXPECT_TRUE(text.contains(QStringLiteral("Sinn des Spieles")));
    EXPECT_EQ(InfoBox(), nullptr);
    // The curtain was up before the rules were called for, and must be up again after them.
    EXPECT_FALSE(w.CurtainClosed());
}

TEST(MainWindow, DamagedPlayerFileStartsFreshOnceAndKeepsABackup) {
    TFormFixture f;
    {
        // The file has to be written and closed before Create, which loads it; the inner block's
        // end closes it.
        QFile file(f.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given explicitly because the data begins with a zero byte, at which a
        // constructor that measures the string would stop.
        file.write(QByteArray("\x00\x05\x03", 3));  // announces five players, holds none
    }
    f.Create();
    // Comparing the whole list also proves that the message came exactly once.
    EXPECT_EQ(f.Errors, QStringList({"Fehler beim Laden... Bitte prüfen!"}));
    ASSERT_EQ(f.Form->State().PlayerList.Count(), 1);
    EXPECT_EQ(f.Form->State().CurrentPlayer->Name, "Unbekannt");
    EXPECT_TRUE(QFile::exists(f.FilePath() + QStringLiteral(".bak")));
}

TEST(MainWindow, ProgressIsSavedAfterALevelAndOnClosing) {
    TFormFixture f;
    f.Create();
    // Calls the flow directly, so neither the button nor the closed curtain plays a part. Each
    // skip adds a level and takes 45 points: level 2 with -45, then level 3 with -90.
    f.Form->Flow().Skip();
    ASSERT_TRUE(QFile::exists(f.FilePath()));
    {
        // Loads into a fresh state, so the values checked come from the disk and not from the
        // running window.
        TGameState state;
        ASSERT_FALSE(LoadPlayerFile(state, f.FilePath()).Failed);
        ASSERT_NE(state.CurrentPlayer, nullptr);
        EXPECT_EQ(state.CurrentPlayer->Level, 2);
        EXPECT_EQ(state.CurrentPlayer->Points, -45);
    }
    f.Form->Flow().Skip();
    f.Form->close();
    TGameState state;
    ASSERT_FALSE(LoadPlayerFile(state, f.FilePath()).Failed);
    EXPECT_EQ(state.CurrentPlayer->Level, 3);
    EXPECT_EQ(state.CurrentPlayer->Points, -90);
    // The puzzle of the new level is stored too, not just its number; its ball count must match
    // the one in memory.
    EXPECT_EQ(state.CurrentPlayer->Puzzle.BallCount(), f.Form->State().CurrentPlayer->Puzzle.BallCount());
}

TEST(MainWindow, ExitIsIgnoredWhileAHintIsShown) {
    TFormFixture f;
    f.Create();
    // Without show the window would be invisible from the start, and isVisible could not tell a
    // refused exit from an accepted one.
    f.Form->show();
    // Set by hand in place of a running hint. The title bar's close button behaves differently: it
    // breaks a hint off and closes the window.
    f.Form->Flow().Busy = true;
    Find<QPushButton>(*f.Form, "ExitButton")->click();
    EXPECT_TRUE(f.Form->isVisible());
    f.Form->Flow().Busy = false;
    Find<QPushButton>(*f.Form, "ExitButton")->click();
    EXPECT_FALSE(f.Form->isVisible());
}

TEST(MainWindow, BoardKeysCountOnlyWithTheCurtainUpAndNoHintPlaying) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    ASSERT_TRUE(w.CurtainClosed());
    TBoardView* view = Find<TBoardView>(w, "View");
    // Calls the view's handler directly, so a refusal cannot come from missing keyboard focus.
    // Each of the first two phases has one obstacle only: here the curtain is down with no hint,
    // next the curtain is up with Busy set.
    view->KeyPress(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(view->FocusSquare(), 0);

    w.OpenCurtain();
    w.Flow().Busy = true;
    view->KeyPress(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(view->FocusSquare(), 0);

    w.Flow().Busy = false;
    view->KeyPress(Qt::Key_Left, Qt::NoModifier);
    EXPECT_NE(view->FocusSquare(), 0);
    // Moving the focus is not enough; it must land on a square that belongs to the current level.
    EXPECT_TRUE(w.Board().InLevel(view->FocusSquare()));
}

TEST(MainWindow, EveryTextFitsWhatItsControlShowsWithTheLongestValues) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    f.ShowLongestValues();

    for (const char* name : {"PlayerNameLbl", "LevelLbl", "ScoreLbl", "BallsLeftLbl", "ScoreInfoLbl"}) {
        SCOPED_TRACE(name);
        const QLabel* label = Find<QLabel>(w, name);
        // Metrics come from the font the label has now, after any shrinking to fit, so this must
        // follow ShowLongestValues.
        const QFontMetrics metrics(label->font());
        const int room = VisibleTextWidth(label);
        // Lines are measured one by one, since a label may hold several and each needs to fit by
        // itself.
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
        // What had to be cut short still shows whole in its tooltip.
        if (label->text().contains(QChar(0x2026))) {
            EXPECT_FALSE(label->toolTip().isEmpty());
        }
    }
    // The name is cut short, but shows as much as fits; the numbers shrink but stay whole.
    EXPECT_TRUE(Find<QLabel>(w, "PlayerNameLbl")->text().startsWith(QStringLiteral("WWW")));
    EXPECT_EQ(Find<QLabel>(w, "PlayerNameLbl")->toolTip(), f.Player().Name);
    // The lowest 32-bit number is the longest score: its minus sign makes it one character longer
    // than the highest, which the level uses.
    EXPECT_EQ(Find<QLabel>(w, "ScoreLbl")->text(), QStringLiteral("Punkte: -2147483648"));
    EXPECT_EQ(Find<QLabel>(w, "LevelLbl")->text(), QStringLiteral("Level: 2147483647"));

    // Every glyph stands whole at the same place; every caption fits between it and the edge.
    for (const char* name : {"PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton"}) {
        SCOPED_TRACE(name);
        const auto* button = Find<TCommandButton>(w, name);
        EXPECT_GE(TCommandButton::GlyphLeft, 2);
        EXPECT_LE(TCommandButton::GlyphLeft + button->iconSize().width(), button->CaptionRect().left());
        QString caption = button->text();
        // The ampersand only marks the Alt letter and is not drawn as a character; left in, it
        // would make the caption measure too wide.
        caption.remove(QLatin1Char('&'));
        EXPECT_LE(QFontMetrics(button->CaptionFont()).horizontalAdvance(caption), button->CaptionRect().width());
        EXPECT_GE(button->x(), 1);
        EXPECT_LE(button->geometry().right(), Find<QFrame>(w, "CommandPanel")->contentsRect().right());
    }
}

TEST(MainWindow, BackspaceAndCtrlZTakeAMoveBackForTheResetPrice) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    w.OpenCurtain();
    const auto start = w.Board().Squares();
    TBoardView* view = Find<TBoardView>(w, "View");
    // The first two moves of the stored solution, which are legal in this order; each removes one
    // ball, 9 to 7.
    test::ClickMove(view, f.Player().Puzzle.Moves[0]);
    test::ClickMove(view, f.Player().Puzzle.Moves[1]);
    ASSERT_EQ(w.Board().BallCount(), 7);

    // With the curtain down nothing is taken back.
    w.CloseCurtain();
    PressKey(view, Qt::Key_Backspace);
    EXPECT_EQ(w.Board().BallCount(), 7);
    w.OpenCurtain();

    // The keys reach the window from the board and from a button in focus alike.
    PressKey(view, Qt::Key_Backspace);
    EXPECT_EQ(w.Board().BallCount(), 8);
    // One take-back costs 18 points, as the reset button does on this level, so the second brings
    // -36.
    EXPECT_EQ(f.Player().Points, -18);
    PressKey(Find<QPushButton>(w, "HintButton"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Board().Squares(), start);
    EXPECT_EQ(f.Player().Points, -36);
    EXPECT_EQ(Find<QLabel>(w, "ScoreLbl")->text(), "Punkte: -36");
    EXPECT_EQ(Find<QLabel>(w, "BallsLeftLbl")->text(), "Steine: 9/9");
    // At the start nothing more: nothing charged. Z alone is no take-back.
    PressKey(view, Qt::Key_Backspace);
    // The two checks at the end cover both keys: a charge for Backspace at the start would lower
    // the points below -36, and a take-back by plain Z would bring the balls from 8 to 9.
    test::ClickMove(view, f.Player().Puzzle.Moves[0]);
    PressKey(view, Qt::Key_Z);
    EXPECT_EQ(f.Player().Points, -36);
    EXPECT_EQ(w.Board().BallCount(), 8);
}

TEST(MainWindow, KeyMSwitchesSoundOffAndOnAndTheChoiceIsKept) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    ASSERT_TRUE(SoundEnabled());
    PressKey(&w, Qt::Key_M);
    EXPECT_FALSE(SoundEnabled());
    EXPECT_FALSE(HasSoundDevice());  // off means the sound server is not even asked
    EXPECT_FALSE(SoundSettingOn());
    // The path follows XDG_CONFIG_HOME, which must be set for the test run; unset, it would shrink
    // to "/Pegu/Pegu.conf".
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Pegu/Pegu.conf");
    ASSERT_TRUE(QFile::exists(settings)) << settings.toStdString();
    // Besides testing the way back, this leaves sound on for tests that run later in the same
    // process.
    PressKey(&w, Qt::Key_M);
    EXPECT_TRUE(SoundEnabled());
    EXPECT_TRUE(SoundSettingOn());
}

TEST(MainWindow, TheRulesBoxNamesTheKeysBelowTheRules) {
    TFormFixture f;
    f.Create();
    QString text;
    const auto answer = test::WhenModal<TInfoBox>("the rules box", [&](TInfoBox* box) {
        text = box->TextLabel->text();
        box->CloseButton->click();
    });
    f.Form->ShowHelp();
    ASSERT_TRUE(answer.Acted());
    const QString keys = TMainWindow::KeyHelpText();
    EXPECT_TRUE(keys.contains(QStringLiteral("Strg+Z")));
    // The rules first, as they are, then the keys on a line of their own (the box sets the text
    // between two empty lines).
    EXPECT_EQ(text, QStringLiteral("\n") + QString(TMainWindow::HelpText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                        QStringLiteral("\n\n") + keys + QStringLiteral("\n"));
}

TEST(MainWindow, AScreenReaderHearsEveryButtonAndLabelInGerman) {
    TFormFixture f;
    f.Create();
    TMainWindow& w = *f.Form;
    const struct {
        const char* control;
        const char* name;
        QAccessible::Role role;
    } controls[] = {
        {"PlayerButton", "Spieler", QAccessible::Button},   {"RestartButton", "Neustart", QAccessible::Button},
        {"ScoresButton", "Bestenliste", QAccessible::Button}, {"ResetButton", "Rücksetzen", QAccessible::Button},
        {"HintButton", "Tipp", QAccessible::Button},      {"SkipButton", "Auslassen", QAccessible::Button},
        {"ExitButton", "Beenden", QAccessible::Button},   {"HelpButton", "Spielregeln", QAccessible::Button},
        {"AboutButton", "Über Pegu", QAccessible::Button},
        {"PlayerNameLbl", "Unbekannt", QAccessible::StaticText},
        {"LevelLbl", "Level: 1", QAccessible::StaticText},
        {"ScoreLbl", "Punkte: 0", QAccessible::StaticText},
        {"BallsLeftLbl", "Steine: 9/9", QAccessible::StaticText},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find<QWidget>(w, c.control));
        // Stops here on null, because the lines below use the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        // The spoken name is the bare word: the hint button's caption is "&Tipp" with trailing
        // blanks, its name just "Tipp".
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
        // The command buttons say what they do; the title bar's say it in their names.
        const std::string_view name(c.control);
        if (c.role == QAccessible::Button && name != "HelpButton" && name != "AboutButton") {
            EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
        }
        if (c.role == QAccessible::StaticText) {
            EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
        }
    }
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Find<TBoardView>(w, "View"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");
}

TEST(MainWindow, EveryGlyphStandsWholeAtTheSamePlaceWhateverTheCaption) {
    TFormFixture f;
    f.Create();
    // A glyph of one colour shows exactly where the button draws it.
    QPixmap marker(16, 16);
    marker.fill(QColor(255, 0, 255));
    std::set<int> lefts;
    for (const char* name : {"PlayerButton", "RestartButton", "ScoresButton", "ResetButton", "HintButton", "SkipButton", "ExitButton"}) {
        SCOPED_TRACE(name);
        auto* button = Find<QPushButton>(*f.Form, name);
        // Only the icon is exchanged; the captions stay, as their different lengths are what might
        // shift the glyph.
        button->setIcon(QIcon(marker));
        const QImage shot = button->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        // Starts with an inside-out box: left and top at their largest, right and bottom at -1.
        // The first marker pixel turns it into a real one; if none is found, right stays -1.
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(255, 0, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no glyph drawn";
        // The grabbed image is in device pixels, hence the scale. At scale 1 a glyph from column 2
        // to 17 gives 17 - 2 + 1 = 16; a covered or cut column would make it less.
        EXPECT_EQ(right - left + 1, qRound(16 * scale)) << "the glyph is cut";
        EXPECT_EQ(bottom - top + 1, qRound(16 * scale)) << "the glyph is cut";
        EXPECT_GE(left, qRound(2 * scale)) << "the glyph touches the edge";
        lefts.insert(left);
    }
    // A set keeps equal values once, so a single entry means that all the buttons drew their glyph
    // at the same left edge.
    EXPECT_EQ(lefts.size(), 1u) << "the glyphs do not line up";
}
