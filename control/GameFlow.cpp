// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play: levels, moves, scoring, hints and players, without any window.
#include "GameFlow.h"

#include "GameState.h"
#include "Hint.h"
#include "Players.h"
#include "Scores.h"

#include <algorithm>
#include <utility>

namespace pegu {

TGameFlow::TGameFlow(TBoard& board, TGameState& state, IGamePresenter& view, IProgressStore& store,
                     TSeedSource seeds)
    : Board(board), State(state), View(view), Store(store), Seeds(std::move(seeds)) {}

TGameFlow::~TGameFlow() = default;

int TGameFlow::BallsForLevel(int level) {
    if (level >= 1 && level <= 10)
        return std::max(9, level);
    if (level >= 11 && level <= 15)
        return std::max(12, level);
    if (level >= 16 && level <= 20)
        return std::max(17, level);
    if (level >= 21 && level <= 25)
        return std::max(22, level);
    return std::min(35, level);
}

TScoreValues TGameFlow::ScoreValuesForLevel(int level) {
    if (level >= 1 && level <= 10)
        return {180, 18, 21, 45};
    if (level >= 11 && level <= 15)
        return {210, 21, 25, 52};
    if (level >= 16 && level <= 20)
        return {240, 24, 28, 60};
    if (level >= 21 && level <= 25)
        return {270, 27, 31, 67};
    return {330, 33, 40, 82};
}

QString TGameFlow::ScoreInfoText(const TScoreValues& v) {
    return tr("Punktbewertung:\r\ngewonnen +%1 P.\r\nzurückges.   -%2 P.\r\nTipps            -%3 P.\r\n"
              "ausgelassen -%4 P.")
        .arg(v.WinPoints)
        .arg(v.ResetPenalty)
        .arg(v.TipPenalty)
        .arg(v.SkipPenalty);
}

TPlayer& TGameFlow::Current() const { return *State.CurrentPlayer; }

void TGameFlow::Click() {
    if (View.HasSoundDevice())
        View.ClickSound();
}

void TGameFlow::StartPlay() {
    if (Current().Puzzle.BallCount() == 0)
        NewLevel();
    else
        LoadLevelStart();
    Busy = false;
    SetScoreValues();
    UpdateLabels();
    View.RefreshBoard();
}

void TGameFlow::GenerateNextLevel() {
    // A player whose stored level was damaged gets a new one of the same number.
    if (!Current().LevelDamaged || Current().Level <= 0)
        ++Current().Level;
    Current().LevelDamaged = false;
    Board.Generate(BallsForLevel(Current().Level), Seeds());
    Taken.clear();
}

void TGameFlow::LoadLevelStart() {
    Board.LoadPuzzle();
    Taken.clear();
}

void TGameFlow::NewLevel() {
    GenerateNextLevel();
    if (View.HasSoundDevice())
        View.LevelSound();
}

void TGameFlow::SetScoreValues() {
    const TScoreValues v = ScoreValuesForLevel(Current().Level);
    WinPoints = v.WinPoints;
    ResetPenalty = v.ResetPenalty;
    TipPenalty = v.TipPenalty;
    SkipPenalty = v.SkipPenalty;
    View.SetScoreInfo(ScoreInfoText(v));
}

void TGameFlow::UpdateLabels() {
    const TPlayer& p = Current();
    View.SetLabels(tr("Level: %1").arg(p.Level), p.Name, tr("Punkte: %1").arg(p.Points),
                   tr("Steine: %1/%2").arg(Board.BallCount()).arg(p.Puzzle.BallCount()));
}

void TGameFlow::FinishLevelChange() {
    SetScoreValues();
    UpdateLabels();
    View.RefreshBoard();
    Store.SaveProgress();
}

void TGameFlow::BoardMove(const TMove& move) {
    if (Busy)
        return;
    // The move and the labels are on the screen before the move's sound starts (it holds the
    // caller for its length) and before any box.
    Board.MakeMove(move);
    Taken.push_back(move);
    View.DrawMove(move);
    UpdateLabels();
    if (View.HasSoundDevice())
        View.MoveSound();

    if (Board.BallCount() == 1) {
        // The win is credited and saved before anyone is asked anything: the box may stand
        // for ever, and a crash meanwhile must not lose it. The board keeps showing the
        // last ball until the box is confirmed.
        TPlayer& p = Current();
        p.Points += WinPoints;
        // The table records the level reached, which is the next one.
        ++p.Level;
        State.HighScores.AddEntry(p);
        --p.Level;
        Board.SaveState();
        GenerateNextLevel();
        Board.RestoreState();
        Store.SaveProgress();
        View.Tell(tr("Tolle Leistung!.."), tr(" Das Rätsel ist gelöst! Aber es kommen noch mehr!"));
        LoadLevelStart();
        if (View.HasSoundDevice())
            View.LevelSound();
        SetScoreValues();
        UpdateLabels();
        View.RefreshBoard();
    } else if (Board.IsStuck()) {
        View.Tell(tr("Spiel..."), tr(" Oops! Es geht nicht weiter! Noch ein Versuch!"));
        ResetLevel();
    }
}

void TGameFlow::TakeBack() {
    if (Busy)
        return;
    // Only moves of the player's own since the level began or was last reset; the board must
    // still be where they led, or there is nothing to take back.
    if (Taken.empty() || Board.BallCount() + static_cast<int>(Taken.size()) != Current().Puzzle.BallCount())
        return;
    const TMove move = Taken.back();
    Taken.pop_back();
    // Never cheaper than starting the level over.
    Current().Points -= ResetPenalty;
    View.Deselect();
    Board.UndoMove(move);
    View.DrawMove(move);
    UpdateLabels();
    if (View.HasSoundDevice())
        View.MoveSound();
}

void TGameFlow::ResetLevel() {
    if (Busy)
        return;
    Click();
    if (Board.BallCount() == Current().Puzzle.BallCount())
        return;
    Current().Points -= ResetPenalty;
    LoadLevelStart();
    UpdateLabels();
    View.RefreshBoard();
}

void TGameFlow::Restart() {
    if (Busy)
        return;
    Click();
    // Only a No keeps the game as it is.
    if (!View.Confirm(tr("Neustart..."),
                      tr(" Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1."))) {
        Click();
        return;
    }
    Current().Level = 0;
    Current().Points = 0;
    NewLevel();
    FinishLevelChange();
}

void TGameFlow::Skip() {
    if (Busy)
        return;
    Current().Points -= SkipPenalty;
    NewLevel();
    FinishLevelChange();
}

void TGameFlow::ShowSolution() {
    if (Busy)
        return;
    Click();
    Busy = true;
    Current().Points -= TipPenalty;
    UpdateLabels();
    View.Deselect();
    // The hint before stays one hint longer: a box of its own may still be on its way out.
    PreviousHint = std::move(Hint);
    Hint = std::make_unique<THint>(THint::TContext{View, Board, Current().Puzzle, Solutions, Searcher,
                                                   [this] { Click(); }, [this] { Busy = false; }});
    Hint->Start();
}

void TGameFlow::StopHint() {
    if (Hint)
        Hint->Stop();
}

void TGameFlow::ChangePlayer() {
    if (Busy)
        return;
    Click();
    TPlayer* before = State.CurrentPlayer;
    if (View.ShowPlayersDialog() && State.CurrentPlayer && State.CurrentPlayer != before) {
        Board.SetPuzzle(State.CurrentPlayer->Puzzle);
        if (State.CurrentPlayer->Puzzle.BallCount() == 0) {
            NewLevel();
        } else {
            Click();
            LoadLevelStart();
        }
        FinishLevelChange();
    } else {
        Click();
    }
}

void TGameFlow::ShowScoresForm() {
    Click();
    View.ShowScoresDialog();
    Click();
}

}  // namespace pegu
