// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point for code that needs an event loop but no widgets (the game flow, whose hint's
// search answers through it).
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
