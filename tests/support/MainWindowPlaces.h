// SPDX-License-Identifier: GPL-3.0-or-later
// Where things are in the main window, from its top-left corner, for tests that click the real
// program: the client area lies below the 26-pixel title bar, the board view at (10, 10) in it,
// the command column at 361 + 6 with buttons of 95 x 22.
#pragma once

#include <QPoint>
#include <QRect>

namespace pegu::test::places {

inline constexpr int MainWidth = 474;
inline constexpr int MainHeight = 381;
inline constexpr int TitleBarHeight = 26;

// The middle of a command button whose top lies `top` pixels down the command column.
constexpr QPoint Button(int top) { return {361 + 6 + 47, TitleBarHeight + 6 + top + 11}; }
inline constexpr QPoint Players = Button(76);
inline constexpr QPoint Restart = Button(100);
inline constexpr QPoint Scores = Button(124);
inline constexpr QPoint Reset = Button(237);
inline constexpr QPoint Hint = Button(261);
inline constexpr QPoint Skip = Button(285);
inline constexpr QPoint Exit = Button(309);
// The title bar's close button.
inline constexpr QPoint Close(MainWidth - 16, 13);

// The board view, and the middle of the square in row r, column c (1 to 11).
inline constexpr QRect Board(10, TitleBarHeight + 10, 335, 335);
constexpr QPoint Square(int r, int c) { return {10 + 8 + (c - 1) * 29 + 14, TitleBarHeight + 10 + 8 + (r - 1) * 29 + 14}; }

// With the curtain up, its lower edge (a line of this colour) lies here, across the board.
inline constexpr QPoint CurtainEdgeUp(180, TitleBarHeight + 11);
inline constexpr unsigned CurtainEdgeColour = 0xC8A05A;

}  // namespace pegu::test::places
