// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb beside a real PulseAudio in its default configuration (no sound
// card: a null sink that the server suspends when idle): a click after long silence shows its
// ring, and a sound server that has stopped answering holds neither the start nor play nor the
// end. How quickly, in milliseconds, bench_window --sound measures.
#include "KnownPlayerFile.h"
#include "XvfbTest.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>


namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;

// A start that waited for a server that never answers would never end; one that does not wait
// takes a second or two, or a few more under the sanitizers on a busy machine.
constexpr qint64 StartBoundMs = 20000;

class SoundXvfb : public pegu::test::XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A known level, so the test knows where a ball can jump.
        const pegu::TMoveArray moves = pegu::test::WriteKnownPlayerFile(folder_.filePath(QStringLiteral("pegu.HSC")));
        ASSERT_FALSE(moves.empty());
        first_ = moves[0];
    }

    // Starts the game; the time until its main window stands, in milliseconds.
    qint64 StartGame() {
        QElapsedTimer clock;
        clock.start();
        StartProgram(game_);
        qint64 shown = -1;
        EXPECT_TRUE(WaitUntil([&] {
            main_ = WindowOfSize(game_, QSize(places::MainWidth, places::MainHeight));
            if (!main_.isEmpty() && shown < 0)
                shown = clock.elapsed();
            return !main_.isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000) && !main_.isEmpty()) << "no main window" << Report(game_);
        origin_ = Geometry(main_).topLeft();
        EXPECT_TRUE(WaitUntil([&] { return CurtainUp(origin_); }, 20000)) << "the curtain did not go up";
        return shown;
    }

    // Clicks the first ball of the solution: the time until its ring is on the screen.
    qint64 ClickAndSeeTheRing() {
        const QPoint middle = places::Square(first_.From.Row, first_.From.Col);
        const QRect cell(origin_ + middle - QPoint(14, 14), QSize(29, 29));
        const std::vector<std::uint32_t> before = Grab(cell);
        QElapsedTimer clock;
        clock.start();
        ClickAt(origin_ + middle);
        qint64 seen = -1;
        WaitUntil([&] {
            if (Grab(cell) != before)
                seen = clock.elapsed();
            return seen >= 0;
        }, 10000);
        return seen;
    }

    QProcess game_;
    QString main_;
    QPoint origin_;
    pegu::TMove first_;
};

}  // namespace

TEST_F(SoundXvfb, AClickAfterLongSilenceShowsItsRing) {
    StartX();
    StartSoundServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    StartGame();
    // Long enough for the server to suspend its idle sink.
    QThread::sleep(15);
    const qint64 ring = ClickAndSeeTheRing();
    ASSERT_GE(ring, 0) << "no ring after the click" << Report(game_);
    std::cerr << "ring after " << ring << " ms\n";
}

TEST_F(SoundXvfb, AStoppedSoundServerHoldsNeitherTheStartNorPlayNorTheEnd) {
    StartX();
    StartSoundServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The server takes connections and never answers.
    ASSERT_TRUE(StopPulseAudio());
    const qint64 start = StartGame();
    ASSERT_GE(start, 0);
    EXPECT_LT(start, StartBoundMs) << "the main window came " << start << " ms after the start";
    // The click's sound can never start: the ring shows all the same.
    const qint64 ring = ClickAndSeeTheRing();
    ASSERT_GE(ring, 0) << "no ring after the click" << Report(game_);
    std::cerr << "main window after " << start << " ms, ring after " << ring << " ms\n";

    // Closing ends the program, though its sound thread still waits on the server.
    QElapsedTimer clock;
    clock.start();
    ClickAt(origin_ + places::Close);
    ASSERT_TRUE(game_.waitForFinished(10000)) << "the game did not end" << Report(game_);
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit) << Report(game_);
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
    std::cerr << "ended " << clock.elapsed() << " ms after closing\n";
}
