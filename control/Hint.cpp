// SPDX-License-Identifier: GPL-3.0-or-later
// A hint under way, as a state machine.
#include "Hint.h"

#include "GameFlow.h"
#include "HintPolicy.h"
#include "HintSearcher.h"
#include "SolutionCache.h"

namespace pegu {

namespace {

QString SearchTookTooLongText() {
    return THint::tr(" Das Lösen des Rätsels mit mehr als %1 Steinen hat zu viel Zeit gebraucht.")
        .arg(MaxExactSearchBalls);
}

}  // namespace

THint::THint(TContext context) : context_(std::move(context)), shown_(context_.Board) {}

THint::~THint() { QObject::disconnect(answered_); }

void THint::Start() {
    // The hint plays on a copy: a stop or a close at any moment leaves the player's board as it
    // was, and the labels keep showing it.
    context_.View.BeginDemonstration(shown_);
    const TPuzzle& puzzle = context_.Puzzle;
    atStart_ = context_.Board.BallCount() == puzzle.BallCount();
    if (atStart_ && !puzzle.Moves.empty())
        return Play(puzzle.Moves);
    if (const std::optional<TMoveArray> known = context_.Solutions.Find(context_.Board))
        return Play(*known);
    // Searched off the window's thread; the window keeps painting and answering meanwhile.
    state_ = TState::Searching;
    context_.View.SetBusyCursor(true);
    answered_ = QObject::connect(&context_.Searcher, &THintSearcher::Answered,
                                 [this](const TSearchAnswer& answer) { Answered(answer); });
    context_.Searcher.Start(context_.Board);
}

void THint::Answered(const TSearchAnswer& answer) {
    if (state_ != TState::Searching)
        return;
    context_.View.SetBusyCursor(false);
    state_ = TState::Ready;
    switch (answer.Outcome) {
    case TSearchOutcome::Solved:
        // Kept with the player's position: a second hint without a move needs no search.
        context_.Solutions.Keep(context_.Board, answer.Moves);
        return Play(answer.Moves);
    case TSearchOutcome::Unsolvable:
        return Refuse(tr(" Sorry! Die Position geht so nicht!"));
    case TSearchOutcome::Unknown:
        break;
    }
    const TPuzzle& puzzle = context_.Puzzle;
    // Nothing stored to fall back on: at the start (its stored solution was lost to damage), or
    // away from a start whose stored solution was lost.
    if (atStart_ || puzzle.Moves.empty())
        return Refuse(SearchTookTooLongText());
    context_.View.Tell(tr("Tipp!.."),
                       SearchTookTooLongText() + tr("\r\n\r\n Die Lösung wird angezeigt. Starte das Spiel neu!"));
    if (state_ == TState::Over)
        return;  // stopped while the box stood
    context_.Click();
    // The stored solution, from the start of the level.
    shown_.LoadPuzzle();
    context_.View.RefreshBoard();
    Play(puzzle.Moves);
}

void THint::Refuse(const QString& text) {
    context_.View.Tell(tr("Tipp!.."), text);
    if (state_ == TState::Over)
        return;
    context_.Click();
    End(true);
}

void THint::Play(const TMoveArray& moves) {
    state_ = TState::Playing;
    moves_ = moves;
    ShowNext();
}

void THint::ShowNext() {
    if (next_ == moves_.Length())
        return End(false);
    context_.View.AnimateMove(moves_[next_], [this] { MoveShown(); });
}

void THint::MoveShown() {
    if (state_ != TState::Playing)
        return;
    const TMove& move = moves_[next_++];
    shown_.MakeMove(move);
    context_.View.DrawMove(move);
    if (context_.View.HasSoundDevice())
        context_.View.MoveSound();
    ShowNext();
}

void THint::Stop() {
    if (state_ == TState::Over)
        return;
    if (state_ == TState::Searching) {
        context_.Searcher.Cancel();
        context_.View.SetBusyCursor(false);
    }
    End(true);
}

void THint::End(bool stopped) {
    state_ = TState::Over;
    context_.View.EndDemonstration(stopped);
    if (!stopped)
        context_.View.RefreshBoard();
    // Last: the flow may start the next hint from here on.
    context_.Ended();
}

}  // namespace pegu
