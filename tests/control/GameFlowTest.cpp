// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play driven through a recording presenter.
#include "BoardPicture.h"
#include "FlowFixture.h"
#include "KnownLevels.h"
#include "GameFlow.h"
#include "GameState.h"
#include "Players.h"
#include "PlayerFile.h"
#include "Scores.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>
#include <functional>

using namespace pegu;

namespace {

using test::MoveText;
using TFixture = test::TFlowFixture;

// One move, then two balls that cannot reach each other.
const char* const OneMoveThenStuck = R"(
    ...........
    ...........
    ...........
    ...........
    ....23o....
    ...........
    ...........
    .......4...
    ...........
    ...........
    ...........)";

// Not stuck after the first move, yet never down to one ball.
const char* const ThreeGroups = R"(
    ...........
    .........6.
    ...........
    ...........
    .23o.......
    ...........
    ...........
    .......25o.
    ...........
    ...........
    ...........)";

// The view's score panel text is compared with this string whole, so line ends and padding blanks
// count as much as the numbers. The four amounts are the first band's: 180 for a win, 18 for a
// reset, 21 for a hint and 45 for a skip.
const QString ScoreInfoBand1 = QStringLiteral(
    "Punktbewertung:\r\ngewonnen +180 P.\r\nzurückges.   -18 P.\r\nTipps            -21 P.\r\n"
    "ausgelassen -45 P.");

}  // namespace

// The level alone decides both the number of balls and the prices. The cases sit on both sides of
// each change: level 10 still has 10 balls and wins 180, level 11 has 12 balls and wins 210. From
// level 35 on the count stays at 35, as level 200 shows.
TEST(GameFlow, BallsAndScoreValuesFollowTheLevelBand) {
    struct Case {
        int level, balls;
        TScoreValues values;
    };
    // Each row reads level, balls, then the points for a win and the prices of a reset, a hint and
    // a skip. In the rows a reset costs a tenth of the win and a skip a quarter, rounded down: 210
    // gives 21 and 52, 330 gives 33 and 82.
    const Case cases[] = {
        {1, 9, {180, 18, 21, 45}},   {9, 9, {180, 18, 21, 45}},   {10, 10, {180, 18, 21, 45}},
        {11, 12, {210, 21, 25, 52}}, {13, 13, {210, 21, 25, 52}}, {15, 15, {210, 21, 25, 52}},
        {16, 17, {240, 24, 28, 60}}, {20, 20, {240, 24, 28, 60}}, {21, 22, {270, 27, 31, 67}},
        {25, 25, {270, 27, 31, 67}}, {26, 26, {330, 33, 40, 82}}, {35, 35, {330, 33, 40, 82}},
        {36, 35, {330, 33, 40, 82}}, {200, 35, {330, 33, 40, 82}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TGameFlow::BallsForLevel(c.level), c.balls) << c.level;
        const TScoreValues v = TGameFlow::ScoreValuesForLevel(c.level);
        EXPECT_EQ(v.WinPoints, c.values.WinPoints) << c.level;
        EXPECT_EQ(v.ResetPenalty, c.values.ResetPenalty) << c.level;
        EXPECT_EQ(v.TipPenalty, c.values.TipPenalty) << c.level;
        EXPECT_EQ(v.SkipPenalty, c.values.SkipPenalty) << c.level;
    }
}

namespace {

// "Bert", a known player at level 12 with its level of 13 balls (seed 77) in progress.
std::unique_ptr<TPlayer> KnownPlayer() {
    // The level and points are set by hand and have to agree with what the tests expect later:
    // level 12 lies in the band that wins 210, and the 900 points must still be there after
    // another player has been chosen.
    auto known = std::make_unique<TPlayer>(QStringLiteral("Bert"));
    known->Level = 12;
    known->Points = 900;
    // The board is only a tool here. Generate writes the level into the puzzle the board was
    // given, which belongs to the player, so the level stays when this board goes out of scope.
    // SetPuzzle must therefore come before Generate.
    TBoard maker;
    maker.SetPuzzle(known->Puzzle);
    maker.Generate(13, 77);
    return known;
}

}  // namespace

// A player without a level gets level 1 made on the first start. All that the window shows is then
// filled in one pass, with one level sound and one refresh, and the flow is not left busy.
TEST(GameFlow, FirstStartGeneratesLevelOne) {
    TFixture f;
    f.Flow.StartPlay();
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 9);
    // The first seed's level of 9 balls.
    EXPECT_EQ(test::Picture(f.Board), test::Pic(test::NineBallsSeed1));
    // The labels are compared as finished texts, so their German wording and the form "left/total"
    // of the ball count are part of what is checked.
    EXPECT_EQ(f.View.Level, "Level: 1");
    EXPECT_EQ(f.View.Name, "Unbekannt");
    EXPECT_EQ(f.View.Points, "Punkte: 0");
    EXPECT_EQ(f.View.Balls, "Steine: 9/9");
    EXPECT_EQ(f.View.ScoreInfo, ScoreInfoBand1);
    EXPECT_EQ(f.Flow.WinPoints, 180);
    EXPECT_EQ(f.Flow.SkipPenalty, 45);
    EXPECT_EQ(f.View.Count("level sound"), 1);
    EXPECT_EQ(f.View.Count("refresh"), 1);
    EXPECT_FALSE(f.Flow.Busy);
}

// StartPlay makes a new level only when the player has none. Called a second time it puts the
// stored level back to its beginning, so the level stays 5 instead of going on to 6, and the
// points stay 70.
TEST(GameFlow, StoredLevelStartsFromItsBeginning) {
    // The fixture takes the level before the one to be played: StartPlay finds no puzzle and makes
    // the next one, so 4 gives level 5. The other tests count the same way, with 9 for level 10
    // and 15 for level 16.
    TFixture f(4, 70);
    f.Flow.StartPlay();  // generates level 5
    // Made on the board directly and not through the flow, so nothing is charged or drawn. It only
    // takes the position away from the start, which gives the second StartPlay something to put
    // back.
    f.Board.MakeMove(f.Player().Puzzle.Moves[0]);
    f.Flow.StartPlay();
    EXPECT_EQ(f.Player().Level, 5);
    EXPECT_EQ(f.Board.BallCount(), f.Player().Puzzle.BallCount());
    EXPECT_EQ(f.View.Points, "Punkte: 70");
}

