// SPDX-License-Identifier: GPL-3.0-or-later
// A second start's question to the running copy, asked from a thread of its own as another
// process would ask, while the test's thread answers. Header only; needs pegu_control, Qt Test.
#pragma once

#include "StartUp.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace pegu::test {

inline bool AskFromAnotherThread(const TInstanceGuard& guard) {
    std::atomic<int> result{-1};
    std::unique_ptr<QThread> asker(QThread::create([&] { result = guard.AskRunningToActivate(2000) ? 1 : 0; }));
    asker->start();
    (void)QTest::qWaitFor([&] { return result >= 0; }, 10000);
    asker->wait();
    return result == 1;
}

}  // namespace pegu::test
