// SPDX-License-Identifier: GPL-3.0-or-later
// A hint's demonstration on the screen: the view shows the hint's own board, and each move stands
// its time on a timer, the ring on its ball 400 ms, then on its target 300 ms, once the curtain
// is at rest. Held while a box of the window stands over the board (the rules, the about window).
#pragma once

#include "Board.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <functional>

namespace pegu {

class TBoardView;
class TCurtain;

class TDemonstration : public QObject {
    Q_OBJECT

public:
    static constexpr int BallMs = 400;
    static constexpr int TargetMs = 300;

    TDemonstration(TBoardView& view, TCurtain& curtain, const TBoard& playerBoard, QObject* parent = nullptr);

    // How long each move stands, in percent of its time; tests shorten it.
    void SetWaitPercent(int percent) { waitPercent_ = percent; }

    void Begin(const TBoard& shown);
    // Shows the move's rings; `shown` runs once their time is over, never after End.
    void Animate(const TMove& move, std::function<void()> shown);
    // The player's board again: drawn at once after a stop, unless the window has closed.
    void End(bool stopped, bool windowClosed);

    bool Running() const { return running_; }
    // Milliseconds since it began.
    qint64 Age() const { return clock_.isValid() ? clock_.elapsed() : 0; }

    // A box stands over the board: the moves wait, and go on where they stood once released.
    void Hold();
    void Release();

private:
    enum class TStep { Idle, WaitingForCurtain, OnBall, OnTarget };
    // One step on: the next ring, or the move's time over.
    void Advance();
    void Wait(int milliseconds);

    TBoardView& view_;
    TCurtain& curtain_;
    const TBoard& playerBoard_;
    int waitPercent_ = 100;
    bool running_ = false;
    TStep step_ = TStep::Idle;
    TMove move_{};
    std::function<void()> shown_;
    QTimer timer_;
    QMetaObject::Connection settled_;
    QElapsedTimer clock_;
    int holds_ = 0;
    bool due_ = false;  // a step came due while held
};

}  // namespace pegu
