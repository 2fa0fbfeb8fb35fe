// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests answer a window once it is there, never after a guessed delay.
// Header only; needs Qt Widgets and GoogleTest.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pegu::test {

// Long enough for a machine with every core busy; a window that never comes fails well before
// the test's own time-out.
inline constexpr int WindowDeadlineMs = 20000;

// The modal window on top if it is a T and shown, else null.
template <class T>
T* ShownModal() {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return w && w->isVisible() ? w : nullptr;
}

// A shown top-level window of type T (the first found), else null.
template <class T>
T* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Closes whatever modal window is on top, so that the call waiting on it returns.
inline void CloseModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        return;
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(-1);
    else
        w->close();
}

// While it lives, looks for a window every few milliseconds, from inside whatever event loop
// runs (a modal window's own included), and acts on it when it is there: once, or on every
// window that comes (Every). When none has come by the deadline, the test fails with the
// window's description, and from then on every modal window is closed as it appears, so that
// the code under test returns instead of waiting for ever.
class TWhenShown {
public:
    enum TMode { Once, Every };

    // tryAct looks for the window and acts on it; true when it did.
    TWhenShown(std::string what, std::function<bool()> tryAct, TMode mode = Once,
               int deadlineMs = WindowDeadlineMs)
        : state_(std::make_shared<TState>()) {
        state_->What = std::move(what);
        state_->TryAct = std::move(tryAct);
        state_->Mode = mode;
        state_->DeadlineMs = deadlineMs;
        state_->Clock.start();
        state_->Timer.setInterval(5);
        QObject::connect(&state_->Timer, &QTimer::timeout, [s = state_.get()] { s->Poll(); });
        state_->Timer.start();
    }
    TWhenShown(TWhenShown&&) = default;
    TWhenShown& operator=(TWhenShown&&) = default;
    ~TWhenShown() {
        if (state_)
            state_->Timer.stop();
    }

    // How many windows it has acted on.
    int Count() const { return state_->Count; }
    bool Acted() const { return state_->Count > 0; }

    // Processes events until it has acted (or failed at the deadline); for windows that are
    // not modal, where nothing else runs the event loop.
    bool Wait() const {
        while (!state_->Count && !state_->Failed)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return state_->Count > 0;
    }

private:
    struct TState {
        std::string What;
        std::function<bool()> TryAct;
        TMode Mode = Once;
        int DeadlineMs = WindowDeadlineMs;
        QElapsedTimer Clock;
        QTimer Timer;
        int Count = 0;
        bool Failed = false;
        bool Busy = false;

        void Poll() {
            if (Busy)
                return;  // an action that opens an event loop of its own sees this timer too
            if (Failed) {
                CloseModal();
                return;
            }
            Busy = true;
            const bool acted = TryAct();
            Busy = false;
            if (acted) {
                ++Count;
                if (Mode == Once)
                    Timer.stop();
                return;
            }
            if (!Count && Clock.elapsed() > DeadlineMs) {
                Failed = true;
                ADD_FAILURE() << What << " did not appear within " << DeadlineMs << " ms";
            }
        }
    };
    std::shared_ptr<TState> state_;
};

// Acts on the next modal window of type T once it is shown (Every: on each one).
template <class T>
[[nodiscard]] TWhenShown WhenModal(std::string what, std::function<void(T*)> act,
                                   TWhenShown::TMode mode = TWhenShown::Once) {
    return TWhenShown(std::move(what), [act = std::move(act)] {
        T* w = ShownModal<T>();
        if (w)
            act(w);
        return w != nullptr;
    }, mode);
}

// Acts on a shown top-level window of type T, modal or not.
template <class T>
[[nodiscard]] TWhenShown WhenWindow(std::string what, std::function<void(T*)> act) {
    return TWhenShown(std::move(what), [act = std::move(act)] {
        T* w = ShownWindow<T>();
        if (w)
            act(w);
        return w != nullptr;
    });
}

// Acts once when a condition holds, checked from inside whatever event loop runs.
[[nodiscard]] inline TWhenShown WhenTrue(std::string what, std::function<bool()> ready,
                                         std::function<void()> act) {
    return TWhenShown(std::move(what), [ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return false;
        act();
        return true;
    });
}

}  // namespace pegu::test