TEST(GameFlow, SolvingALevelScoresOffersAndAdvances) {
    struct Case {
        int level, points, nextBalls, nextWin;
    };
    // Level 1 leads to level 2 within the same band, again with 9 balls and 180 for a win. Level
    // 10 leads to level 11 across a band edge, with 12 balls and 210. Both wins pay 180, because
    // the level just solved sets the amount and not the one that follows.
    for (const Case& c : {Case{0, 0, 9, 180}, Case{9, 0, 12, 210}}) {
        TFixture f(c.level, c.points);
        f.Flow.StartPlay();
        // Level and number of moves are read before playing, because the last move replaces the
        // puzzle with the next level's and raises the level.
        const int solvedLevel = f.Player().Level;
        const std::size_t moves = f.Player().Puzzle.Moves.Length();
        f.PlayStoredMoves(moves);

        ASSERT_EQ(f.View.Boxes.size(), 1u);
        EXPECT_EQ(f.View.Boxes[0].Title, "Tolle Leistung!..");
        EXPECT_EQ(f.View.Boxes[0].Text, " Das Rätsel ist gelöst! Aber es kommen noch mehr!");
        EXPECT_FALSE(f.View.Boxes[0].Question);
        EXPECT_EQ(f.Player().Points, 180);
        // The score entry carries the level reached and not the one solved: after level 1 is won
        // it says level 2 with 180 points.
        ASSERT_EQ(f.State.HighScores.Count(), 1);
        EXPECT_EQ(f.State.HighScores.Level(0), solvedLevel + 1);
        EXPECT_EQ(f.State.HighScores.Points(0), 180);
        EXPECT_EQ(f.Player().Level, solvedLevel + 1);
        EXPECT_EQ(f.Player().Puzzle.BallCount(), c.nextBalls);
        EXPECT_EQ(f.Board.BallCount(), f.Player().Puzzle.BallCount());
        EXPECT_EQ(f.Flow.WinPoints, c.nextWin);
        EXPECT_EQ(f.View.Points, "Punkte: 180");
        EXPECT_EQ(f.View.Count("move sound"), static_cast<int>(moves));
        EXPECT_EQ(f.View.Count("save"), 1);
    }
}

// A reset is charged only when a move has been made. At the start it gives its click and nothing
// else, not even a redraw; after one move it costs 18 and brings all 9 balls back.
TEST(GameFlow, ResetAtTheStartCostsNothing) {
    TFixture f;
    f.Flow.StartPlay();
    // StartPlay has already refreshed the view, so the count is taken here and the reset must
    // leave it as it is.
    const int refreshes = f.View.Count("refresh");
    f.Flow.ResetLevel();
    EXPECT_EQ(f.Player().Points, 0);
    EXPECT_EQ(f.View.Count("click"), 1);
    EXPECT_EQ(f.View.Count("refresh"), refreshes);

    f.PlayStoredMoves(1);
    f.Flow.ResetLevel();
    EXPECT_EQ(f.Player().Points, -18);
    EXPECT_EQ(f.Board.BallCount(), 9);
    EXPECT_EQ(f.View.Balls, "Steine: 9/9");
}

// BoardMove itself notices that no move is left while more than one ball remains. It tells the
// player and then resets the level at the usual price, without waiting for a command.
TEST(GameFlow, StuckPositionResetsWithPenalty) {
    TFixture f;
    f.UseLevel(OneMoveThenStuck, 1);
    EXPECT_EQ(f.View.Balls, "Steine: 3/3");
    // The 2 on square 5,5 jumps the 3 on 5,6 and lands on 5,7. That leaves it and the 4 on 8,8 too
    // far apart to jump, so the position is stuck with two balls.
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    ASSERT_EQ(f.View.Boxes.size(), 1u);
    EXPECT_EQ(f.View.Boxes[0].Title, "Spiel...");
    EXPECT_EQ(f.View.Boxes[0].Text, " Oops! Es geht nicht weiter! Noch ein Versuch!");
    EXPECT_EQ(f.Player().Points, -18);
    EXPECT_EQ(f.Board.BallCount(), 3);
    EXPECT_EQ(f.View.Balls, "Steine: 3/3");
}

// At the start the level's stored solution fits, so the hint plays it without a search, as the
// missing hourglass shows. Nine balls take eight moves, since each move removes one ball. The
// moves are made on a board of the hint's own, so the player's squares stay the same.
TEST(GameFlow, HintAtTheStartReplaysTheStoredSolution) {
    TFixture f;
    f.Flow.StartPlay();
    const auto start = f.Board.Squares();
    f.Hint();
    EXPECT_TRUE(f.View.Boxes.empty());
    EXPECT_EQ(f.View.Animated.size(), 8u);
    EXPECT_EQ(f.View.Animated[0], f.Player().Puzzle.Moves[0]);
    EXPECT_EQ(f.Board.Squares(), start);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_EQ(f.View.Points, "Punkte: -21");
    EXPECT_EQ(f.View.Count("hourglass"), 0);
    EXPECT_FALSE(f.Flow.Busy);
}

// When the search for a position of more than 15 balls gives up, the hint says so and plays the
// stored solution from the level's start. That is why 16 moves are shown although the player has
// 16 balls left, which would need 15.
TEST(GameFlow, HintAboveFifteenBallsShowsTheStartSolution) {
    TFixture f(15);
    f.Flow.StartPlay();  // level 16: 17 balls
    ASSERT_EQ(f.Player().Puzzle.BallCount(), 17);
    f.PlayStoredMoves(1);
    const auto position = f.Board.Squares();
    // The budget has to be set before the hint. One position is far too few to solve 16 balls, so
    // the test gets the giving-up path at once and does not depend on how fast the machine is.
    f.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};  // the search gives up at once
    f.Hint();
    ASSERT_EQ(f.View.Boxes.size(), 1u);
    EXPECT_EQ(f.View.Boxes[0].Title, "Tipp!..");
    EXPECT_EQ(f.View.Boxes[0].Text,
              " Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.\r\n\r\n"
              " Die Lösung wird angezeigt. Starte das Spiel neu!");
    EXPECT_EQ(f.View.Animated.size(), 16u);
    EXPECT_EQ(f.View.Animated[0], f.Player().Puzzle.Moves[0]);
    EXPECT_EQ(f.View.Count("hourglass"), 1);  // the search ran, and gave up
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Board.BallCount(), 16);
}

