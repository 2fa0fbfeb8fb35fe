// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play driven through a recording presenter.
#include "GameFlow.h"
#include "GameState.h"
#include "Players.h"
#include "Scores.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace pegu;

namespace {

struct TInfoCall {
    QString Title, Text;
    DialogButtons Buttons;
};

class TRecordingPresenter : public IGamePresenter {
public:
    std::vector<TInfoCall> InfoBoxes;
    std::deque<int> Answers;  // answers for ShowInfoBox; IDOK when empty
    int FreedBoxes = 0, Clicks = 0, MoveSounds = 0, LevelSounds = 0;
    int Draws = 0, Deselects = 0, Refreshes = 0, Saves = 0, ScoresDialogs = 0;
    std::vector<TMove> Animated;
    std::vector<bool> CursorChanges;
    bool Sound = true;
    QString Level, Name, Points, Balls, ScoreInfo;
    std::function<bool()> PlayersDialog = [] { return false; };
    std::function<void()> OnAnimate;

    int ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons) override {
        InfoBoxes.push_back({title, text, buttons});
        if (Answers.empty())
            return IDOK;
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void FreeInfoBox() override { ++FreedBoxes; }
    bool HasSoundDevice() override { return Sound; }
    void ClickSound() override { ++Clicks; }
    void MoveSound() override { ++MoveSounds; }
    void LevelSound() override { ++LevelSounds; }
    void DrawMove(const TMove&) override { ++Draws; }
    void AnimateMove(const TMove& move) override {
        Animated.push_back(move);
        if (OnAnimate)
            OnAnimate();
    }
    void Deselect() override { ++Deselects; }
    void RefreshBoard() override { ++Refreshes; }
    bool ShowPlayersDialog() override { return PlayersDialog(); }
    void ShowScoresDialog() override { ++ScoresDialogs; }
    void SetBusyCursor(bool busy) override { CursorChanges.push_back(busy); }
    void SetLabels(const QString& level, const QString& name, const QString& points,
                   const QString& balls) override {
        Level = level;
        Name = name;
        Points = points;
        Balls = balls;
    }
    void SetScoreInfo(const QString& text) override { ScoreInfo = text; }
    void SaveProgress() override { ++Saves; }
};

// A player, a board on its puzzle and the flow, as the main window wires them.
struct TFixture {
    TGameState State;
    TBoard Board;
    TRecordingPresenter View;
    TGameFlow Flow{Board, State, View};

    explicit TFixture(int level = 0, int points = 0) {
        auto player = std::make_unique<TPlayer>();
        player->Level = level;
        player->Points = points;
        State.CurrentPlayer = State.PlayerList.Add(std::move(player));
        Board.SetPuzzle(State.CurrentPlayer->Puzzle);
    }
    TPlayer& Player() { return *State.CurrentPlayer; }

    // Gives the player a hand-made level at `level`, then starts play.
    void UseLevel(std::initializer_list<std::tuple<int, int, int>> squares, int level) {
        TBoard maker;
        TPuzzle& puzzle = Player().Puzzle;
        maker.SetPuzzle(puzzle);
        for (auto [r, c, s] : squares)
            maker.Squares[SquareIndexOf(r, c)].State = static_cast<TSquareState>(s);
        maker.StorePuzzle();
        Player().Level = level;
        Flow.StartPlay();
    }

    void PlayStoredMoves(std::size_t count) {
        const TMoveArray moves = Player().Puzzle.Moves;
        for (std::size_t i = 0; i < count; ++i)
            Flow.BoardMove(moves[i]);
    }
};

const QString ScoreInfoBand1 = QStringLiteral(
    "Punktbewertung:\r\ngewonnen +180 P.\r\nzurückges.   -18 P.\r\nTipps            -21 P.\r\n"
    "ausgelassen -45 P.");

}  // namespace

