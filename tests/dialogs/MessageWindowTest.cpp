// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the message window: layout numbers, answers, keys, and the two message calls.
#include "DialogSupport.h"
#include "MessageWindow.h"
#include "GlassButton.h"
#include "KeyPress.h"
#include "Services.h"
#include "Shader.h"
#include "WindowWaiter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Runs action on the next message window, once it is shown; fails the test if none appears.
[[nodiscard]] test::TWhenShown onNextModal(std::function<void(TMessageWindow*)> action) {
    // The caller has to keep the returned waiter in a variable while the modal call runs; dropped
    // at once, it would be gone before the window appears.
    return test::WhenModal<TMessageWindow>("the message window", std::move(action));
}

}  // namespace

// Layout works on plain numbers, so no window is needed. Width is the longest line + 80, at least
// 290: 301 gives 381, 100 gives 290. Height is the lines + 60. A lone OK is centred, (381 - 80) /
// 2 = 150, rounded down. No stands 90 pixels before the end of the bar, which is 4 narrower than
// the window: 286 - 90 = 196, and Yes another 90 before it, at 106. Yes keeps that place when No
// is missing.
TEST(MessageLayout, SizesAndButtonPlaces) {
    const struct {
        int maxLine, linesHeight;
        DialogButtons buttons;
        TMessageLayout expected;
    } cases[] = {
        // OK alone: centred in the 290 minimum.
        {100, 26, dbOk, {290, 86, true, false, false, 105, 0, 0}},
        {301, 26, dbOk, {381, 86, true, false, false, 150, 0, 0}},
        // Yes and No at the right end of the 286-pixel bar, 10 apart.
        {100, 26, dbYes | dbNo, {290, 86, false, true, true, 0, 106, 196}},
        // All three: OK at the left end.
        {300, 39, dbOk | dbYes | dbNo, {380, 99, true, true, true, 10, 196, 286}},
        // Not exactly dbOk, so OK stays at the left; unknown bits are ignored.
        {100, 26, dbOk | dbClose, {290, 86, true, false, false, 10, 0, 0}},
        {100, 26, DialogButtons(8 | dbYes), {290, 86, false, true, false, 0, 106, 0}},
        {0, 0, 0, {290, 60, false, false, false, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " width " << c.maxLine);
        const TMessageLayout l = TMessageWindow::Layout(c.maxLine, c.linesHeight, c.buttons);
        EXPECT_EQ(l.Width, c.expected.Width);
        EXPECT_EQ(l.Height, c.expected.Height);
        EXPECT_EQ(l.OkVisible, c.expected.OkVisible);
        EXPECT_EQ(l.YesVisible, c.expected.YesVisible);
        EXPECT_EQ(l.NoVisible, c.expected.NoVisible);
        // The place of a hidden button is left open; the zeros in the table merely fill the field.
        if (l.OkVisible) {
            EXPECT_EQ(l.OkLeft, c.expected.OkLeft);
        }
        if (l.YesVisible) {
            EXPECT_EQ(l.YesLeft, c.expected.YesLeft);
        }
        if (l.NoVisible) {
            EXPECT_EQ(l.NoLeft, c.expected.NoLeft);
        }
    }
}

TEST(MessageWindow, OneShortLineGivesMinimumWidthAndTwoLines) {
    TMessageWindow w;
    // Blanks and line breaks at both ends go, then an empty line is put in front, so a single line
    // of text takes the height of two.
    w.Prepare(QStringLiteral("  Hallo\t\r\n"), dbOk, QString());
    const int oneLine = TMessageWindow::LinesHeight(QStringLiteral("x"));
    // With a line height of 0 the height check below would pass as 60 without proving anything.
    ASSERT_GT(oneLine, 0);
    EXPECT_EQ(w.width(), 290);
    EXPECT_EQ(w.height(), 2 * oneLine + 60);
    EXPECT_EQ(w.TextLabel->text(), QStringLiteral("\nHallo"));
    EXPECT_EQ(w.ButtonBar->geometry(), QRect(2, w.height() - 42, 286, 40));
    EXPECT_EQ(w.TextLabel->geometry(), QRect(2, 2, 286, w.height() - 44));
    EXPECT_EQ(w.OkButton->geometry(), QRect(105, 7, 80, 25));
    // The window is never shown here, so isVisible would be false for the OK button too; isHidden
    // tells what Prepare decided.
    EXPECT_FALSE(w.OkButton->isHidden());
    EXPECT_TRUE(w.YesButton->isHidden());
    EXPECT_TRUE(w.NoButton->isHidden());
    EXPECT_EQ(w.OkButton->text(), QStringLiteral("&Schließen"));
    EXPECT_EQ(w.YesButton->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(w.NoButton->text(), QStringLiteral("&Nein"));
    // 240 / 255 is about 0.941; the tolerance leaves room for rounding when the opacity is stored.
    EXPECT_NEAR(w.windowOpacity(), 240 / 255.0, 0.01);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.ButtonBar->FromColor(), QColor(51, 94, 168));
    EXPECT_EQ(w.ButtonBar->ToColor(), QColor(209, 225, 250));
    EXPECT_EQ(w.ButtonBar->Steps(), 1000);
    EXPECT_TRUE(w.ButtonBar->Direction());
}

TEST(MessageWindow, WidthAndHeightFollowTheText) {
    const QString longLine(120, u'W');
    TMessageWindow w;
    // The three kinds of line break count as one break each, "\r\n" included. That makes four
    // lines, and with the empty one in front the five of the height check.
    w.Prepare(longLine + QStringLiteral("\r\nzwei\rdrei\nvier"), dbYes | dbNo, QString());
    const int lineHeight = TMessageWindow::LinesHeight(QStringLiteral("x"));
    EXPECT_EQ(w.width(), TMessageWindow::MaxLineWidth(longLine) + 80);
    EXPECT_GT(w.width(), 290);
    EXPECT_EQ(w.height(), 5 * lineHeight + 60);
    EXPECT_EQ(w.NoButton->x(), w.width() - 4 - 90);
    EXPECT_EQ(w.NoButton->x() - (w.YesButton->x() + 80), 10);

    // An empty text is no special case: it gets the minimum width and the height of two lines,
    // like a short message.
    TMessageWindow empty;
    empty.Prepare(QString(), dbOk, QString());
    EXPECT_EQ(empty.width(), 290);
    EXPECT_EQ(empty.height(), 2 * lineHeight + 60);
}

// The bold text is fitted to the window made for it: a long line narrows, and is not cut short
// to the width the window had before.
TEST(MessageWindow, ALongLineIsFittedToTheNewWidth) {
    const QString longLine(60, u'W');
    TMessageWindow w;
    w.Prepare(longLine, dbOk, QString());
    // Fitting must not shorten the text or put dots in it; what may change is the label's font,
    // which is why the next check measures with that font.
    EXPECT_EQ(w.TextLabel->text(), "\n" + longLine);
    EXPECT_LE(QFontMetrics(w.TextLabel->font()).horizontalAdvance(longLine), w.TextLabel->width());
}

TEST(MessageWindow, CaptionIsReplacedOnlyByANonBlankOne) {
    TMessageWindow w;
    const QString standard = QStringLiteral("Informationen zu %1 Version %2")
                                 .arg(GetProgramName(), GetVersionText());
    // The standard caption is there from construction, before the first Prepare.
    EXPECT_EQ(w.windowTitle(), standard);
    w.Prepare(QStringLiteral("x"), dbOk, QStringLiteral(" \t "));
    EXPECT_EQ(w.windowTitle(), standard);
    // A caption that is not blank is taken as it stands, outer spaces included, whereas the
    // message text is trimmed.
    w.Prepare(QStringLiteral("x"), dbOk, QStringLiteral(" Frage: "));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Frage: "));
}

TEST(MessageWindow, AnswersAndModalResults) {
    using Act = std::function<void(TMessageWindow*)>;
    const Act clickOk = [](TMessageWindow* w) { w->OkButton->click(); };
    const Act clickYes = [](TMessageWindow* w) { w->YesButton->click(); };
    const Act clickNo = [](TMessageWindow* w) { w->NoButton->click(); };
    const Act escape = [](TMessageWindow* w) { PressKey(w, Qt::Key_Escape); };
    const Act enter = [](TMessageWindow* w) { PressKey(w, Qt::Key_Return); };
    const Act popup = [](TMessageWindow* w) { w->CloseAction->trigger(); };
    // The modal result and the confirmation are separate answers. Enter ends the window with IDOK,
    // even when it shows no OK button, but confirms nothing, so a caller who wants to know whether
    // the user agreed must ask Confirmed and not compare with IDOK.
    const struct {
        const char* name;
        DialogButtons buttons;
        Act act;
        int result;
        bool confirmed;
    } cases[] = {
        {"ok", dbOk, clickOk, IDOK, true},
        {"yes", dbYes | dbNo, clickYes, IDYES, true},
        {"no", dbYes | dbNo, clickNo, IDNO, false},
        {"escape", dbOk, escape, IDCANCEL, false},
        {"enter", dbOk, enter, IDOK, false},
        {"enter, question", dbYes | dbNo, enter, IDOK, false},
        {"popup item", dbOk, popup, IDCANCEL, false},
        {"no buttons, escape", 0, escape, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMessageWindow w;
        w.Prepare(QStringLiteral("Nachricht"), c.buttons, QString());
        // Set up before exec, which does not return until the action has closed the window.
        const auto answer = onNextModal(c.act);
        EXPECT_EQ(w.exec(), c.result);
        EXPECT_EQ(w.Confirmed(), c.confirmed);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST(MessageWindow, ShowMessageWindowReturnsConfirmed) {
    {
        // The inner block ends this waiter before the second one is made, so the two cannot both
        // answer the same window.
        const auto answer = onNextModal([](TMessageWindow* w) { w->YesButton->click(); });
        EXPECT_TRUE(TMessageWindow::ShowMessageWindow(QStringLiteral("?"), dbYes | dbNo, QString()));
    }
    const auto answer = onNextModal([](TMessageWindow* w) { w->NoButton->click(); });
    EXPECT_FALSE(TMessageWindow::ShowMessageWindow(QStringLiteral("?"), dbYes | dbNo, QString()));
    // topLevelWidgets lists hidden windows as well, so a count of 0 shows that the window was
    // destroyed and not just closed.
    const QWidgetList all = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](QWidget* w) { return qobject_cast<TMessageWindow*>(w) != nullptr; }),
              0);
}

TEST(MessageCalls, ShowInfoMessageTrimsAndShowsOnlyClose) {
    QString title, text;
    bool okCentred = false, othersHidden = false;
    // The window no longer exists once ShowInfoMessage returns, so what is to be checked is copied
    // out while it is open.
    const auto answer = onNextModal([&](TMessageWindow* w) {
        title = w->windowTitle();
        text = w->TextLabel->text();
        // isVisible can be used here because the action runs on a shown window.
        okCentred = w->OkButton->x() == (w->width() - 80) / 2 && w->OkButton->isVisible();
        othersHidden = w->YesButton->isHidden() && w->NoButton->isHidden();
        w->OkButton->click();
    });
    // The trimming takes the control character at the end along with the blanks and line breaks
    // around the text.
    ShowInfoMessage(QStringLiteral("\r\n  Kein Lautsprecher gefunden. \x01"));
    EXPECT_TRUE(title.startsWith(QStringLiteral("Informationen zu ")));
    EXPECT_EQ(text, QStringLiteral("\nKein Lautsprecher gefunden."));
    EXPECT_TRUE(okCentred);
    EXPECT_TRUE(othersHidden);
}

TEST(MessageCalls, AskQuestionAnswersYesOnly) {
    QString title;
    {
        const auto answer = onNextModal([&](TMessageWindow* w) {
            title = w->windowTitle();
            w->YesButton->click();
        });
        EXPECT_TRUE(AskQuestion(QStringLiteral("Update laden?")));
    }
    EXPECT_EQ(title, QStringLiteral("Frage:"));

    // Return closes the question with IDOK but without confirming it, so it counts as no, just as
    // Escape does.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        const auto answer = onNextModal([key](TMessageWindow* w) { PressKey(w, key); });
        EXPECT_FALSE(AskQuestion(QStringLiteral("Update laden?")));
    }
    const auto answer = onNextModal([](TMessageWindow* w) { w->NoButton->click(); });
    EXPECT_FALSE(AskQuestion(QStringLiteral("Update laden?")));
}

