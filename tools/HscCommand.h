// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc: shows a player file as text, or writes it again as the game would.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pegu {

inline constexpr int ToolFileError = 1;

// args after "hsc": FILE, or --rewrite IN OUT.
int RunHscCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pegu
