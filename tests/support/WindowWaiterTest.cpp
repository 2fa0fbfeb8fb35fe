// SPDX-License-Identifier: GPL-3.0-or-later
// The window waiter itself: it acts on a window once it is there, and a window that never comes
// fails the test instead of leaving a later modal window waiting for ever.
#include "WindowWaiter.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace pegu;

TEST(WindowWaiter, ActsOnTheModalWindowOnceItIsShown) {
    QDialog dialog;
    int seen = 0;
    const auto answer = test::WhenModal<QDialog>("the dialog", [&](QDialog* d) {
        ++seen;
        EXPECT_TRUE(d->isVisible());
        d->done(7);
    });
    EXPECT_EQ(dialog.exec(), 7);
    EXPECT_EQ(seen, 1);
}

TEST(WindowWaiter, AWindowThatNeverComesFailsAndALateOneIsClosed) {
    auto late = [] {
        test::TWhenShown answer("a window that never comes", [] { return false; }, test::TWhenShown::Once, 50);
        EXPECT_FALSE(answer.Wait());
        // The code under test shows its window too late: it is closed instead of waiting.
        QDialog dialog;
        EXPECT_EQ(dialog.exec(), -1);
    };
    EXPECT_NONFATAL_FAILURE(late(), "a window that never comes did not appear within 50 ms");
}
