// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool: solve and generate Pegu levels from the command line.
#include "PeguTool.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const int code = pegu::RunPeguTool(args, std::cin, std::cout, std::cerr);
        errno = 0;
        std::cout.flush();
        if (!std::cout) {
            // A full disk or a closed pipe: say so rather than end quietly.
            const int error = errno;
            std::cerr << "pegu-tool: cannot write to standard output"
                      << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
            return 1;
        }
        return code;
    } catch (const std::exception& e) {
        std::cerr << "pegu-tool: " << e.what() << '\n';
        return 1;
    }
}
