// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play: levels, moves, scoring, hints and players, without any window.
#include "GameFlow.h"

#include "GameState.h"
#include "HintPolicy.h"
#include "Players.h"
#include "Scores.h"
#include "Solver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace pegu {

namespace {

// Keeps the hourglass up exactly as long as the search runs, also when it throws.
class TBusyCursorGuard {
public:
    explicit TBusyCursorGuard(IGamePresenter& view) : view_(view) { view_.SetBusyCursor(true); }
    ~TBusyCursorGuard() { view_.SetBusyCursor(false); }
    TBusyCursorGuard(const TBusyCursorGuard&) = delete;
    TBusyCursorGuard& operator=(const TBusyCursorGuard&) = delete;

private:
    IGamePresenter& view_;
};

// Searches a copy of the position on a worker thread; the window keeps painting meanwhile, and
// a stop asked for there cancels the search. A failure of the search (out of memory) counts as a
// spent budget.
TBigSearchResult SearchOffThread(
    const std::function<TBigSearchResult(const TBoard&, const TBigSearchBudget&)>& search, const TBoard& board,
    TBigSearchBudget budget, const std::function<bool()>& stopRequested) {
    const TBoard position = board;
    std::atomic<bool> cancel{false};
    budget.Cancel = &cancel;
    TBigSearchResult result;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            result = search(position, budget);
        } catch (...) {
            // result stays Unknown
        }
        done = true;
    });
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                loop.quit();
            else if (stopRequested())
                cancel = true;
        });
        poll.start(10);
        if (!done)
            loop.exec();
    }
    worker.join();
    return result;
}

QString SearchTookTooLongText() {
    return TGameFlow::tr(" Das Lösen des Rätsels mit mehr als %1 Steinen hat zu viel Zeit gebraucht.")
        .arg(MaxExactSearchBalls);
}

}  // namespace

TGameFlow::TGameFlow(TBoard& board, TGameState& state, IGamePresenter& view, IProgressStore& store,
                     TSeedSource seeds)
    : Board(board), State(state), View(view), Store(store), Seeds(std::move(seeds)) {}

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
        View.ShowInfoBox(tr("Tolle Leistung!.."), tr(" Das Rätsel ist gelöst! Aber es kommen noch mehr!"), dbOk);
        View.FreeInfoBox();
        LoadLevelStart();
        if (View.HasSoundDevice())
            View.LevelSound();
        SetScoreValues();
        UpdateLabels();
        View.RefreshBoard();
    } else if (Board.IsStuck()) {
        View.ShowInfoBox(tr("Spiel..."), tr(" Oops! Es geht nicht weiter! Noch ein Versuch!"), dbOk);
        View.FreeInfoBox();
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
    const int answer = View.ShowInfoBox(
        tr("Neustart..."), tr(" Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1."),
        dbYes | dbNo);
    if (answer == IDNO) {
        View.FreeInfoBox();
        Click();
        return;
    }
    // After a restart the box is kept for the next use.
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

    // The hint plays on a copy: the player's board is never changed, so a stop or a close at
    // any moment leaves it as it was, and the labels keep showing it.
    TBoard shown = Board;
    View.BeginDemonstration(shown);
    // Ends a hint that shows nothing more (a box said why, or the player stopped it).
    const auto endWithoutMoves = [this] {
        View.EndDemonstration(true);
        Busy = false;
    };
    const auto refused = [&](const QString& text) {
        View.ShowInfoBox(tr("Tipp!.."), text, dbOk);
        View.FreeInfoBox();
        Click();
        endWithoutMoves();
    };

    const TPuzzle& puzzle = Current().Puzzle;
    const bool atStart = Board.BallCount() == puzzle.BallCount();
    const bool big = HintSearchFor(Board.BallCount()) == THintSearch::Big;
    // A big position is searched on a worker thread: the player's own, or a start whose stored
    // solution was lost to damage.
    std::optional<TMoveArray> known = Solutions.Find(Board);
    if (big && !known && (!atStart || puzzle.Moves.empty())) {
        TBigSearchResult found;
        {
            TBusyCursorGuard hourglass(View);
            found = SearchOffThread(HintSearch, Board, HintSearchBudget, [this] { return View.DemonstrationStopped(); });
        }
        if (View.DemonstrationStopped())
            return endWithoutMoves();
        if (found.Outcome == TBigOutcome::Unsolvable)
            return refused(tr(" Sorry! Die Position geht so nicht!"));
        if (found.Outcome == TBigOutcome::Solved) {
            // Kept like a solution of the exact search: a second hint shows it again.
            Solutions.Keep(Board, found.Moves);
            known = found.Moves;
        } else if (atStart || puzzle.Moves.empty()) {
            // Nothing stored to fall back on.
            return refused(SearchTookTooLongText());
        }
    }
    if (!atStart && big && !known) {
        View.ShowInfoBox(tr("Tipp!.."),
                         SearchTookTooLongText() + tr("\r\n\r\n Die Lösung wird angezeigt. Starte das Spiel neu!"),
                         dbOk);
        View.FreeInfoBox();
        Click();
        // The stored solution, from the start of the level.
        shown.LoadPuzzle();
        View.RefreshBoard();
    }

    TMoveArray moves;
    if (shown.BallCount() == puzzle.BallCount() && !puzzle.Moves.empty()) {
        moves = puzzle.Moves;
    } else if (known) {
        moves = *known;
    } else {
        TSolveResult found;
        {
            TBusyCursorGuard hourglass(View);
            found = SolveFast(Board);
        }
        if (!found.Solved)
            return refused(tr(" Sorry! Die Position geht so nicht!"));
        // Kept with the player's position, so a second hint without a move needs no search.
        Solutions.Keep(Board, found.Moves);
        moves = found.Moves;
    }

    bool stopped = View.DemonstrationStopped();
    for (const TMove& move : moves) {
        if (stopped)
            break;
        View.AnimateMove(move);
        if ((stopped = View.DemonstrationStopped()))
            break;
        shown.MakeMove(move);
        View.DrawMove(move);
        if (View.HasSoundDevice())
            View.MoveSound();
    }
    View.EndDemonstration(stopped);
    if (!stopped)
        View.RefreshBoard();
    Busy = false;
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
