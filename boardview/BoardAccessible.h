// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the board: its name, how to play it by keys, and the square
// under the keyboard's focus with what is on it.
#pragma once

namespace pegu {

// Makes the board known to Qt's accessibility (once per program).
void InstallBoardAccessibility();

}  // namespace pegu
