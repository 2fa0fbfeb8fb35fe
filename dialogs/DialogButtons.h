// SPDX-License-Identifier: GPL-3.0-or-later
// DialogButtons: the set of buttons a dialog shows, one bit per button.
#pragma once

#include <cstdint>

namespace pegu {

using DialogButtons = std::uint16_t;

inline constexpr DialogButtons dbYes = 1;
inline constexpr DialogButtons dbNo = 2;
inline constexpr DialogButtons dbOk = 4;
inline constexpr DialogButtons dbClose = 1024;

}  // namespace pegu
