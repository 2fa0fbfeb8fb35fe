// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool run in-process on given arguments and standard input, for the tool's tests.
#pragma once

#include "PeguTool.h"

#include <sstream>
#include <string>
#include <vector>

namespace pegu::test {

struct Result {
    int code;
    std::string out;
    std::string err;
};

inline Result Tool(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunPeguTool(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace pegu::test
