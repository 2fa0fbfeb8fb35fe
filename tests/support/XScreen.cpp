// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of a private X server's screen, read with GetImage.
#include "XScreen.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace pegu::test {

TXScreen::TXScreen(const std::string& display) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect returns an object even when it fails, so it must still be disconnected;
    // connection_ stays null and Connected() tells the caller.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name may carry a screen number: ":5.1" steps once, to the second root.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    root_ = it.data->root;
}

TXScreen::~TXScreen() {
    if (connection_)
        xcb_disconnect(connection_);
}

std::vector<std::uint32_t> TXScreen::Grab(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    if (!connection_ || width <= 0 || height <= 0)
        return pixels;
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u);
    // The null error pointer drops the server's error; a rectangle reaching outside the screen
    // gives a null reply.
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (!reply)
        return pixels;
    // A 24-bit screen keeps each pixel in 32 bits, blue first.
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // Shallower or shorter images leave the result empty; a 2x1 rectangle needs 8 bytes.
    if (reply->depth >= 24 && std::size_t(xcb_get_image_data_length(reply)) >= count * 4) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        pixels.resize(count);
        // Bytes 33 22 11 00 (hex) become 0x112233; the fourth is ignored.
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = std::uint32_t(data[4 * i + 2]) << 16 | std::uint32_t(data[4 * i + 1]) << 8 | data[4 * i];
    }
    // The data lies inside the reply, so it is freed only after the copy.
    std::free(reply);
    return pixels;
}

std::uint32_t TXScreen::Pixel(int x, int y) {
    const std::vector<std::uint32_t> one = Grab(x, y, 1, 1);
    // Grab leaves the top byte zero, so no real pixel equals this value.
    return one.empty() ? 0xFFFFFFFFu : one[0];
}

}  // namespace pegu::test
