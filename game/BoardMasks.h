// SPDX-License-Identifier: GPL-3.0-or-later
// The outlines the level generator draws from, and their rotation.
#pragma once

#include <array>
#include <cstdint>

namespace pegu {

// One byte per square of the 11 x 11 playing area, row by row:
// byte (row - 1) * 11 + (col - 1). 7 marks a usable square, 8 one the generator must not use.
inline constexpr int MaskSide = 11;
inline constexpr int MaskSize = MaskSide * MaskSide;
inline constexpr std::uint8_t MaskUsable = 7;
inline constexpr std::uint8_t MaskBlocked = 8;

using TBoardMask = std::array<std::uint8_t, MaskSize>;

// 'x' usable, anything else blocked; 11 rows of 11 characters, row 1 first.
constexpr TBoardMask MaskFromPicture(const char (&picture)[MaskSize + 1]) {
    TBoardMask mask{};
    for (int i = 0; i < MaskSize; ++i)
        mask[i] = picture[i] == 'x' ? MaskUsable : MaskBlocked;
    return mask;
}

// Set A for 1 to 10 balls, B for 11 to 20, C for 21 to 30, D for every other count.
// No mask uses the outer ring, so no generated ball ever stands on it.
inline constexpr std::array<TBoardMask, 4> MaskSetA{
    // A0: 25 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..........."
        "...xxxxx..."
        "...xxxxx..."
        "...xxxxx..."
        "...xxxxx..."
        "...xxxxx..."
        "..........."
        "..........."
        "..........."),
    // A1: 24 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..........."
        "...xxxxx..."
        "...x.xxx..."
        "...xxxxx..."
        "...xxxxx..."
        "...xxxxx..."
        "..........."
        "..........."
        "..........."),
    // A2: 24 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..........."
        "...xxxxx..."
        "...xxxxx..."
        "...xx.xx..."
        "...xxxxx..."
        "...xxxxx..."
        "..........."
        "..........."
        "..........."),
    // A3: 28 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        ".....x....."
        "...xxxxx..."
        "...xxxxx..."
        "..xxx.xxx.."
        "...xxxxx..."
        "...xxxxx..."
        ".....x....."
        "..........."
        "..........."),
};
inline constexpr std::array<TBoardMask, 5> MaskSetB{
    // B0: 49 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..........."
        "..........."),
    // B1: 46 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..xxxxxxx.."
        "..x.xxxxx.."
        "..xxxxxxx.."
        "..xxx.xxx.."
        "..xxxxxxx.."
        "..xxxxx.x.."
        "..xxxxxxx.."
        "..........."
        "..........."),
    // B2: 47 usable squares
    MaskFromPicture(
        "..........."
        "..........."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xx.xxxx.."
        "..xxx.xxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "..........."
        "..........."),
    // B3: 41 usable squares
    MaskFromPicture(
        "..........."
        ".....x....."
        "....xxx...."
        "...xxxxx..."
        "..xxxxxxx.."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "...xxxxx..."
        "....xxx...."
        ".....x....."
        "..........."),
    // B4: 40 usable squares
    MaskFromPicture(
        "..........."
        ".....x....."
        "....xxx...."
        "...xxxxx..."
        "..xxxxxxx.."
        ".xxxx.xxxx."
        "..xxxxxxx.."
        "...xxxxx..."
        "....xxx...."
        ".....x....."
        "..........."),
};
inline constexpr std::array<TBoardMask, 4> MaskSetC{
    // C0: 51 usable squares
    MaskFromPicture(
        "..........."
        "......xxxx."
        "......xx.x."
        "......xx.x."
        "......xxxx."
        "......xxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".x..xxxx.x."
        ".xxxxxxxxx."
        "..........."),
    // C1: 61 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
    // C2: 60 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxxxxxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
    // C3: 59 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxx.xxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
};
inline constexpr std::array<TBoardMask, 7> MaskSetD{
    // D0: 81 usable squares
    MaskFromPicture(
        "..........."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..........."),
    // D1: 78 usable squares
    MaskFromPicture(
        "..........."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xx.xxxxxx."
        ".xxx.xxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..........."),
    // D2: 76 usable squares
    MaskFromPicture(
        "..........."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xx.xxx.xx."
        ".xxxxxxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        ".xx.xxx.xx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..........."),
    // D3: 79 usable squares
    MaskFromPicture(
        "..........."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xx.xxxxxx."
        ".xxxxxxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..........."),
    // D4: 61 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
    // D5: 60 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxxxxxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
    // D6: 59 usable squares
    MaskFromPicture(
        "..........."
        "....xxx...."
        "..xxxxxxx.."
        "..xxxxxxx.."
        ".xxx.xxxxx."
        ".xxxx.xxxx."
        ".xxxxxxxxx."
        "..xxxxxxx.."
        "..xxxxxxx.."
        "....xxx...."
        "..........."),
};

// Writes a copy of source turned about (6, 6) into dest: turn 0 a quarter turn
// anticlockwise, 1 a half turn, 2 a quarter turn clockwise, anything else unchanged.
void TransformMask(const TBoardMask& source, int turn, TBoardMask& dest);

}  // namespace pegu
