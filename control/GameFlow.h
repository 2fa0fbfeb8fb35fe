// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play: levels, moves, scoring, hints and players, without any window.
#pragma once

#include "Board.h"
#include "HintSearcher.h"
#include "ProgressStore.h"
#include "SolutionCache.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pegu {

class THint;
class TPlayer;
struct TGameState;

// What the game flow needs of the screen, in the words of the game. The main window implements
// it; tests record it.
class IGamePresenter {
public:
    virtual ~IGamePresenter() = default;

    // A notice the player reads and closes; the flow goes on once it is closed.
    virtual void Tell(const QString& title, const QString& text) = 0;
    // A question to answer with Yes or No; false only when the player said No.
    virtual bool Confirm(const QString& title, const QString& text) = 0;

    virtual bool HasSoundDevice() = 0;
    virtual void ClickSound() = 0;
    virtual void MoveSound() = 0;
    virtual void LevelSound() = 0;

    virtual void DrawMove(const TMove& move) = 0;
    virtual void Deselect() = 0;
    // The board's new position, shown behind the curtain: it comes down, the board is drawn
    // anew, it goes up. The flow goes on at once; the screen takes its time.
    virtual void RefreshBoard() = 0;

    // A hint plays on a board of its own: from BeginDemonstration on, the view shows `shown`
    // (which the flow changes) instead of the player's board.
    virtual void BeginDemonstration(const TBoard& shown) = 0;
    // Shows a move before it is made, once the screen is ready for it (the curtain at rest):
    // its ball, then its target; calls `shown` when its time is over. Never called back after
    // the demonstration has ended.
    virtual void AnimateMove(const TMove& move, std::function<void()> shown) = 0;
    // Shows the player's board again: at once after a stop, else the flow refreshes it as after
    // any change of position.
    virtual void EndDemonstration(bool stopped) = 0;

    // The player dialog; true when it ended with OK.
    virtual bool ShowPlayersDialog() = 0;
    virtual void ShowScoresDialog() = 0;

    virtual void SetBusyCursor(bool busy) = 0;
    virtual void SetLabels(const QString& level, const QString& name, const QString& points,
                           const QString& balls) = 0;
    virtual void SetScoreInfo(const QString& text) = 0;
};

// Gives the seed of each new level; the clock unless a caller needs the same levels every time.
using TSeedSource = std::function<std::uint32_t()>;

struct TScoreValues {
    int WinPoints, ResetPenalty, TipPenalty, SkipPenalty;
};

class TGameFlow {
    // Its texts are looked up in the user's language, in the context "pegu::TGameFlow".
    Q_DECLARE_TR_FUNCTIONS(pegu::TGameFlow)

public:
    TGameFlow(TBoard& board, TGameState& state, IGamePresenter& view, IProgressStore& store,
              TSeedSource seeds = &TBoard::ClockSeed);
    ~TGameFlow();

    TBoard& Board;
    // A hint is under way: the commands that change the game and the player's moves are ignored.
    bool Busy = false;
    int WinPoints = 0;
    int ResetPenalty = 0;
    int TipPenalty = 0;
    int SkipPenalty = 0;
    // The search behind hints after a move, off the window's thread; its budget and its search
    // for big positions are set there.
    THintSearcher Searcher;
    // The solutions hints have found, by the position they start from.
    TSolutionCache Solutions;

    static int BallsForLevel(int level);
    static TScoreValues ScoreValuesForLevel(int level);
    static QString ScoreInfoText(const TScoreValues& values);

    // Starts play for the current player once the board is attached to its puzzle.
    void StartPlay();
    void NewLevel();
    void SetScoreValues();
    void UpdateLabels();
    void BoardMove(const TMove& move);

    void ResetLevel();
    void Restart();
    void Skip();
    // Starts a hint; it plays on while the flow answers other calls, until it ends or StopHint.
    void ShowSolution();
    // The player asks the hint under way to stop: the player's board comes back at once, the
    // hint stays paid for. Nothing when no hint is under way.
    void StopHint();
    void ChangePlayer();
    void ShowScoresForm();
    // Takes back the player's last move, for the price of a reset; nothing at the start of a
    // level, after a win, or while a hint plays.
    void TakeBack();

private:
    TPlayer& Current() const;
    void Click();
    void GenerateNextLevel();  // NewLevel without its sound
    void LoadLevelStart();     // the board back at the start of the level
    void FinishLevelChange();

    TGameState& State;
    IGamePresenter& View;
    IProgressStore& Store;
    TSeedSource Seeds;
    // The player's own moves since the start of the level, the last one last.
    std::vector<TMove> Taken;
    // The last hint and the one before; each stays until two more have begun, also once over.
    std::unique_ptr<THint> Hint;
    std::unique_ptr<THint> PreviousHint;
};

}  // namespace pegu
