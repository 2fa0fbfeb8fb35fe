// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of a private X server's screen, read straight from the server: fast enough to watch a
// window change from one moment to the next, which a screenshot tool is not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace pegu::test {

class TXScreen {
public:
    explicit TXScreen(const std::string& display);
    ~TXScreen();
    TXScreen(const TXScreen&) = delete;
    TXScreen& operator=(const TXScreen&) = delete;

    bool Connected() const { return connection_ != nullptr; }
    // The pixels of a rectangle of the screen as 0xRRGGBB, row by row; empty when it cannot be
    // read (outside the screen, no server).
    std::vector<std::uint32_t> Grab(int x, int y, int width, int height);
    // One pixel as 0xRRGGBB; 0xFFFFFFFF when it cannot be read.
    std::uint32_t Pixel(int x, int y);

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

}  // namespace pegu::test
