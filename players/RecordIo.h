// SPDX-License-Identifier: GPL-3.0-or-later
// Exact little-endian reads and writes of the player file's records.
#pragma once

#include "Board.h"

#include <cstdint>
#include <istream>
#include <ostream>

namespace pegu::recordio {

// get() hands back an int, so the data byte 0xFF (255) stays distinct from the end-of-stream
// value; narrowing to a byte before the test would mix the two up.
inline std::uint8_t ReadByte(std::istream& in) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
        throw EStreamReadError("Player file ends early");
    return static_cast<std::uint8_t>(c);
}

inline void ReadBytes(std::istream& in, char* dest, std::size_t count) {
    // A count of zero leaves the stream untouched, so an empty field at the very end of the data
    // is no error.
    if (count == 0)
        return;
    in.read(dest, static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in.gcount()) != count)
        throw EStreamReadError("Player file ends early");
}

// The lowest byte comes first: the bytes 34 12 (hex) read with bytes = 2 give 0x34 | 0x12 << 8 =
// 0x1234. `bytes` must not exceed 4, the width of the result.
inline std::uint32_t ReadLE(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t{ReadByte(in)} << (8 * i);
    return value;
}

inline void WriteByte(std::ostream& out, std::uint8_t value) { out.put(static_cast<char>(value)); }

// Bits above the chosen width are dropped: 0x12345 written with bytes = 2 goes out as 45 23, and
// ReadLE gives back 0x2345.
inline void WriteLE(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        WriteByte(out, static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace pegu::recordio
