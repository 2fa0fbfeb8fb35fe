// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool's commands, apart from the process so they can be tested directly.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace pegu {

inline constexpr int ToolOk = 0;
inline constexpr int ToolUsageError = 2;
inline constexpr int ToolLimitReached = 3;
// A player file was read, but not as it stands: something was dropped or changed.
inline constexpr int ToolReadWithRepairs = 4;

// The longest position text read; anything longer is refused as bad input.
inline constexpr std::size_t MaxPositionTextBytes = 64 * 1024;

// args without the program name. Output goes to out only when the command succeeds (a
// reached limit and a file read with repairs included); errors go to err as one line each.
int RunPeguTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace pegu
