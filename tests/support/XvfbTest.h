// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for tests of the real program under a private X server, looked at with xdotool and
// by its pixels, with or without a window manager. Needs PEGU_EXECUTABLE; link pegu_test_xvfb.
#pragma once

#include "XSession.h"

#include <gtest/gtest.h>

namespace pegu::test {

class XvfbTest : public ::testing::Test, protected TXSession {
protected:
    // The test framework has a Run of its own.
    using TXSession::Run;

    void SetUp() override {
        if (const QString missing = Missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_EQ(Prepare(QStringLiteral(PEGU_EXECUTABLE)), QString());
    }

    void StartX(const QString& screen = QStringLiteral("1280x1024x24")) { ASSERT_EQ(StartServer(screen), QString()); }

    // Without openbox the test is skipped: callers check IsSkipped().
    void StartWindowManager() {
        if (const QString missing = WindowManagerMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_EQ(TXSession::StartWindowManager(), QString());
    }

    // Without pulseaudio the test is skipped: callers check IsSkipped().
    void StartSoundServer() {
        const QString error = StartPulseAudio();
        if (error == QStringLiteral("needs pulseaudio"))
            GTEST_SKIP() << error.toStdString();
        ASSERT_EQ(error, QString());
    }

    void StartProgram(QProcess& process, const QString& errorLog = QStringLiteral("pegu.err"),
                      const QString& executable = QString(), const QStringList& arguments = {}) {
        ASSERT_TRUE(TXSession::StartProgram(process, errorLog, executable, arguments));
    }

    void TearDown() override { Stop(); }

    void Failed(const std::string& what) const override { ADD_FAILURE() << what; }
};

}  // namespace pegu::test
