// SPDX-License-Identifier: GPL-3.0-or-later
// The real game under Xvfb, played with xdotool as a person would:
//  1. first start: the bird greets, then the main window shows the player's stored level;
//  2. one move, then "Tipp": the solution plays and the board returns to the player's position;
//  3. the rest of the stored solution is clicked and the level is solved;
//  4. "Beenden" writes level 2 and the points; a second start shows the same player and level.
// Screenshots of every step are kept in the build's tests/e2e/screenshots.
#include "KnownPlayerFile.h"
#include "XvfbTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;
using TPixels = std::vector<std::uint32_t>;

class WholeGame : public pegu::test::XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        shots_ = QStringLiteral(PEGU_SCREENSHOTS);
        QDir().mkpath(shots_);
        canShoot_ = !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
    }

    // A picture of the whole screen for the artefacts; nothing is checked on it.
    void Shot(const QString& name) {
        if (canShoot_)
            Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                           QDir(shots_).filePath(name + QStringLiteral(".png"))});
    }

    // The player file as "name level points high-scores".
    std::string Saved() const { return pegu::test::SavedPlayer(PlayerFile()); }
    QString PlayerFile() const { return folder_.filePath(QStringLiteral("pegu.HSC")); }

    // Starts the game: the bird greets first, then the main window stands with the curtain up.
    void StartGame(const QString& step) {
        StartProgram(game_);
        bool birdSeen = false;
        ASSERT_TRUE(WaitUntil([&] {
            if (!birdSeen && !WindowOfSize(game_, QSize(55, 85)).isEmpty()) {
                birdSeen = true;
                Shot(step + QStringLiteral("-greeting"));
            }
            main_ = WindowOfSize(game_, QSize(places::MainWidth, places::MainHeight));
            return !main_.isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000) && !main_.isEmpty()) << "the main window did not appear" << Report(game_);
        EXPECT_TRUE(birdSeen) << "no greeting bird before the main window";
        EXPECT_TRUE(WindowOfSize(game_, QSize(55, 85)).isEmpty()) << "the bird is still there with the main window";
        origin_ = Geometry(main_).topLeft();
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_); }, 20000)) << "the curtain did not go up";
    }

    void Click(const QPoint& at) { ClickAt(origin_ + at); }

    // Clicks a move and waits until the board has drawn it.
    void PlayMove(const pegu::TMove& m) {
        const TPixels before = BoardPixels(origin_);
        Click(places::Square(m.From.Row, m.From.Col));
        Click(places::Square(m.To.Row, m.To.Col));
        ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) != before; }, 20000))
            << "the move " << m.From.Row << ',' << m.From.Col << " -> " << m.To.Row << ',' << m.To.Col
            << " was not drawn";
    }

    // The board once it stands still: two looks 100 ms apart agree.
    TPixels SteadyBoard() {
        TPixels now = BoardPixels(origin_);
        WaitUntil([&] {
            QThread::msleep(100);
            TPixels next = BoardPixels(origin_);
            const bool same = next == now;
            now = std::move(next);
            return same;
        }, 20000);
        return now;
    }

    bool Ended(int timeoutMs = 10000) { return game_.waitForFinished(timeoutMs); }

    QProcess game_;
    QString main_;
    QPoint origin_;
    QString shots_;
    bool canShoot_ = false;
};

TEST_F(WholeGame, GreetingMoveHintSolvedLevelAndASecondStart) {
    // Player "Tester", level 1, 0 points, a 9-ball level of a fixed seed.
    const pegu::TMoveArray solution = pegu::test::WriteKnownPlayerFile(PlayerFile());
    ASSERT_EQ(solution.size(), 8u);
    StartX();

    // 1. First start.
    StartGame(QStringLiteral("1"));
    Shot(QStringLiteral("1-start"));

    // 2. One move of the solution, then the hint: it plays and comes back to this position.
    PlayMove(solution[0]);
    const TPixels beforeHint = SteadyBoard();
    Click(places::Hint);
    ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) != beforeHint; }, 20000)) << "the hint did not start";
    Shot(QStringLiteral("2-hint-playing"));
    ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_) && BoardPixels(origin_) == beforeHint; }, 60000))
        << "the hint did not return to the player's position";
    Shot(QStringLiteral("2-after-hint"));

    // 3. The rest of the solution, and the box of the solved level.
    for (std::size_t i = 1; i < solution.size(); ++i)
        PlayMove(solution[i]);
    QString box;
    ASSERT_TRUE(WaitUntil([&] {
        for (const QString& id : WindowsOf(game_))
            if (Name(id).startsWith(QStringLiteral("Tolle Leistung")))
                box = id;
        return !box.isEmpty();
    }, 20000)) << "no box for the solved level";
    Shot(QStringLiteral("3-solved"));
    // The win is saved before the box is answered.
    EXPECT_EQ(Saved(), "Tester 2 159 1");
    const QRect boxAt = Geometry(box);
    ClickAt(boxAt.topLeft() + QPoint(boxAt.width() / 2, boxAt.height() - 8 - 13));
    ASSERT_TRUE(WaitUntil([&] { return !WindowsOf(game_).contains(box) && CurtainUp(origin_); }, 20000));
    const TPixels level2 = SteadyBoard();
    Shot(QStringLiteral("3-next-level"));

    // 4. "Beenden", then a second start: same player, level and points; the level from its start.
    Click(places::Exit);
    ASSERT_TRUE(Ended()) << "the game did not end" << Report(game_);
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
    EXPECT_EQ(Saved(), "Tester 2 159 1");

    StartGame(QStringLiteral("4"));
    Shot(QStringLiteral("4-second-start"));
    EXPECT_TRUE(SteadyBoard() == level2) << "the second start does not show the stored level";
    Click(places::Close);
    ASSERT_TRUE(Ended()) << "the game did not end on close" << Report(game_);
    EXPECT_EQ(Saved(), "Tester 2 159 1");
}

}  // namespace
