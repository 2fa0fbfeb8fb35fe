// SPDX-License-Identifier: GPL-3.0-or-later
// The curtain over the board.
#include "Curtain.h"

#include <QPainter>

#include <cstdlib>

namespace pegu {

TCurtain::TCurtain(QWidget* parent) : QWidget(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TCurtain::Tick);
}

void TCurtain::Close(std::function<void()> then) { Ask(true, std::move(then)); }
void TCurtain::Open(std::function<void()> then) { Ask(false, std::move(then)); }

void TCurtain::Ask(bool close, std::function<void()> then) {
    queue_.push_back({close, std::move(then)});
    if (!running_ && !timer_.isActive())
        Next();
}

void TCurtain::Cancel() {
    timer_.stop();
    queue_.clear();
}

int TCurtain::Target(bool close) const {
    return close ? (closedHeight_ ? closedHeight_() : UpHeight) : UpHeight;
}

void TCurtain::Next() {
    running_ = true;
    while (!queue_.empty()) {
        const bool close = queue_.front().Close;
        const bool there = close ? height() >= Target(true) : height() <= Target(false);
        if (!there && isVisible()) {
            steps_ = 0;
            timer_.start(0);  // the first steps at once
            running_ = false;
            return;
        }
        // Nobody would see it move: it is where its steps would have taken it.
        if (!there) {
            const int steps = (std::abs(height() - Target(close)) + Step - 1) / Step;
            resize(width(), height() + (close ? steps : -steps) * Step);
        }
        closed_ = close;
        // Taken off first: what runs next may ask for more, or open a box of its own.
        std::function<void()> then = std::move(queue_.front().Then);
        queue_.pop_front();
        if (then)
            then();
    }
    running_ = false;
    emit Settled();
}

void TCurtain::Tick() {
    const bool close = queue_.front().Close;
    const int target = Target(close);
    const auto more = [&] { return close ? height() < target : height() > target; };
    // Four steps before the first pause, three between the others.
    const int batch = steps_ == 0 ? 4 : 3;
    for (int i = 0; i < batch && more(); ++i) {
        resize(width(), height() + (close ? Step : -Step));
        ++steps_;
    }
    if (more()) {
        timer_.start(stepPause_);
        return;
    }
    timer_.stop();
    Next();
}

void TCurtain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, 352);
    g.setColorAt(0, QColor(74, 48, 22));
    g.setColorAt(0.5, QColor(46, 70, 30));
    g.setColorAt(1, QColor(30, 46, 18));
    p.fillRect(rect(), g);
    p.setPen(QColor(200, 160, 90));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace pegu
