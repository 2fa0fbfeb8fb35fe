// SPDX-License-Identifier: GPL-3.0-or-later
// DialogButtons: the set of buttons a dialog shows, one bit per button, and the codes a dialog
// ends with. Plain C++, so that code without widgets (the game flow) can use them.
#pragma once

#include <cstdint>

namespace pegu {

using DialogButtons = std::uint16_t;

inline constexpr DialogButtons dbYes = 1;
inline constexpr DialogButtons dbNo = 2;
inline constexpr DialogButtons dbOk = 4;
inline constexpr DialogButtons dbClose = 1024;

// Modal results, the values of the Windows dialog codes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace pegu
