// SPDX-License-Identifier: GPL-3.0-or-later
// The frame a tool window asks the window manager for: a narrow caption, never a minimise or
// maximise box.
#pragma once

class QWidget;

namespace pegu {

enum class TToolFrame {
    CaptionOnly,      // no box at all in the caption
    CaptionAndClose,  // only the close box
};

// Gives a top-level window the frame of a tool window; once, before the window is shown.
void SetToolFrame(QWidget* window, TToolFrame frame);

}  // namespace pegu