TEST(GameFlow, BallsAndScoreValuesFollowTheLevelBand) {
    struct Case {
        int level, balls;
        TScoreValues values;
    };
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

TEST(GameFlow, FirstStartGeneratesLevelOne) {
    TFixture f;
    f.Flow.StartPlay();
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 9);
    EXPECT_EQ(f.View.Level, "Level: 1");
    EXPECT_EQ(f.View.Name, "Unbekannt");
    EXPECT_EQ(f.View.Points, "Punkte: 0");
    EXPECT_EQ(f.View.Balls, "Steine: 9/9");
    EXPECT_EQ(f.View.ScoreInfo, ScoreInfoBand1);
    EXPECT_EQ(f.Flow.WinPoints, 180);
    EXPECT_EQ(f.Flow.SkipPenalty, 45);
    EXPECT_EQ(f.View.LevelSounds, 1);
    EXPECT_EQ(f.View.Refreshes, 1);
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(GameFlow, StoredLevelStartsFromItsBeginning) {
    TFixture f(4, 70);
    f.Flow.StartPlay();  // generates level 5
    f.Board.MakeMove(f.Player().Puzzle.Moves[0]);
    f.Flow.StartPlay();
    EXPECT_EQ(f.Player().Level, 5);
    EXPECT_EQ(f.Board.BallCount, f.Player().Puzzle.BallCount());
    EXPECT_EQ(f.View.Points, "Punkte: 70");
}

TEST(GameFlow, SolvingALevelScoresOffersAndAdvances) {
    struct Case {
        int level, points, nextBalls, nextWin;
    };
    for (const Case& c : {Case{0, 0, 9, 180}, Case{9, 0, 12, 210}}) {
        TFixture f(c.level, c.points);
        f.Flow.StartPlay();
        const int solvedLevel = f.Player().Level;
        const std::size_t moves = f.Player().Puzzle.Moves.Length();
        f.PlayStoredMoves(moves);

        ASSERT_EQ(f.View.InfoBoxes.size(), 1u);
        EXPECT_EQ(f.View.InfoBoxes[0].Title, "Tolle Leistung!..");
        EXPECT_EQ(f.View.InfoBoxes[0].Text, " Das Rätsel ist gelöst! Aber es kommen noch mehr!");
        EXPECT_EQ(f.View.InfoBoxes[0].Buttons, dbOk);
        EXPECT_EQ(f.Player().Points, 180);
        ASSERT_EQ(f.State.HighScores.Count(), 1);
        EXPECT_EQ(f.State.HighScores.Level(0), solvedLevel + 1);
        EXPECT_EQ(f.State.HighScores.Points(0), 180);
        EXPECT_EQ(f.Player().Level, solvedLevel + 1);
        EXPECT_LE(f.Player().Puzzle.BallCount(), c.nextBalls);
        EXPECT_EQ(f.Board.BallCount, f.Player().Puzzle.BallCount());
        EXPECT_EQ(f.Flow.WinPoints, c.nextWin);
        EXPECT_EQ(f.View.Points, "Punkte: 180");
        EXPECT_EQ(f.View.MoveSounds, static_cast<int>(moves));
        EXPECT_EQ(f.View.Saves, 1);
        EXPECT_FALSE(f.Board.Solved);
    }
}

TEST(GameFlow, ResetAtTheStartCostsNothing) {
    TFixture f;
    f.Flow.StartPlay();
    const int refreshes = f.View.Refreshes;
    f.Flow.ResetLevel();
    EXPECT_EQ(f.Player().Points, 0);
    EXPECT_EQ(f.View.Clicks, 1);
    EXPECT_EQ(f.View.Refreshes, refreshes);

    f.PlayStoredMoves(1);
    f.Flow.ResetLevel();
    EXPECT_EQ(f.Player().Points, -18);
    EXPECT_EQ(f.Board.BallCount, 9);
    EXPECT_EQ(f.View.Balls, "Steine: 9/9");
}

TEST(GameFlow, StuckPositionResetsWithPenalty) {
    TFixture f;
    f.UseLevel({{5, 5, 2}, {5, 6, 3}, {5, 7, 1}, {8, 8, 4}}, 1);
    EXPECT_EQ(f.View.Balls, "Steine: 3/3");
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    ASSERT_EQ(f.View.InfoBoxes.size(), 1u);
    EXPECT_EQ(f.View.InfoBoxes[0].Title, "Spiel...");
    EXPECT_EQ(f.View.InfoBoxes[0].Text, " Oops! Es geht nicht weiter! Noch ein Versuch!");
    EXPECT_EQ(f.Player().Points, -18);
    EXPECT_EQ(f.Board.BallCount, 3);
    EXPECT_EQ(f.View.Balls, "Steine: 3/3");
}

TEST(GameFlow, HintAtTheStartReplaysTheStoredSolution) {
    TFixture f;
    f.Flow.StartPlay();
    const auto start = f.Board.Squares;
    f.Flow.ShowSolution();
    EXPECT_TRUE(f.View.InfoBoxes.empty());
    EXPECT_EQ(f.View.Animated.size(), 8u);
    EXPECT_EQ(f.View.Animated[0], f.Player().Puzzle.Moves[0]);
    EXPECT_EQ(f.Board.Squares, start);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_EQ(f.View.Points, "Punkte: -21");
    EXPECT_TRUE(f.View.CursorChanges.empty());
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(GameFlow, HintAboveFifteenBallsShowsTheStartSolution) {
    TFixture f(15);
    f.Flow.StartPlay();  // level 16: 17 balls
    ASSERT_EQ(f.Player().Puzzle.BallCount(), 17);
    f.PlayStoredMoves(1);
    const auto position = f.Board.Squares;
    f.Flow.HintSearchBudget = TBigSearchBudget{.Positions = 1};  // the search gives up at once
    f.Flow.ShowSolution();
    ASSERT_EQ(f.View.InfoBoxes.size(), 1u);
    EXPECT_EQ(f.View.InfoBoxes[0].Title, "Tipp!..");
    EXPECT_EQ(f.View.InfoBoxes[0].Text,
              " Das Lösen des Rätsels mit mehr als 15 Steinen hat zu viel Zeit gebraucht.\r\n\r\n"
              " Die Lösung wird angezeigt. Starte das Spiel neu!");
    EXPECT_EQ(f.View.Animated.size(), 16u);
    EXPECT_EQ(f.View.Animated[0], f.Player().Puzzle.Moves[0]);
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.Board.Squares, position);
    EXPECT_EQ(f.Board.BallCount, 16);
}

TEST(GameFlow, HintAfterAMoveSearchesOnceThenReusesTheSolution) {
    TFixture f;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    const auto position = f.Board.Squares;
    f.Flow.ShowSolution();
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(f.View.Animated.size(), 7u);
    EXPECT_EQ(f.Board.Squares, position);
    EXPECT_EQ(f.Board.BallCount, 8);
    EXPECT_TRUE(f.Board.Solved);

    const std::vector<TMove> first = f.View.Animated;
    f.View.Animated.clear();
    f.Flow.ShowSolution();
    EXPECT_EQ(f.View.CursorChanges.size(), 2u);  // no second search
    EXPECT_EQ(f.View.Animated, first);
    EXPECT_EQ(f.Board.Squares, position);
    EXPECT_EQ(f.Player().Points, -42);
}

TEST(GameFlow, HintOnAnUnsolvablePositionSaysSo) {
    TFixture f;
    f.UseLevel({{5, 2, 2}, {5, 3, 3}, {5, 4, 1}, {8, 8, 2}, {8, 9, 5}, {8, 10, 1}, {2, 10, 6}}, 1);
    f.Flow.BoardMove(f.Board.LegalMoves()[0]);
    ASSERT_TRUE(f.View.InfoBoxes.empty());
    const auto position = f.Board.Squares;
    f.Flow.ShowSolution();
    ASSERT_EQ(f.View.InfoBoxes.size(), 1u);
    EXPECT_EQ(f.View.InfoBoxes[0].Text, " Sorry! Die Position geht so nicht!");
    EXPECT_EQ(f.View.CursorChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.View.Animated.empty());
    EXPECT_EQ(f.Board.Squares, position);
    EXPECT_EQ(f.Player().Points, -21);
    EXPECT_FALSE(f.Flow.Busy);
}

TEST(GameFlow, SkipCostsThePenaltyAndEntersNoScore) {
    TFixture f(9, 100);
    f.Flow.StartPlay();  // level 10
    f.Flow.Skip();
    EXPECT_EQ(f.Player().Points, 55);
    EXPECT_EQ(f.Player().Level, 11);
    EXPECT_LE(f.Player().Puzzle.BallCount(), 12);
    EXPECT_EQ(f.State.HighScores.Count(), 0);
    EXPECT_EQ(f.View.Saves, 1);
}

TEST(GameFlow, RestartAsksFirst) {
    TFixture f(6, 500);
    f.Flow.StartPlay();
    f.View.Answers = {IDNO};
    f.Flow.Restart();
    ASSERT_EQ(f.View.InfoBoxes.size(), 1u);
    EXPECT_EQ(f.View.InfoBoxes[0].Title, "Neustart...");
    EXPECT_EQ(f.View.InfoBoxes[0].Text,
              " Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1.");
    EXPECT_EQ(f.View.InfoBoxes[0].Buttons, dbYes | dbNo);
    EXPECT_EQ(f.Player().Level, 7);
    EXPECT_EQ(f.Player().Points, 500);
    EXPECT_EQ(f.View.Clicks, 2);
    EXPECT_EQ(f.View.FreedBoxes, 1);

    f.View.Answers = {IDYES};
    f.Flow.Restart();
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Points, 0);
    EXPECT_EQ(f.Player().Puzzle.BallCount(), 9);
    EXPECT_EQ(f.View.FreedBoxes, 1);  // kept after a Yes
}