namespace {

// Counts the key presses that really reach a widget, so that dropped ones can be told from
// delivered ones.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

}  // namespace

TEST(MessageCalls, FlushKeyboardInputDropsPendingKeys) {
    KeyCounter target;
    // Posted events wait in the queue until events are processed, like keys typed while the
    // program is busy. The queue takes ownership of them, hence the new without a delete.
    for (int i = 0; i < 3; ++i)
        QApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    EXPECT_EQ(FlushKeyboardInput(), 3);
    QApplication::processEvents();
    // Still 0 after the queue has run: the three keys were neither delivered by the flush itself
    // nor left for later.
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(FlushKeyboardInput(), 0);

    // Keys that come afterwards arrive again.
    QApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QApplication::processEvents();
    EXPECT_EQ(target.keys, 1);
}

TEST(TGlassButton, LooksAndHighlightsUnderTheMouse) {
    TGlassButton b(QStringLiteral("&Ja"));
    b.resize(80, 25);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(b.BackColor(), QColor(58, 110, 165));
    EXPECT_EQ(b.OuterBorderColor(), QColor(209, 225, 250));
    EXPECT_EQ(b.GlowColor(), QColor(53, 106, 142));
    // grab paints the button without showing it; this picture is the measure for the two
    // comparisons below.
    const QImage plain = b.grab().toImage();

    // Enter and leave are sent by hand, so the result does not depend on where the real mouse
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    EXPECT_TRUE(b.IsHighlighted());
    EXPECT_NE(b.grab().toImage(), plain);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_FALSE(b.IsHighlighted());
    // The picture is taken straight after the leave event and must match exactly, so the highlight
    // has to go at once and leave no trace in the painting.
    EXPECT_EQ(b.grab().toImage(), plain);
}