// Away from the start the stored solution is not used and a search runs. Its result is kept under
// the position, so a second hint there shows the same moves with no new hourglass. Each hint still
// costs 21, hence -42 after two.
TEST(GameFlow, HintAfterAMoveSearchesOnceThenReusesTheSolution) {
    TFixture f;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    const auto position = f.Board.Squares();
    f.Hint();
    EXPECT_EQ(f.View.Count("hourglass"), 1);
    EXPECT_EQ(f.View.Count("cursor"), 1);
    ASSERT_EQ(f.View.Animated.size(), 7u);
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Board.BallCount(), 8);
    EXPECT_TRUE(f.Flow.Solutions.Find(f.Board));

    const std::vector<TMove> first = f.View.Animated;
    // The view goes on collecting moves over several hints. Without clearing, the second hint's
    // seven would be added to the first seven and the comparison would fail.
    f.View.Animated.clear();
    f.Hint();
    EXPECT_EQ(f.View.Count("hourglass"), 1);  // no second search
    EXPECT_EQ(f.View.Animated, first);
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Player().Points, -42);
}

// After the first move another one is still possible, so no stuck box appears, but the groups lie
// too far apart to end in one ball. Only the search can tell. The hint costs its 21 points
// although it has no move to show.
TEST(GameFlow, HintOnAnUnsolvablePositionSaysSo) {
    TFixture f;
    f.UseLevel(ThreeGroups, 1);
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    ASSERT_TRUE(f.View.Boxes.empty());
    const auto position = f.Board.Squares();
    f.Hint();
    ASSERT_EQ(f.View.Boxes.size(), 1u);
    EXPECT_EQ(f.View.Boxes[0].Text, " Sorry! Die Position geht so nicht!");
    EXPECT_EQ(f.View.Count("hourglass"), 1);
    EXPECT_EQ(f.View.Count("cursor"), 1);
    EXPECT_TRUE(f.View.Animated.empty());
    EXPECT_EQ(f.Board.Squares(), position);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_FALSE(f.Flow.Busy);
}

// The price is that of the level being left: at level 10 a skip costs 45, so 100 becomes 55. Taken
// from level 11's band it would be 52 and leave 48. The next level comes as after a win, but
// without a score entry.
TEST(GameFlow, SkipCostsThePenaltyAndEntersNoScore) {
    TFixture f(9, 100);
    f.Flow.StartPlay();  // level 10
    f.Flow.Skip();
    EXPECT_EQ(f.Player().Points, 55);
    EXPECT_EQ(f.Player().Level, 11);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 12);
    EXPECT_EQ(f.State.HighScores.Count(), 0);
    EXPECT_EQ(f.View.Count("save"), 1);
}

TEST(GameFlow, RestartAsksFirst) {
    TFixture f(6, 500);
    f.Flow.StartPlay();
    // The answers for the question boxes are laid out before the command, because Restart asks and
    // reads the reply within the same call.
    f.View.Answers = {false};
    f.Flow.Restart();
    ASSERT_EQ(f.View.Boxes.size(), 1u);
    EXPECT_EQ(f.View.Boxes[0].Title, "Neustart...");
    EXPECT_EQ(f.View.Boxes[0].Text,
              " Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1.");
    EXPECT_TRUE(f.View.Boxes[0].Question);
    EXPECT_EQ(f.Player().Level, 7);
    EXPECT_EQ(f.Player().Points, 500);
    // One click for the command and one for the box answered with no. Level and points are
    // untouched by then.
    EXPECT_EQ(f.View.Count("click"), 2);

    f.View.Answers = {true};
    f.Flow.Restart();
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Points, 0);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 9);
}

// The players dialog changes the current player itself and returns whether it was left with OK.
// The flow then turns the board to that player's puzzle and takes level, name, points and prices
// from there.
TEST(GameFlow, ChangingPlayerLoadsOrStartsTheirLevel) {
    TFixture f;
    f.Flow.StartPlay();
    TPlayer* first = f.State.CurrentPlayer;

    // A known player with a level in progress.
    auto known = KnownPlayer();
    // The list takes over the player, so the unique pointer is empty afterwards and the returned
    // plain pointer is the one to use. It stays good as long as the player is in the list.
    TPlayer* bert = f.State.PlayerList.Add(std::move(known));
    f.View.PlayersDialog = [&] {
        f.State.CurrentPlayer = bert;
        return true;
    };
    f.Flow.ChangePlayer();
    // The addresses are compared, not the contents: the board must play on the player's own
    // puzzle, or moves and new levels would end up with somebody else.
    EXPECT_EQ(f.Board.Puzzle, &bert->Puzzle);
    EXPECT_EQ(bert->Level, 12);
    EXPECT_EQ(f.Board.BallCount(), bert->Puzzle.BallCount());
    EXPECT_EQ(f.View.Level, "Level: 12");
    EXPECT_EQ(f.View.Name, "Bert");
    EXPECT_EQ(f.Flow.WinPoints, 210);

    // A new player starts at level 1; the one before keeps everything.
    TPlayer* anna = f.State.PlayerList.Add(std::make_unique<TPlayer>(QStringLiteral("anna")));
    f.View.PlayersDialog = [&] {
        f.State.CurrentPlayer = anna;
        return true;
    };
    f.Flow.ChangePlayer();
    EXPECT_EQ(anna->Level, 1);
    EXPECT_EQ(anna->Puzzle.BallCount(), 9);
    EXPECT_EQ(bert->Points, 900);
    EXPECT_EQ(first->Level, 1);

    // Cancel: nothing changes but the click.
    const int clicks = f.View.Count("click");
    f.View.PlayersDialog = [] { return false; };
    f.Flow.ChangePlayer();
    EXPECT_EQ(f.State.CurrentPlayer, anna);
    EXPECT_EQ(f.View.Count("click"), clicks + 2);
}

