// SPDX-License-Identifier: GPL-3.0-or-later
// The curtain and a hint's demonstration as they step on their timers: the curtain's steps and
// pauses, what it is asked in turn; each shown move's rings and times, a hold while a box stands
// over the board, a move that waits for the curtain, and an end that no late timer outlives.
#include "BoardPicture.h"
#include "BoardView.h"
#include "Curtain.h"
#include "Demonstration.h"
#include "RunUntil.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace pegu;

namespace {

constexpr int ClosedHeight = 351;  // the main window's outer height less 30

struct TCurtainFixture {
    QWidget Window;
    TCurtain* Curtain = new TCurtain(&Window);

    explicit TCurtainFixture(bool shown) {
        Window.resize(400, 400);
        Curtain->setGeometry(0, 0, 300, TCurtain::UpHeight);
        Curtain->SetClosedHeight([] { return ClosedHeight; });
        if (shown)
            Window.show();
    }
    bool Settle() const {
        return test::RunUntil([this] { return !Curtain->Busy(); }, "the curtain at rest");
    }
};

}  // namespace

TEST(Curtain, StepsDownAndUpByTwoPixelsPausingAfterTheFourthStepAndEveryThird) {
    TCurtainFixture f(true);
    // What the rest of the program sees of it between its steps: the event loop runs at each
    // pause, and only there.
    std::set<int> seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { seen.insert(f.Curtain->height()); });
    look.start(0);
    f.Curtain->Close();
    ASSERT_TRUE(f.Settle());
    look.stop();
    // 10 + 2 * 171 = 352: the first height at or below the closed one's, by whole steps.
    EXPECT_EQ(f.Curtain->height(), 352);
    EXPECT_TRUE(f.Curtain->Closed());
    for (const int height : seen) {
        const int steps = (height - TCurtain::UpHeight) / 2;
        EXPECT_TRUE(steps == 0 || height == 352 || (steps >= 4 && (steps - 4) % 3 == 0)) << height;
    }
    EXPECT_GT(seen.size(), 50u);  // a pause every three steps, not one at the end

    f.Curtain->Open();
    EXPECT_TRUE(f.Curtain->Busy());
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Curtain->height(), TCurtain::UpHeight);
    EXPECT_FALSE(f.Curtain->Closed());
}

TEST(Curtain, NotShownItIsAtOnceWhereItsStepsWouldEnd) {
    TCurtainFixture f(false);
    f.Curtain->Close();
    EXPECT_FALSE(f.Curtain->Busy());
    EXPECT_EQ(f.Curtain->height(), 352);
    EXPECT_TRUE(f.Curtain->Closed());
    f.Curtain->Open();
    EXPECT_EQ(f.Curtain->height(), TCurtain::UpHeight);
}

TEST(Curtain, WhatIsAskedWhileItMovesWaitsItsTurn) {
    TCurtainFixture f(true);
    std::vector<std::string> done;
    bool busyBehind = false;
    f.Curtain->Close([&] {
        done.push_back("down");
        // What happens behind it (a box over the board) counts as the curtain's own time.
        busyBehind = f.Curtain->Busy();
    });
    f.Curtain->Open([&] { done.push_back("up"); });
    f.Curtain->Close([&] { done.push_back("down again"); });
    EXPECT_TRUE(f.Curtain->ClosedInTheEnd());
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(done, (std::vector<std::string>{"down", "up", "down again"}));
    EXPECT_TRUE(busyBehind);
    EXPECT_TRUE(f.Curtain->Closed());

    // Already there: at once. Cancelled: nothing more happens.
    f.Curtain->Close([&] { done.push_back("there"); });
    EXPECT_EQ(done.back(), "there");
    f.Curtain->Open([&] { done.push_back("never"); });
    f.Curtain->Cancel();
    EXPECT_FALSE(f.Curtain->Busy());
    QCoreApplication::processEvents();
    EXPECT_NE(done.back(), "never");
}

