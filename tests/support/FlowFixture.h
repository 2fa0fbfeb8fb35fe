// SPDX-License-Identifier: GPL-3.0-or-later
// The game flow in a test: a player, a board on its puzzle, the flow with levels of fixed seeds,
// and a presenter that records, in one list and in order, everything the flow asks of the screen
// and the store. Header only; needs pegu_flow, pegu_test_support and an application object (the
// hint's search answers through the event loop).
#pragma once

#include "BoardPicture.h"
#include "GameFlow.h"
#include "GameState.h"
#include "Players.h"
#include "RunUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pegu::test {

struct TBoxCall {
    QString Title, Text;
    bool Question = false;
};

// Draws, animations and refreshes note the ball count of the board shown at that moment (a
// hint's own board during its demonstration), so that a step done before or after the board
// changes shows. An animation's time is over at once: the flow goes on before AnimateMove
// returns, unless the player stops the hint there.
class TRecordingPresenter : public IGamePresenter, public IProgressStore {
public:
    explicit TRecordingPresenter(const TBoard& board) : board_(board) {}

    std::vector<std::string> Events;
    std::vector<TBoxCall> Boxes;
    std::deque<bool> Answers;  // answers for Confirm; yes when empty
    std::vector<TMove> Animated;
    std::vector<bool> CursorChanges;
    bool Sound = true;
    QString Level, Name, Points, Balls, ScoreInfo;
    std::function<bool()> PlayersDialog = [] { return false; };
    std::function<void()> OnAnimate;
    std::function<void(const TBoxCall&)> OnBox;
    std::function<void()> OnSave;
    // The player stops the hint before this animation (counted from 1) by calling Stop; 0: never.
    std::size_t StopAtAnimation = 0;
    std::function<void()> Stop;

    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(Events.begin(), Events.end(), [&](const std::string& e) {
            return e.rfind(prefix, 0) == 0;
        }));
    }
    // The events from position `from` on; a test states only what a command adds.
    std::vector<std::string> Since(std::size_t from) const {
        return {Events.begin() + static_cast<std::ptrdiff_t>(std::min(from, Events.size())), Events.end()};
    }
    std::vector<QString> Texts() const {
        std::vector<QString> texts;
        for (const TBoxCall& box : Boxes)
            texts.push_back(box.Text);
        return texts;
    }

    void Tell(const QString& title, const QString& text) override { Box({title, text, false}, "tell "); }
    bool Confirm(const QString& title, const QString& text) override {
        Box({title, text, true}, "confirm ");
        if (Answers.empty())
            return true;
        const bool yes = Answers.front();
        Answers.pop_front();
        return yes;
    }
    bool HasSoundDevice() override { return Sound; }
    void ClickSound() override { Events.push_back("click"); }
    void MoveSound() override { Events.push_back("move sound"); }
    void LevelSound() override { Events.push_back("level sound"); }
    void DrawMove(const TMove& move) override { Events.push_back("draw " + MoveText(move) + BallsShown()); }
    void AnimateMove(const TMove& move, std::function<void()> shown) override {
        Events.push_back("animate " + MoveText(move) + BallsShown());
        Animated.push_back(move);
        if (StopAtAnimation == Animated.size()) {
            Stop();
            return;
        }
        if (OnAnimate)
            OnAnimate();
        shown();
    }
    void Deselect() override { Events.push_back("deselect"); }
    void RefreshBoard() override { Events.push_back("refresh" + BallsShown()); }
    void BeginDemonstration(const TBoard& shown) override {
        shown_ = &shown;
        Events.push_back("demonstrate" + BallsShown());
    }
    void EndDemonstration(bool stopped) override {
        shown_ = nullptr;
        Events.push_back(stopped ? "end demonstration at once" : "end demonstration");
    }
    bool ShowPlayersDialog() override {
        Events.push_back("players dialog");
        return PlayersDialog();
    }
    void ShowScoresDialog() override { Events.push_back("scores dialog"); }
    void SetBusyCursor(bool busy) override {
        CursorChanges.push_back(busy);
        Events.push_back(busy ? "hourglass" : "cursor");
    }
    void SetLabels(const QString& level, const QString& name, const QString& points,
                   const QString& balls) override {
        Level = level;
        Name = name;
        Points = points;
        Balls = balls;
        Events.push_back("labels " + (level + " | " + name + " | " + points + " | " + balls).toStdString());
    }
    void SetScoreInfo(const QString& text) override {
        ScoreInfo = text;
        Events.push_back("score info " + text.toStdString());
    }
    void SaveProgress() override {
        Events.push_back("save");
        if (OnSave)
            OnSave();
    }

private:
    void Box(const TBoxCall& box, const std::string& kind) {
        Boxes.push_back(box);
        Events.push_back(kind + box.Title.toStdString() + " | " + box.Text.toStdString());
        if (OnBox)
            OnBox(box);
    }
    std::string BallsShown() const { return " @" + std::to_string((shown_ ? *shown_ : board_).BallCount()); }
    const TBoard& board_;
    const TBoard* shown_ = nullptr;
};

// A player, a board on its puzzle and the flow, as the main window wires them. New levels come
// from seeds 1, 2, ...
struct TFlowFixture {
    TGameState State;
    TBoard Board;
    TRecordingPresenter View{Board};
    std::uint32_t NextSeed = 1;
    TGameFlow Flow{Board, State, View, View, [this] { return NextSeed++; }};

    explicit TFlowFixture(int level = 0, int points = 0, const QString& name = QStringLiteral("Unbekannt")) {
        auto player = std::make_unique<TPlayer>(name);
        player->Level = level;
        player->Points = points;
        State.CurrentPlayer = State.PlayerList.Add(std::move(player));
        Board.SetPuzzle(State.CurrentPlayer->Puzzle);
        View.Stop = [this] { Flow.StopHint(); };
    }
    TPlayer& Player() { return *State.CurrentPlayer; }
    TPuzzle& Puzzle() { return State.CurrentPlayer->Puzzle; }

    // Gives the player the pictured level at `level`, then starts play.
    void UseLevel(std::string_view picture, int level) {
        StorePicture(Player().Puzzle, picture);
        Player().Level = level;
        Flow.StartPlay();
    }

    void PlayStoredMoves(std::size_t count) {
        const TMoveArray moves = Player().Puzzle.Moves;
        for (std::size_t i = 0; i < count; ++i)
            Flow.BoardMove(moves[i]);
    }

    // "Tipp", and the event loop until the hint is over (its search answers there).
    void Hint() {
        Flow.ShowSolution();
        WaitWhileBusy();
    }
    void WaitWhileBusy() { RunUntil([this] { return !Flow.Busy; }, "the hint's end"); }
};

}  // namespace pegu::test