// While a hint plays, the event loop runs and input can still arrive. Every command that would
// change the game must then return without effect; the score list may still be opened, since it
// leaves the game alone.
TEST(GameFlow, BusyIgnoresCommandsAndMoves) {
    TFixture f;
    f.Flow.StartPlay();
    const TMove move = f.Player().Puzzle.Moves[0];
    // With a yes lying ready, a Restart that got through would really start the game over and be
    // noticed below, instead of stopping at its question.
    f.View.Answers = {true};
    bool checked = false;
    f.View.OnAnimate = [&] {
        // OnAnimate is called for each move shown. The checks belong to the first one only,
        // otherwise the scores dialog would be counted once per move.
        if (checked)
            return;
        checked = true;
        // While the hint plays, input arrives through the event loop.
        const auto squares = f.Board.Squares();
        const int points = f.Player().Points;
        f.Flow.BoardMove(move);
        f.Flow.ResetLevel();
        f.Flow.Restart();
        f.Flow.Skip();
        f.Flow.ShowSolution();
        f.Flow.ChangePlayer();
        EXPECT_EQ(f.Board.Squares(), squares);
        EXPECT_EQ(f.Player().Points, points);
        EXPECT_TRUE(f.View.Boxes.empty());
        f.Flow.ShowScoresForm();  // not blocked
        EXPECT_EQ(f.View.Count("scores dialog"), 1);
    };
    f.Hint();
    EXPECT_TRUE(checked);
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Points, -21);
}

// Start, move, reset and hint between them pass each of the three sounds, so a total of zero shows
// that every one of them asks for the sound device first.
TEST(GameFlow, NoSoundsWithoutADevice) {
    TFixture f;
    f.View.Sound = false;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    f.Flow.ResetLevel();
    f.Hint();
    EXPECT_EQ(f.View.Count("click") + f.View.Count("move sound") + f.View.Count("level sound"), 0);
}

// ---- Each command's steps, in order -------------------------------------------------------