namespace {

const char* const TwoBalls = R"(
    ...........
    ...........
    ...........
    ...........
    ...o23o....
    ...........
    ...........
    ...........
    ...........
    ...........
    ...........)";

struct TDemonstrationFixture : TCurtainFixture {
    TBoard Player = test::BoardFromPicture(TwoBalls);
    TBoard Shown = Player;
    TBoardView* View = new TBoardView(&Window);
    TDemonstration Demonstration{*View, *Curtain, Player};
    TMove Move = Player.LegalMoves()[0];
    int Shows = 0;

    TDemonstrationFixture() : TCurtainFixture(true) {
        View->SetBoard(&Player);
        Demonstration.SetWaitPercent(Percent);
        Demonstration.Begin(Shown);
    }
    TSquareIndex Ring() const { return View->Selected().Index; }
    void Animate() {
        Demonstration.Animate(Move, [this] { ++Shows; });
    }

    static constexpr int Percent = 20;
    static constexpr int BallMs = TDemonstration::BallMs * Percent / 100;
    static constexpr int TargetMs = TDemonstration::TargetMs * Percent / 100;
};

}  // namespace

TEST(Demonstration, AMoveRingsItsBallThenItsTargetEachForItsTime) {
    TDemonstrationFixture f;
    ASSERT_EQ(f.View->Board(), &f.Shown);
    QElapsedTimer clock;
    clock.start();
    f.Animate();
    EXPECT_EQ(f.Ring(), f.Move.From.Index);
    ASSERT_TRUE(test::RunUntil([&] { return f.Ring() == f.Move.To.Index; }, "the ring on the target"));
    EXPECT_GE(clock.elapsed(), f.BallMs);
    EXPECT_EQ(f.Shows, 0);
    ASSERT_TRUE(test::RunUntil([&] { return f.Shows == 1; }, "the move's time over"));
    EXPECT_GE(clock.elapsed(), f.BallMs + f.TargetMs);
    // The target keeps its ring on the screen until the move is made and drawn.
    EXPECT_EQ(f.Ring(), 0);

    f.Demonstration.End(false, false);
    EXPECT_FALSE(f.Demonstration.Running());
    EXPECT_EQ(f.View->Board(), &f.Player);
}

TEST(Demonstration, HeldUnderABoxTheMoveStandsUntilReleased) {
    TDemonstrationFixture f;
    f.Animate();
    f.Demonstration.Hold();
    // Well past the move's whole time, it still stands on its ball.
    QElapsedTimer clock;
    clock.start();
    test::RunUntil([&] { return clock.elapsed() > 2 * (f.BallMs + f.TargetMs); }, "the wait");
    EXPECT_EQ(f.Ring(), f.Move.From.Index);
    EXPECT_EQ(f.Shows, 0);
    f.Demonstration.Release();
    EXPECT_EQ(f.Ring(), f.Move.To.Index);
    ASSERT_TRUE(test::RunUntil([&] { return f.Shows == 1; }, "the move's time over"));
}

TEST(Demonstration, AMoveWaitsForTheCurtainAndAnEndOutlivesNoTimer) {
    TDemonstrationFixture f;
    // A new position behind the curtain first: the move's ring waits until the curtain is up.
    f.Curtain->Close();
    f.Curtain->Open();
    f.Animate();
    EXPECT_EQ(f.Ring(), 0);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Ring(), f.Move.From.Index);

    // Stopped: the player's board at once, and the move's time never comes.
    f.Demonstration.End(true, false);
    EXPECT_EQ(f.View->Board(), &f.Player);
    EXPECT_EQ(f.Ring(), 0);
    QElapsedTimer clock;
    clock.start();
    test::RunUntil([&] { return clock.elapsed() > 2 * (f.BallMs + f.TargetMs); }, "the wait");
    EXPECT_EQ(f.Shows, 0);
    EXPECT_EQ(f.Ring(), 0);
}
