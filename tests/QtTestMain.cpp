// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point for code that needs a QApplication.
#include "Services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Without a display (CI, test discovery) widgets still work off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the sound tests talk to the sound server.
    if (qEnvironmentVariableIsEmpty("PEGU_TEST_SOUND") && qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/pegu-no-sound");
    // The program's settings (the sound switch) go to a folder of the test's own, never to the
    // user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
#ifdef PEGU_FONTS_CONF
    // Texts are measured in the fonts the game's package brings, and in no others.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", PEGU_FONTS_CONF);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // As the game does: a sound thread stuck in a server that does not answer must not hold the
    // libraries' clean-up.
    return pegu::EndSoundSystem(RUN_ALL_TESTS());
}