namespace {

using TEvents = std::vector<std::string>;

// Built from ScoreInfoBand1, so it has to stay below it: within one source file such constants are
// set up in the order they are written.
const std::string Band1 = "score info " + ScoreInfoBand1.toStdString();
const std::string Band2 =
    "score info Punktbewertung:\r\ngewonnen +210 P.\r\nzurückges.   -21 P.\r\nTipps            -25 P.\r\n"
    "ausgelassen -52 P.";
// The recorder writes a box as its kind, title, a bar and the text. The game's texts begin with a
// blank themselves, which gives the two blanks after the bar.
const std::string SolvedBox = "tell Tolle Leistung!.. |  Das Rätsel ist gelöst! Aber es kommen noch mehr!";
const std::string StuckBox = "tell Spiel... |  Oops! Es geht nicht weiter! Noch ein Versuch!";
const std::string RestartBox =
    "confirm Neustart... |  Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1.";
const std::string TooManyBox =
    "tell Tipp!.. |  Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.\r\n\r\n"
    " Die Lösung wird angezeigt. Starte das Spiel neu!";
const std::string SorryBox = "tell Tipp!.. |  Sorry! Die Position geht so nicht!";

// The four labels are recorded as one event, so a test sees them as they stand together at one
// moment, for example "labels Level: 1 | Unbekannt | Punkte: -18 | Steine: 9/9".
std::string Labels(int level, const std::string& name, int points, int balls, int of) {
    return "labels Level: " + std::to_string(level) + " | " + name + " | Punkte: " + std::to_string(points) +
           " | Steine: " + std::to_string(balls) + "/" + std::to_string(of);
}

// What showing these moves from a position of `balls` balls adds: each animated, made, drawn, heard.
TEvents Shown(const TMoveArray& moves, int balls) {
    TEvents out;
    for (const TMove& m : moves) {
        // The count in the animation is the one before the move, and the one in the drawing comes
        // after it, so the subtraction has to stand between the two. The first move from 9 balls
        // gives "animate" with @9, "draw" with @8 and the sound.
        out.push_back("animate " + MoveText(m) + " @" + std::to_string(balls));
        --balls;
        out.push_back("draw " + MoveText(m) + " @" + std::to_string(balls));
        out.push_back("move sound");
    }
    return out;
}

// Puts the fixed events before and after a hint together with the generated ones of its moves, so
// that the whole log can be compared in a single step and an extra or missing event anywhere shows
// up.
TEvents Join(std::initializer_list<TEvents> parts) {
    TEvents all;
    for (const TEvents& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(GameFlowSteps, StartPlayAndPlainMove) {
    TFixture f;
    f.Flow.StartPlay();
    EXPECT_EQ(f.View.Events, (TEvents{"level sound", Band1, Labels(1, "Unbekannt", 0, 9, 9), "refresh @9"}));

    const TMove move = f.Player().Puzzle.Moves[0];
    // The length of the log is the mark. Since returns what was added after it, so the events of
    // StartPlay do not have to be repeated in every expectation.
    const std::size_t mark = f.View.Events.size();
    // A plain move draws just itself and needs no refresh of the whole board. The labels change
    // before the sound is heard.
    f.Flow.BoardMove(move);
    EXPECT_EQ(f.View.Since(mark),
              (TEvents{"draw " + MoveText(move) + " @8", Labels(1, "Unbekannt", 0, 8, 9), "move sound"}));
}

TEST(GameFlowSteps, SolvingMove) {
    TFixture f;
    f.Flow.StartPlay();
    // A copy, not a reference: the winning move replaces the player's puzzle, and the expectation
    // below still needs the old moves[7].
    const TMoveArray moves = f.Player().Puzzle.Moves;
    ASSERT_EQ(moves.Length(), 8u);
    f.PlayStoredMoves(7);
    const std::size_t mark = f.View.Events.size();
    f.Flow.BoardMove(moves[7]);
    // The labels first show the bare move, with one ball left and still 0 points. The game is
    // saved before the box appears, and the 180 points are first seen together with the new level
    // once the box has been closed.
    EXPECT_EQ(f.View.Since(mark),
              (TEvents{"draw " + MoveText(moves[7]) + " @1", Labels(1, "Unbekannt", 0, 1, 9), "move sound", "save", SolvedBox,
                       "level sound", Band1, Labels(2, "Unbekannt", 180, 9, 9), "refresh @9"}));
}

TEST(GameFlowSteps, StuckMove) {
    TFixture f;
    f.UseLevel(OneMoveThenStuck, 1);
    const std::size_t mark = f.View.Events.size();
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    // After the box come the same steps as for a reset by the player: click, labels with the price
    // taken off, and a refresh with all balls. The move is still shown at 0 points before that.
    EXPECT_EQ(f.View.Since(mark), (TEvents{"draw 5,5>5,7 @2", Labels(1, "Unbekannt", 0, 2, 3), "move sound", StuckBox, "click",
                                           Labels(1, "Unbekannt", -18, 3, 3), "refresh @3"}));
}

// Taking back undoes the last move on the board and charges 18 each time, without a refresh of the
// whole view. The selection is dropped first. Once the level's start is reached again, a further
// call does nothing and costs nothing.
TEST(GameFlowSteps, TakeBackMovesBackwardsForTheResetPrice) {
    TFixture f;
    f.Flow.StartPlay();
    const TMoveArray moves = f.Player().Puzzle.Moves;
    const auto start = f.Board.Squares();

    // At the start there is nothing to take back: nothing happens, nothing is charged.
    std::size_t mark = f.View.Events.size();
    f.Flow.TakeBack();
    EXPECT_EQ(f.View.Since(mark), TEvents{});
    EXPECT_EQ(f.Player().Points, 0);

    // Two moves, then both back, the last first: each drawn, labelled, heard and paid for.
    f.PlayStoredMoves(2);
    // The expected position is worked out on a copy, so the board under test keeps both moves. It
    // must be done before the first TakeBack, while moves[1] is still the last move made.
    const auto afterOne = [&] {
        TBoard b = f.Board;
        b.UndoMove(moves[1]);
        return b.Squares();
    }();
    mark = f.View.Events.size();
    f.Flow.TakeBack();
    EXPECT_EQ(f.View.Since(mark), (TEvents{"deselect", "draw " + MoveText(moves[1]) + " @8",
                                           Labels(1, "Unbekannt", -18, 8, 9), "move sound"}));
    EXPECT_EQ(f.Board.Squares(), afterOne);
    mark = f.View.Events.size();
    f.Flow.TakeBack();
    EXPECT_EQ(f.View.Since(mark), (TEvents{"deselect", "draw " + MoveText(moves[0]) + " @9",
                                           Labels(1, "Unbekannt", -36, 9, 9), "move sound"}));
    EXPECT_EQ(f.Board.Squares(), start);
    // Back at the start: no further take-back.
    mark = f.View.Events.size();
    f.Flow.TakeBack();
    EXPECT_EQ(f.View.Since(mark), TEvents{});
    EXPECT_EQ(f.Player().Points, -36);

    // A hint sees the position after a take-back: it searches it anew.
    f.PlayStoredMoves(2);
    f.Hint();
    f.Flow.TakeBack();
    ASSERT_EQ(f.Board.BallCount(), 8);
    f.View.Animated.clear();
    f.Hint();
    ASSERT_EQ(f.View.Animated.size(), 7u);
    // The shown moves are replayed on a copy of the position. Seven moves from eight balls reach a
    // single ball only if the solution really belongs to this position and not to the one before
    // the take-back.
    TBoard replay = f.Board;
    for (const TMove& m : f.View.Animated)
        replay.MakeMove(m);
    EXPECT_EQ(replay.BallCount(), 1);
}

TEST(GameFlowSteps, NoTakeBackDuringAHintAfterAResetOrAfterAWin) {
    // During a hint: ignored.
    TFixture f;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    int pointsDuringHint = 0;
    f.View.OnAnimate = [&] {
        f.Flow.TakeBack();
        // Read during the hint, because the hint's own price is already paid by then: -21 means
        // the take-back was not charged, while -39 would mean that it was.
        pointsDuringHint = f.Player().Points;
    };
    f.Hint();
    f.View.OnAnimate = nullptr;
    EXPECT_EQ(pointsDuringHint, -21);
    EXPECT_EQ(f.Board.BallCount(), 8);

    // After a reset the level starts again: nothing to take back, and a new move is the one
    // that goes back.
    f.Flow.ResetLevel();
    const int points = f.Player().Points;
    f.Flow.TakeBack();
    EXPECT_EQ(f.Player().Points, points);
    EXPECT_EQ(f.Board.BallCount(), 9);
    // Any legal move will do, it need not be the solution's. What counts is that the list of moves
    // to take back starts afresh after the reset, so this one move leads straight to the start
    // again.
    const TMove again = f.Board.LegalMoves()[0];
    f.Flow.BoardMove(again);
    f.Flow.TakeBack();
    EXPECT_EQ(f.Board.BallCount(), 9);
    EXPECT_EQ(f.Player().Points, points - 18);

    // A won level is over: its moves cannot be taken back into the next level.
    TFixture g;
    // A second fixture, so that the points begin at 0 and the win leaves exactly 180.
    g.Flow.StartPlay();
    g.PlayStoredMoves(g.Player().Puzzle.Moves.Length());
    ASSERT_EQ(g.Player().Level, 2);
    const auto next = g.Board.Squares();
    const std::size_t mark = g.View.Events.size();
    g.Flow.TakeBack();
    EXPECT_EQ(g.View.Since(mark), TEvents{});
    EXPECT_EQ(g.Board.Squares(), next);
    EXPECT_EQ(g.Player().Points, 180);
    // The next level's own first move goes back.
    g.PlayStoredMoves(1);
    g.Flow.TakeBack();
    EXPECT_EQ(g.Board.Squares(), next);
    // Level 2 is still in the first band, so the take-back costs 18 and leaves 162.
    EXPECT_EQ(g.Player().Points, 180 - 18);
}

TEST(GameFlowSteps, ResetAtTheStartAndAfterMoving) {
    TFixture f;
    f.Flow.StartPlay();
    std::size_t mark = f.View.Events.size();
    f.Flow.ResetLevel();
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click"}));

    f.PlayStoredMoves(2);
    mark = f.View.Events.size();
    f.Flow.ResetLevel();
    // A reset after two moves costs the same 18 as after one. Unlike a take-back it redraws the
    // whole board.
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", Labels(1, "Unbekannt", -18, 9, 9), "refresh @9"}));
}

TEST(GameFlowSteps, RestartNoThenYes) {
    TFixture f(6, 500);
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    std::size_t mark = f.View.Events.size();
    f.View.Answers = {false};
    f.Flow.Restart();
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", RestartBox, "click"}));
    EXPECT_EQ(f.Board.BallCount(), 8);

    mark = f.View.Events.size();
    f.View.Answers = {true};
    f.Flow.Restart();
    // The yes has no second click; the new level's sound takes its place. Points go to 0 with no
    // reset price on top, although a move had been made, and the save comes last, when level 1
    // stands.
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", RestartBox, "level sound", Band1,
                                           Labels(1, "Unbekannt", 0, 9, 9), "refresh @9", "save"}));
}

