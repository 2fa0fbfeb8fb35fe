// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool: solve and generate Pegu levels from the command line.
#include "PeguTool.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const int code = pegu::RunPeguTool(args, std::cin, std::cout, std::cerr);
        std::cout.flush();
        return std::cout ? code : 1;
    } catch (const std::exception& e) {
        std::cerr << "pegu-tool: " << e.what() << '\n';
        return 1;
    }
}
