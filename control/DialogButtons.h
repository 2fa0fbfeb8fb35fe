// SPDX-License-Identifier: GPL-3.0-or-later
// DialogButtons: the set of buttons a dialog shows, one bit per button, and the codes a dialog
// ends with: the words of the game flow's questions to the screen (IGamePresenter), which the
// dialogs answer. Plain C++, so that the flow stays free of widgets.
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