// A skip gives no click of its own. The new band's prices are shown for level 11, while the 45
// points taken off come from level 10. The save comes last, so it holds the new level.
TEST(GameFlowSteps, Skip) {
    TFixture f(9, 100);
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    const std::size_t mark = f.View.Events.size();
    f.Flow.Skip();
    EXPECT_EQ(f.View.Since(mark),
              (TEvents{"level sound", Band2, Labels(11, "Unbekannt", 55, 12, 12), "refresh @12", "save"}));
}

TEST(GameFlowSteps, HintAtTheStart) {
    TFixture f;
    f.Flow.StartPlay();
    const std::size_t mark = f.View.Events.size();
    f.Hint();
    // The price is taken and shown before the first move. While the moves run, the labels are left
    // alone, since they tell of the player's board. The last refresh puts that board, with its 9
    // balls, back on view.
    EXPECT_EQ(f.View.Since(mark),
              Join({{"click", Labels(1, "Unbekannt", -21, 9, 9), "deselect", "demonstrate @9"},
                    Shown(f.Player().Puzzle.Moves, 9), {"end demonstration", "refresh @9"}}));
}

TEST(GameFlowSteps, HintAfterAMoveAboveFifteenBalls) {
    TFixture f(15);
    f.Flow.StartPlay();
    ASSERT_EQ(f.Player().Puzzle.BallCount(), 17);
    f.PlayStoredMoves(1);
    f.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};  // the search gives up at once
    const std::size_t mark = f.View.Events.size();
    f.Hint();
    // The hint opens on the player's 16 balls and searches there. Only after the box has been
    // closed does it go back to the start, seen as a refresh with 17 balls. The price is level
    // 16's, 28 points.
    EXPECT_EQ(f.View.Since(mark),
              Join({{"click", Labels(16, "Unbekannt", -28, 16, 17), "deselect", "demonstrate @16", "hourglass",
                     "cursor", TooManyBox, "click", "refresh @17"},
                    Shown(f.Player().Puzzle.Moves, 17),
                    {"end demonstration", "refresh @16"}}));
}

TEST(GameFlowSteps, AStoppedHintShowsThePlayersPositionAtOnce) {
    // Stopped during its third move: the board never changed, the hint stays paid for.
    TFixture f;
    f.Flow.StartPlay();
    const TMoveArray moves = f.Player().Puzzle.Moves;
    const auto start = f.Board.Squares();
    // Counted from one, so the stop comes while the third move is being animated. Two moves have
    // been made on the hint's board by then: 9 balls have become 7.
    f.View.StopAtAnimation = 3;
    std::size_t mark = f.View.Events.size();
    f.Hint();
    // The stopped move is animated but never drawn or heard. The demonstration ends "at once",
    // without the separate refresh that follows one played to its end.
    EXPECT_EQ(f.View.Since(mark),
              Join({{"click", Labels(1, "Unbekannt", -21, 9, 9), "deselect", "demonstrate @9"},
                    Shown(TMoveArray{moves[0], moves[1]}, 9),
                    {"animate " + MoveText(moves[2]) + " @7", "end demonstration at once"}}));
    EXPECT_EQ(f.Board.Squares(), start);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_FALSE(f.Flow.Busy);

    // Above 15 balls the stored solution plays from the start: a stop goes back to the
    // player's own position, not to the start.
    TFixture g(15);
    g.Flow.StartPlay();
    g.PlayStoredMoves(1);
    const auto position = g.Board.Squares();
    g.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};
    g.View.StopAtAnimation = 1;
    mark = g.View.Events.size();
    g.Hint();
    EXPECT_EQ(g.View.Since(mark),
              (TEvents{"click", Labels(16, "Unbekannt", -28, 16, 17), "deselect", "demonstrate @16", "hourglass",
                       "cursor", TooManyBox, "click", "refresh @17",
                       "animate " + MoveText(g.Player().Puzzle.Moves[0]) + " @17", "end demonstration at once"}));
    EXPECT_EQ(g.Board.Squares(), position);
    EXPECT_EQ(g.Board.BallCount(), 16);
    EXPECT_FALSE(g.Flow.Busy);
}

