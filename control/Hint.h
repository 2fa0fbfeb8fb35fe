// SPDX-License-Identifier: GPL-3.0-or-later
// A hint under way: which moves it shows, the search it waits for, and the moves shown one by one
// on a board of its own, so that the player's board is never changed. A state machine: the
// search's answer, each move's time on the screen and the player's stop are the events it
// answers; nothing waits inside it.
#pragma once

#include "Board.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstddef>
#include <functional>

namespace pegu {

class IGamePresenter;
class THintSearcher;
class TSolutionCache;
struct TSearchAnswer;

class THint {
    Q_DECLARE_TR_FUNCTIONS(pegu::THint)

public:
    struct TContext {
        IGamePresenter& View;
        const TBoard& Board;  // the player's position, the hint's start
        const TPuzzle& Puzzle;  // the level, with its stored solution
        TSolutionCache& Solutions;
        THintSearcher& Searcher;
        std::function<void()> Click;  // the click's cue, where sound is heard
        std::function<void()> Ended;  // the hint is over; called last
    };

    explicit THint(TContext context);
    ~THint();
    THint(const THint&) = delete;
    THint& operator=(const THint&) = delete;

    // Chooses the moves: the stored solution at the start of the level, a solution found before
    // for this position, or else a search; then shows them.
    void Start();
    // Ends at once, wherever the hint stands: the player's board comes back.
    void Stop();
    bool Over() const { return state_ == TState::Over; }
    bool Searching() const { return state_ == TState::Searching; }

private:
    enum class TState { Ready, Searching, Playing, Over };

    void Answered(const TSearchAnswer& answer);
    // A box says why nothing is shown, and the hint ends.
    void Refuse(const QString& text);
    void Play(const TMoveArray& moves);
    void ShowNext();
    void MoveShown();
    void End(bool stopped);

    TContext context_;
    TState state_ = TState::Ready;
    TBoard shown_;
    bool atStart_ = false;
    TMoveArray moves_;
    std::size_t next_ = 0;
    QMetaObject::Connection answered_;
};

}  // namespace pegu
