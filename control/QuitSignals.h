// SPDX-License-Identifier: GPL-3.0-or-later
// Turns SIGTERM, SIGINT and SIGHUP into a normal close of the main window.
#pragma once

#include <functional>

namespace pegu {

// Calls onQuit on the UI thread when one of the signals arrives.
void InstallQuitSignals(std::function<void()> onQuit);

}  // namespace pegu