TEST(GameFlowSteps, HintsSearchAgainOnlyAfterAMove) {
    TFixture f;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);

    // The solution of a position, as a search of its own finds it.
    auto solutionOf = [](const TBoard& board) {
        // Serves as the yardstick for the hint's moves. The comparison holds because both searches
        // give the same moves for the same position, and a position may well have several
        // solutions.
        const TSolveResult found = SolveFast(board);
        // An EXPECT and not an ASSERT, because ASSERT leaves by a plain return and cannot stand in
        // a function that returns a value.
        EXPECT_TRUE(found.Solved);
        return found.Moves;
    };
    const TMoveArray first = solutionOf(f.Board);
    std::size_t mark = f.View.Events.size();
    f.Hint();
    EXPECT_EQ(f.View.Since(mark), Join({{"click", Labels(1, "Unbekannt", -21, 8, 9), "deselect", "demonstrate @8",
                                         "hourglass", "cursor"},
                                        Shown(first, 8),
                                        {"end demonstration", "refresh @8"}}));

    // The same position again: the moves found before, without a search.
    mark = f.View.Events.size();
    f.Hint();
    EXPECT_EQ(f.View.Since(mark),
              Join({{"click", Labels(1, "Unbekannt", -42, 8, 9), "deselect", "demonstrate @8"}, Shown(first, 8),
                    {"end demonstration", "refresh @8"}}));

    // A move in between: the old solution no longer fits, so the next hint searches anew.
    f.Flow.BoardMove(first[0]);
    const TMoveArray second = solutionOf(f.Board);
    mark = f.View.Events.size();
    f.Hint();
    EXPECT_EQ(f.View.Since(mark), Join({{"click", Labels(1, "Unbekannt", -63, 7, 9), "deselect", "demonstrate @7",
                                         "hourglass", "cursor"},
                                        Shown(second, 7),
                                        {"end demonstration", "refresh @7"}}));
}

TEST(GameFlowSteps, AHintOnAPositionSolvedBeforeNeedsNoSearchHoweverThePlayerCameBack) {
    TFixture f;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    f.Hint();
    // A move and its take-back lead away from the solved position and back to it. The cache goes
    // by the position, so the way there does not matter and the first hint's solution is found
    // again.
    f.Flow.BoardMove(f.Player().Puzzle.Moves[1]);
    ASSERT_EQ(f.Board.BallCount(), 7);
    f.Flow.TakeBack();
    ASSERT_EQ(f.Board.BallCount(), 8);
    const std::size_t mark = f.View.Events.size();
    f.Hint();
    EXPECT_EQ(f.View.Count("hourglass"), 1);  // the first hint's search only
    // Four events open the hint (click, labels, deselect, demonstrate), each of the seven moves
    // adds three, and two close it: 27 in all. A search would add hourglass and cursor and make it
    // 29.
    EXPECT_EQ(f.View.Since(mark).size(), 4u + 3u * 7u + 2u);  // no search: straight to its seven moves
}

TEST(SolutionCache, KeepsSolutionsByTheWholePositionColoursIncludedAndForgetsTheOldest) {
    TBoard position = test::BoardFromPicture(OneMoveThenStuck);
    TSolutionCache cache;
    EXPECT_FALSE(cache.Find(position));
    const TMoveArray moves{position.LegalMoves()[0]};
    cache.Keep(position, moves);
    // An ASSERT, because the next line reads through the result and must not do so when nothing
    // was found.
    ASSERT_TRUE(cache.Find(position));
    EXPECT_EQ(*cache.Find(position), moves);
    // Another colour on a square is another position: its moves would carry the wrong colours.
    TBoard recoloured = position;
    recoloured.SetSquare(SquareIndexOf(5, 5), 6);
    EXPECT_FALSE(cache.Find(recoloured));
    // Beyond its capacity the oldest gives way.
    for (int i = 0; i < static_cast<int>(TSolutionCache::Capacity); ++i) {
        // Starts from a fresh copy each time, so that one square is changed per entry and the
        // changes do not pile up.
        TBoard other = position;
        // Walks the squares row by row, eleven to a row: i = 0 is square 1,1 and i = 12 is square
        // 2,2.
        other.SetSquare(SquareIndexOf(1 + i / 11, 1 + i % 11), StateHole);
        cache.Keep(other, moves);
    }
    EXPECT_FALSE(cache.Find(position));
}

TEST(GameFlowSteps, HintOnAnUnsolvablePosition) {
    TFixture f;
    f.UseLevel(ThreeGroups, 1);
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    const std::size_t mark = f.View.Events.size();
    f.Hint();
    // With nothing to show, the hint ends as a stopped one does, "at once" and with no refresh.
    // The box is answered by a click before that, and the price of 21 stays paid.
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", Labels(1, "Unbekannt", -21, 4, 5), "deselect", "demonstrate @4",
                                           "hourglass", "cursor", SorryBox, "click",
                                           "end demonstration at once"}));
}

TEST(GameFlowSteps, AStopWhileTheHintsBoxStandsEndsItOnce) {
    // The player stops the hint while its box says why it shows nothing, or that it shows the
    // start (the window ends it so when it closes): it ends there, once, and nothing follows.
    TFixture f;
    f.UseLevel(ThreeGroups, 1);
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    // StopHint is called from inside the box, while the hint is still waiting for it to return.
    // When it does return, the hint must see that it is over: no click follows and there is no
    // second end.
    f.View.OnBox = [&](const test::TBoxCall&) { f.Flow.StopHint(); };
    std::size_t mark = f.View.Events.size();
    f.Hint();
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", Labels(1, "Unbekannt", -21, 4, 5), "deselect", "demonstrate @4",
                                           "hourglass", "cursor", SorryBox, "end demonstration at once"}));

    TFixture g(15);
    g.Flow.StartPlay();
    g.PlayStoredMoves(1);
    g.Flow.Searcher.BigBudget = TBigSearchBudget{.Positions = 1};
    g.View.OnBox = [&](const test::TBoxCall&) { g.Flow.StopHint(); };
    mark = g.View.Events.size();
    g.Hint();
    // The fallback must not begin after the stop, so the refresh with 17 balls and the stored
    // moves are both absent.
    EXPECT_EQ(g.View.Since(mark), (TEvents{"click", Labels(16, "Unbekannt", -28, 16, 17), "deselect", "demonstrate @16",
                                           "hourglass", "cursor", TooManyBox, "end demonstration at once"}));
    EXPECT_FALSE(g.Flow.Busy);
}

