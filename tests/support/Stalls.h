// SPDX-License-Identifier: GPL-3.0-or-later
// Waits that stand for a slow or hanging server, all let go at once when the test (or benchmark)
// is done with them, so that no thread is left waiting. Header only; standard C++.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pegu::test {

class TStalls {
public:
    // Sleeps like a slow server, until the time is up or every stall is let go.
    void Stall(std::chrono::milliseconds time) {
        std::unique_lock guard(lock_);
        released_.wait_for(guard, time, [this] { return release_; });
    }
    void EndAll() {
        {
            std::lock_guard guard(lock_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable released_;
    bool release_ = false;
};

}  // namespace pegu::test
