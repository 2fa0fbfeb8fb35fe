// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the about window: its width rule, its start, and the ways to close it.
#include "DialogSupport.h"
#include "AboutWindow.h"
#include "GlassButton.h"
#include "KeyPress.h"
#include "Services.h"
#include "Shader.h"
#include "ScrollingText.h"
#include "WindowWaiter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Drives the about window in two ways: unshown, where Prepare alone fixes the layout, and modally,
// where exec or ShowAbout keeps the caller waiting until something closes the window. Whatever
// closes a modal window therefore has to be set up before the call, as a timer or a waiter that
// acts from inside the window's own event loop. settle runs the event loop for a while, so that
// timers still due get their turn.
void settle(int ms = 50) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents();
}

}  // namespace

TEST(AboutWindow, WidthRule) {
    // The window wants 20 pixels more than its longest line. 1260 + 20 = 1280 still fits the
    // screen, but 1261 + 20 = 1281 does not and falls back to 1260, so one more pixel of text
    // makes the window narrower.
    const struct { int maxLine, screen, width; } cases[] = {
        {300, 1280, 320},
        {1260, 1280, 1280},   // just fits
        {1261, 1280, 1260},   // wider than the screen: screen - 20
        {5000, 1024, 1004},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAboutWindow::WindowWidth(c.maxLine, c.screen), c.width) << c.maxLine;
}

TEST(AboutWindow, EmptyTextShowsNothing) {
    bool appeared = false;
    // The timer also fires inside a modal loop, so a window that does appear is closed and the
    // test fails instead of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            appeared = true;
            w->close();
        }
    });
    guard.start(10);
    TAboutWindow::ShowAbout(QStringLiteral(" \r\n\t "));
    // ShowAbout may return before the first 10 ms have passed; the guard needs this time to look
    // at least once.
    settle(30);
    EXPECT_FALSE(appeared);
}

TEST(AboutWindow, LayoutFromThreeShortLines) {
    TAboutWindow w;
    w.Prepare(QStringLiteral("#Pegu\r\nzweite Zeile\nhttp://www.example.org"));
    ASSERT_EQ(w.ScrollingText->Lines.size(), 3);
    const int width = w.ScrollingText->MaxLineWidth() + 20;
    EXPECT_EQ(w.width(), width);
    EXPECT_EQ(w.height(), TAboutWindow::DesignHeight);
    EXPECT_EQ(w.CloseButton->geometry(), QRect((width - 99) / 2, 7, 99, 25));
    EXPECT_EQ(w.CloseButton->text(), QStringLiteral("&Schließen"));
    EXPECT_EQ(w.ButtonBar->geometry(), QRect(2, w.height() - 42, width - 4, 40));
    // The text ends at 2 + (height - 44) = height - 42, exactly where the button bar begins.
    EXPECT_EQ(w.ScrollingText->geometry(), QRect(2, 2, width - 4, w.height() - 44));
    EXPECT_EQ(w.ScrollingText->Interval(), 35);
    EXPECT_NEAR(w.windowOpacity(), 220 / 255.0, 0.01);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informationen zu %1 Version %2")
                                   .arg(GetProgramName(), GetVersionText()));
}

TEST(AboutWindow, RollStartsWhenShownAndEveryWayCloses) {
    using Act = std::function<void(TAboutWindow*)>;
    const struct { const char* name; Act act; } cases[] = {
        {"escape", [](TAboutWindow* w) { PressKey(w, Qt::Key_Escape); }},
        {"button", [](TAboutWindow* w) { w->CloseButton->click(); }},
        {"popup item", [](TAboutWindow* w) { w->CloseAction->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAboutWindow w;
        w.Prepare(QStringLiteral("Zeile eins\r\nZeile zwei"));
        bool activeWhileShown = false, enterKeptOpen = false;
        const auto answer = test::WhenModal<TAboutWindow>("the about window", [&](TAboutWindow* shown) {
            activeWhileShown = shown->ScrollingText->Active();
            // Return comes first and must leave the window open, so that the closing afterwards is
            // the work of the tried action alone.
            PressKey(shown, Qt::Key_Return);
            enterKeptOpen = shown->isVisible();
            c.act(shown);
        });
        EXPECT_EQ(w.exec(), IDCANCEL);
        EXPECT_TRUE(activeWhileShown);
        EXPECT_TRUE(enterKeptOpen);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.ScrollingText->Active());
    }
}

TEST(AboutWindow, ShowAboutRollsTheText) {
    // Starts at the bottom edge and moves up with the ticks of its timer.
    const test::TWhenShown answer("the about window with its text rolling", [] {
        auto* w = test::ShownModal<TAboutWindow>();
        // An offset of -1 means a roll that has not begun; Escape waits for a positive one, so the
        // test also proves that the text was set rolling.
        if (!w || w->ScrollingText->Offset() <= 0)
            return false;
        PressKey(w, Qt::Key_Escape);
        return true;
    });
    TAboutWindow::ShowAbout(GetAboutText());
    EXPECT_TRUE(answer.Acted());
}
