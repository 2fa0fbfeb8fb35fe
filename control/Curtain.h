// SPDX-License-Identifier: GPL-3.0-or-later
// The curtain: a wooden cover that carries the title picture and comes down over the board and
// goes up again on a timer. What is asked of it while it moves waits its turn.
#pragma once

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace pegu {

class TCurtain : public QWidget {
    Q_OBJECT

public:
    // Its height when up: a bar above the board.
    static constexpr int UpHeight = 10;
    static constexpr int Step = 2;

    explicit TCurtain(QWidget* parent);

    // How far it comes down, asked at each closing (the window's outer height changes when a
    // window manager frames it).
    void SetClosedHeight(std::function<int()> height) { closedHeight_ = std::move(height); }
    // The pause after its 4th step and every 3rd one after that, letting the screen catch up;
    // 1 ms as designed, shorter in tests.
    void SetStepPause(int milliseconds) { stepPause_ = milliseconds; }

    // Comes down over the board, or goes up, once what was asked before is done; `then` runs
    // when it is there. Nothing moves on a window that is not shown: it is there at once.
    void Close(std::function<void()> then = {});
    void Open(std::function<void()> then = {});
    // Forgets what was asked and stands still (the window is closing).
    void Cancel();

    // Down, and nothing more asked of it.
    bool Closed() const { return closed_ && !Busy(); }
    // Moving, asked to, or standing for what was asked to happen behind it (a box over the
    // board).
    bool Busy() const { return !queue_.empty() || running_; }
    // Down once everything asked is done.
    bool ClosedInTheEnd() const { return queue_.empty() ? closed_ : queue_.back().Close; }

signals:
    // Everything asked is done.
    void Settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TRequest {
        bool Close;
        std::function<void()> Then;
    };
    void Ask(bool close, std::function<void()> then);
    // Carries out the requests from the first on, until one has to move.
    void Next();
    void Tick();
    int Target(bool close) const;

    std::deque<TRequest> queue_;
    QTimer timer_;
    std::function<int()> closedHeight_;
    int stepPause_ = 1;
    int steps_ = 0;
    bool closed_ = false;
    bool running_ = false;  // Next is at work further up the stack
};

}  // namespace pegu