TEST(GameFlowSteps, ChangePlayer) {
    TFixture f;
    f.Flow.StartPlay();
    TPlayer* first = f.State.CurrentPlayer;
    auto known = KnownPlayer();
    ASSERT_EQ(known->Puzzle.BallCount(), 13);
    TPlayer* bert = f.State.PlayerList.Add(std::move(known));
    // Bert brings a stored puzzle and anna has none, which decides what follows the dialog: his
    // level is loaded with a second click, hers is made and gives the level sound instead. Both
    // choices end with a save.
    TPlayer* anna = f.State.PlayerList.Add(std::make_unique<TPlayer>(QStringLiteral("anna")));
    auto choose = [&](TPlayer* player, bool ok) {
        // The player and the answer are captured by value, because the view keeps this function
        // after choose has returned and its parameters are gone.
        f.View.PlayersDialog = [&f, player, ok] {
            f.State.CurrentPlayer = player;
            return ok;
        };
        const std::size_t mark = f.View.Events.size();
        f.Flow.ChangePlayer();
        return f.View.Since(mark);
    };

    // The same player with OK after a move: the position stays, nothing is charged.
    f.PlayStoredMoves(1);
    EXPECT_EQ(choose(first, true), (TEvents{"click", "players dialog", "click"}));
    // Still 8 balls: choosing the same player again does not count as a change, so the level is
    // not started over, and nothing is saved either.
    EXPECT_EQ(f.Board.BallCount(), 8);
    EXPECT_EQ(f.Player().Level, 1);

    // Cancelled.
    EXPECT_EQ(choose(first, false), (TEvents{"click", "players dialog", "click"}));
    EXPECT_EQ(f.Board.BallCount(), 8);

    // A player with a stored level: that level from its start.
    EXPECT_EQ(choose(bert, true),
              (TEvents{"click", "players dialog", "click", Band2, Labels(12, "Bert", 900, 13, 13), "refresh @13", "save"}));

    // A new player: level 1 is made for them.
    EXPECT_EQ(choose(anna, true),
              (TEvents{"click", "players dialog", "level sound", Band1, Labels(1, "anna", 0, 9, 9), "refresh @9", "save"}));
    EXPECT_EQ(f.Board.Puzzle, &anna->Puzzle);
}

TEST(GameFlowSteps, ScoresForm) {
    TFixture f;
    f.Flow.StartPlay();
    const std::size_t mark = f.View.Events.size();
    f.Flow.ShowScoresForm();
    // One click when the command is given and one when the dialog has closed. Board and labels are
    // not touched.
    EXPECT_EQ(f.View.Since(mark), (TEvents{"click", "scores dialog", "click"}));
}

// ---- Damaged level records ------------------------------------------------------------------

TEST(GameFlow, ADamagedLevelIsMadeAnewAtItsOwnNumber) {
    // Anna at level 16 with 300 points; her level names a square of the border ring.
    const QByteArray anna = QByteArray("\x04" "Anna" "\x10\x00" "\x2c\x01\x00\x00", 11) +
                            QByteArray("\x01\x11\x01\x60\x01\x61\x00\x00\x00\x00", 10);
    TFixture f;
    f.State.PlayerList.Clear();
    // The lengths are given with each piece because the data contains zero bytes, where an array
    // made from a plain C string would end.
    ParsePlayerData(f.State, QByteArray("\x00\x01", 2) + anna + QByteArray(1, '\0'));
    ASSERT_NE(f.State.CurrentPlayer, nullptr);
    // The board was still set to the puzzle of the player just cleared from the list, so it has to
    // be given the loaded player's before play starts.
    f.Board.SetPuzzle(f.Player().Puzzle);
    f.Flow.StartPlay();
    // An undamaged player without a puzzle would go on to the next number, as the fixture's level
    // 15 becomes 16 elsewhere. A damaged level keeps its own number, so 16 stays 16 and is made
    // with 17 balls.
    EXPECT_EQ(f.Player().Level, 16);
    EXPECT_EQ(f.Player().Points, 300);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 17);
    EXPECT_EQ(f.View.Level, "Level: 16");
    EXPECT_EQ(f.View.Balls, "Steine: 17/17");
    EXPECT_EQ(f.Flow.WinPoints, 240);

    // At the start, a reset changes nothing and costs nothing.
    f.Flow.ResetLevel();
    EXPECT_EQ(f.Player().Points, 300);

    // Chosen in the player dialog, such a player keeps the level number too.
    TPlayer* bert = f.State.PlayerList.Add(std::make_unique<TPlayer>(QStringLiteral("Bert")));
    bert->Level = 11;
    // Set by hand, as if the player had been read from a damaged record. Once the level has been
    // made the mark is cleared, so that the next level counts up again as usual.
    bert->LevelDamaged = true;
    f.View.PlayersDialog = [&] {
        f.State.CurrentPlayer = bert;
        return true;
    };
    f.Flow.ChangePlayer();
    EXPECT_EQ(bert->Level, 11);
    EXPECT_EQ(bert->Puzzle.BallCount(), 12);
    EXPECT_FALSE(bert->LevelDamaged);

    // Won, the next level is the one after it as always.
    f.PlayStoredMoves(11);
    // Level 11 has 12 balls, so the eleven moves played above solve it.
    EXPECT_EQ(bert->Level, 12);
}

TEST(GameFlow, AHintAtTheStartOfALevelWithoutSolutionSearches) {
    TFixture f;
    f.UseLevel(R"(
        ...........
        ...........
        ...........
        ...........
        .23o4o.....
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)",
               1);
    // Makes sure the hint has no stored moves to fall back on; otherwise the hourglass below would
    // prove nothing about the start of a level.
    ASSERT_TRUE(f.Player().Puzzle.Moves.empty());
    const auto start = f.Board.Squares();
    f.Hint();
    EXPECT_TRUE(f.View.Boxes.empty());
    EXPECT_EQ(f.View.Count("hourglass"), 1);
    // Three balls take two moves. The 2 on 5,2 jumps the 3 and lands on 5,4, then jumps the 4 on
    // 5,5 and lands on 5,6. No other first move is possible, so the starting square can be
    // checked.
    ASSERT_EQ(f.View.Animated.size(), 2u);
    EXPECT_EQ(f.View.Animated[0].From.Index, SquareIndexOf(5, 2));
    EXPECT_EQ(f.Board.Squares(), start);
    EXPECT_EQ(f.Board.BallCount(), 3);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_FALSE(f.Flow.Busy);
}
