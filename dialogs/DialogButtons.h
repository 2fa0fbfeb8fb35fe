// SPDX-License-Identifier: GPL-3.0-or-later
// DialogButtons: the set of buttons the program's own boxes show, one bit per button, and the
// codes a box ends with. The dialogs' own words: the rest of the program asks them in its own
// (InfoBoxTell, InfoBoxConfirm, ...).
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
