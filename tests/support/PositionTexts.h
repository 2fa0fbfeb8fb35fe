// SPDX-License-Identifier: GPL-3.0-or-later
// Position texts as pegu-tool and the position reader take them, for tests of both.
#pragma once

#include <string>

namespace pegu::test {

inline const std::string Empty11 = "...........\n";

// Balls at (5, 5) and (5, 6), holes at (5, 4) and (5, 7).
inline std::string TwoBalls() {
    std::string text = "# two balls in a row\n\n";
    for (int r = 1; r <= 11; ++r)
        text += r == 5 ? "...o23o....\n" : Empty11;
    return text;
}

inline std::string Lines(int count, const std::string& line = Empty11) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

}  // namespace pegu::test
