// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the event loop until something has happened, never for a guessed time: what a test waits
// for (a hint's end, a search's answer, the curtain at rest) comes through it. Header only; needs
// Qt Core and GoogleTest.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pegu::test {

// Long enough for a machine with every core busy; what never comes fails well before the
// test's own time-out.
inline constexpr int EventDeadlineMs = 30000;

// True once `done` holds; false at the deadline, with a failure naming `what`.
inline bool RunUntil(const std::function<bool()>& done, const std::string& what, int deadlineMs = EventDeadlineMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > deadlineMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    if (done())
        return true;
    ADD_FAILURE() << what << " did not happen within " << deadlineMs << " ms";
    return false;
}

}  // namespace pegu::test
