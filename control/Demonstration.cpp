// SPDX-License-Identifier: GPL-3.0-or-later
// A hint's demonstration on the screen, stepped by a timer.
#include "Demonstration.h"

#include "BoardView.h"
#include "Curtain.h"

namespace pegu {

TDemonstration::TDemonstration(TBoardView& view, TCurtain& curtain, const TBoard& playerBoard, QObject* parent)
    : QObject(parent), view_(view), curtain_(curtain), playerBoard_(playerBoard) {
    timer_.setSingleShot(true);
    // Never early: each move stands at least its time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TDemonstration::Advance);
}

void TDemonstration::Begin(const TBoard& shown) {
    running_ = true;
    clock_.start();
    view_.SetBoard(&shown);
}

void TDemonstration::Animate(const TMove& move, std::function<void()> shown) {
    move_ = move;
    shown_ = std::move(shown);
    step_ = TStep::WaitingForCurtain;
    // A new position behind the curtain comes first (the start of the level, shown for a hint
    // above 15 balls): the move waits until the curtain has gone up again.
    if (curtain_.Busy())
        settled_ = connect(&curtain_, &TCurtain::Settled, this, [this] {
            disconnect(settled_);
            Advance();
        });
    else
        Advance();
}

void TDemonstration::Advance() {
    if (holds_ > 0) {
        due_ = true;
        return;
    }
    switch (step_) {
    case TStep::Idle:
        return;
    case TStep::WaitingForCurtain:
        view_.RingSquare(move_.From);
        step_ = TStep::OnBall;
        return Wait(BallMs);
    case TStep::OnBall:
        view_.RingSquare(move_.To);
        step_ = TStep::OnTarget;
        return Wait(TargetMs);
    case TStep::OnTarget: {
        // The target keeps its ring until the move is made and drawn.
        view_.ReleaseRing();
        step_ = TStep::Idle;
        const std::function<void()> shown = std::move(shown_);
        shown();
        return;
    }
    }
}

void TDemonstration::Wait(int milliseconds) {
    timer_.start(static_cast<int>(qint64(milliseconds) * std::max(0, waitPercent_) / 100));
}

void TDemonstration::End(bool stopped, bool windowClosed) {
    timer_.stop();
    disconnect(settled_);
    step_ = TStep::Idle;
    shown_ = nullptr;
    due_ = false;
    running_ = false;
    view_.ReleaseRing();
    view_.SetBoard(&playerBoard_);
    // Stopped: the player's position comes back at once, without the curtain.
    if (stopped && !windowClosed)
        view_.Redraw();
}

void TDemonstration::Hold() { ++holds_; }

void TDemonstration::Release() {
    if (holds_ > 0 && --holds_ == 0 && due_) {
        due_ = false;
        Advance();
    }
}

}  // namespace pegu
