// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play: levels, moves, scoring, hints and players, without any window.
#pragma once

#include "BigSolver.h"
#include "Board.h"
#include "SolutionCache.h"
#include "DialogButtons.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace pegu {

class TPlayer;
struct TGameState;

// What the game flow needs of the screen. The main window implements it; tests record it.
class IGamePresenter {
public:
    virtual ~IGamePresenter() = default;

    virtual int ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons) = 0;
    virtual void FreeInfoBox() = 0;

    virtual bool HasSoundDevice() = 0;
    virtual void ClickSound() = 0;
    virtual void MoveSound() = 0;
    virtual void LevelSound() = 0;

    virtual void DrawMove(const TMove& move) = 0;
    // Shows a move before it is made; its waits end early once the hint is stopped.
    virtual void AnimateMove(const TMove& move) = 0;
    virtual void Deselect() = 0;
    virtual void RefreshBoard() = 0;

    // A hint plays on a board of its own: from BeginDemonstration on, the view shows `shown`
    // (which the flow changes) instead of the player's board. EndDemonstration shows the
    // player's board again (at once after a stop, else the flow refreshes it as after any
    // change of position) and forgets the stop, so that it never reaches the next hint.
    virtual void BeginDemonstration(const TBoard& shown) = 0;
    virtual void EndDemonstration(bool stopped) = 0;
    // True once the player has asked to stop the hint under way, or the window has closed.
    virtual bool DemonstrationStopped() = 0;

    // The player dialog; true when it ended with OK.
    virtual bool ShowPlayersDialog() = 0;
    virtual void ShowScoresDialog() = 0;

    virtual void SetBusyCursor(bool busy) = 0;
    virtual void SetLabels(const QString& level, const QString& name, const QString& points,
                           const QString& balls) = 0;
    virtual void SetScoreInfo(const QString& text) = 0;
};

// Where the flow keeps the players' progress; the screen has no part in it.
class IProgressStore {
public:
    virtual ~IProgressStore() = default;

    // Writes the player file so that a finished level survives a crash.
    virtual void SaveProgress() = 0;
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

    TBoard& Board;
    bool Busy = false;
    int WinPoints = 0;
    int ResetPenalty = 0;
    int TipPenalty = 0;
    int SkipPenalty = 0;
    // A hint that takes the big search (HintSearchFor) searches this long, on up to two cores,
    // before it falls back on the stored solution from the start.
    TBigSearchBudget HintSearchBudget{.Time = std::chrono::milliseconds(2000), .Threads = DefaultBigThreads()};
    // The search behind big hints; tests put a controlled one in its place.
    std::function<TBigSearchResult(const TBoard&, const TBigSearchBudget&)> HintSearch = &SolveBig;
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
    void ShowSolution();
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
};

}  // namespace pegu