TEST(GameFlow, ChangingPlayerLoadsOrStartsTheirLevel) {
    TFixture f;
    f.Flow.StartPlay();
    TPlayer* first = f.State.CurrentPlayer;

    // A known player with a level in progress.
    auto known = std::make_unique<TPlayer>(QStringLiteral("Bert"));
    known->Level = 12;
    known->Points = 900;
    {
        TBoard maker;
        maker.SetPuzzle(known->Puzzle);
        maker.Generate(13);
    }
    TPlayer* bert = f.State.PlayerList.Add(std::move(known));
    f.View.PlayersDialog = [&] {
        f.State.CurrentPlayer = bert;
        return true;
    };
    f.Flow.ChangePlayer();
    EXPECT_EQ(f.Board.Puzzle, &bert->Puzzle);
    EXPECT_EQ(bert->Level, 12);
    EXPECT_EQ(f.Board.BallCount, bert->Puzzle.BallCount());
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
    const int clicks = f.View.Clicks;
    f.View.PlayersDialog = [] { return false; };
    f.Flow.ChangePlayer();
    EXPECT_EQ(f.State.CurrentPlayer, anna);
    EXPECT_EQ(f.View.Clicks, clicks + 2);
}

TEST(GameFlow, BusyIgnoresCommandsAndMoves) {
    TFixture f;
    f.Flow.StartPlay();
    const TMove move = f.Player().Puzzle.Moves[0];
    f.View.Answers = {IDYES};
    bool checked = false;
    f.View.OnAnimate = [&] {
        if (checked)
            return;
        checked = true;
        // While the hint plays, input arrives through the event loop.
        const auto squares = f.Board.Squares;
        const int points = f.Player().Points;
        f.Flow.BoardMove(move);
        f.Flow.ResetLevel();
        f.Flow.Restart();
        f.Flow.Skip();
        f.Flow.ShowSolution();
        f.Flow.ChangePlayer();
        EXPECT_EQ(f.Board.Squares, squares);
        EXPECT_EQ(f.Player().Points, points);
        EXPECT_TRUE(f.View.InfoBoxes.empty());
        f.Flow.ShowScoresForm();  // not blocked
        EXPECT_EQ(f.View.ScoresDialogs, 1);
    };
    f.Flow.ShowSolution();
    EXPECT_TRUE(checked);
    EXPECT_EQ(f.Player().Level, 1);
    EXPECT_EQ(f.Player().Points, -21);
}

TEST(GameFlow, NoSoundsWithoutADevice) {
    TFixture f;
    f.View.Sound = false;
    f.Flow.StartPlay();
    f.PlayStoredMoves(1);
    f.Flow.ResetLevel();
    f.Flow.ShowSolution();
    EXPECT_EQ(f.View.Clicks + f.View.MoveSounds + f.View.LevelSounds, 0);
}
