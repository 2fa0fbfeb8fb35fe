// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the program name, waits, fading, foreground and busy cursor.
#include "Services.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pegu;

// The name is what follows the last slash, cut at its last dot: "game.old.exe" gives "game.old".
// Letter case is kept.
TEST(ProgramName, FileNameWithoutItsLastExtension) {
    const struct { const char* path; const char* name; } cases[] = {
        {"/usr/games/Pegu.exe", "Pegu"},
        {"game.old.exe", "game.old"},
        {"/opt/pegu/pegu", "pegu"},
        {"/opt/PEGU.EXE", "PEGU"},
        {"/home/a.b/pegu", "pegu"},   // a dot in a folder is no extension
        {"/home/a/.pegu", ".pegu"},   // nor is the dot of a hidden file
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramNameFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
    // The running program's name comes from its own file, so the test binary must be called
    // test_services.
    EXPECT_EQ(GetProgramName(), QStringLiteral("test_services"));
}

TEST(ShellOpen, NothingToOpenFails) {
    EXPECT_FALSE(ShellOpen(QString()));
    EXPECT_FALSE(ShellOpen(QStringLiteral("   ")));
}

TEST(Delay, ZeroProcessesNothing) {
    bool ran = false;
    // Due at once, but it needs event processing to fire: still pending after Delay(0), it runs
    // during Delay(20), which proves it was queued.
    QTimer::singleShot(0, [&] { ran = true; });
    Delay(0);
    EXPECT_FALSE(ran);
    Delay(20);
    EXPECT_TRUE(ran);
}

TEST(Delay, ProcessesEventsWhileWaitingAndEndsOnTime) {
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    Delay(120);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 120);
    EXPECT_LT(elapsed, 2000);
    // A 10 ms timer could fire about 12 times in 120 ms; three leaves room for a busy machine.
    EXPECT_GE(fired, 3);
}

TEST(Fade, AlphaSequences) {
    // Fade-out of the message and about windows: every fourth value from 251 on.
    const QList<int> out = FadeAlphas(false, 5, 255);
    // Starts at 255 - 5 + 1 = 251 and steps by 5 - 1 = 4; after 62 steps 251 - 248 = 3 is left,
    // and the next value would be negative.
    ASSERT_EQ(out.size(), 63);
    EXPECT_EQ(out.first(), 251);
    EXPECT_EQ(out.at(1), 247);
    EXPECT_EQ(out.last(), 3);
    for (qsizetype i = 1; i < out.size(); ++i)
        ASSERT_EQ(out[i - 1] - out[i], 4);

    // Fading in starts at the step count, moves by one less, and then appends the end value even
    // if it was just reached, hence 10 twice.
    EXPECT_EQ(FadeAlphas(true, 2, 10), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    // A count of 1 makes the step zero, which must not loop for ever: one value, then the end
    // value.
    EXPECT_EQ(FadeAlphas(true, 1, 10), (QList<int>{1, 10}));
    EXPECT_EQ(FadeAlphas(false, 1, 10), (QList<int>{10}));
    EXPECT_EQ(FadeAlphas(true, 3, 7), (QList<int>{3, 5, 7, 7}));
    EXPECT_EQ(FadeAlphas(false, 3, 7), (QList<int>{5, 3, 1}));
    // The start would be 10 - 20 + 1 = -9, so there is nothing to show.
    EXPECT_EQ(FadeAlphas(false, 20, 10), QList<int>{});
    EXPECT_EQ(FadeAlphas(true, 0, 0), (QList<int>{0}));
    // Steps of 19 pass 255: 267 becomes 11, 286 becomes 30, and the appended 300 becomes 44.
    EXPECT_EQ(FadeAlphas(true, 20, 300), (QList<int>{20, 39, 58, 77, 96, 115, 134, 153, 172, 191,
                                                     210, 229, 248, 11, 30, 44})); // low 8 bits
}

TEST(Fade, WindowEndsAtTheLastAlpha) {
    QWidget window;
    window.show();
    FadeWindow(&window, false, 5, 255);
    EXPECT_NEAR(window.windowOpacity(), 3 / 255.0, 0.002);
    FadeWindow(&window, true, 5, 240);
    // Steps of 4 from 5 reach 237; the appended end value brings the window to 240. The tolerance
    // is about half an alpha level, so a neighbouring level fails.
    EXPECT_NEAR(window.windowOpacity(), 240 / 255.0, 0.002);
    FadeWindow(nullptr, true, 5, 255); // no window: nothing happens
}

TEST(Foreground, RestoresAMinimisedWindowAndActivatesIt) {
    EXPECT_FALSE(ForceForegroundWindow(nullptr));
    QWidget other;
    other.show();
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    const bool active = ForceForegroundWindow(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    // The result must report the window's real state, not merely that activation was requested.
    EXPECT_EQ(active, window.isActiveWindow());
    EXPECT_TRUE(active);
}

TEST(BusyCursor, SetsAndClearsTheApplicationHourglass) {
    SetBusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so a second push here would leave one behind after the single
    // clear below.
    SetBusyCursor(true); // not nested: one call clears it
    SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetBusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
