// SPDX-License-Identifier: GPL-3.0-or-later
// TAboutWindow: the about window, rolling the program's information text like credits.
#pragma once

#include "ShadedDialog.h"

#include <QString>

namespace pegu {

class TGlassButton;
class TScrollingText;

class TAboutWindow : public TShadedDialog {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 480;
    static constexpr int DesignHeight = 308;
    static constexpr int BarHeight = 40;
    static constexpr int BorderWidth = 2;
    static constexpr int ButtonWidth = 99;
    static constexpr int ButtonHeight = 25;
    static constexpr int ButtonTop = 7;
    static constexpr int ScrollInterval = 35;

    explicit TAboutWindow(QWidget* parent = nullptr);
    ~TAboutWindow() override;

    // Shows text in a new about window modally; nothing for a text that is empty when trimmed.
    static void ShowAbout(const QString& text);

    // The layout of ShowAbout without showing: lines, width and button place.
    void Prepare(const QString& text);
    // The window width for the widest line: 20 more, but never beyond the screen (screen − 20).
    static int WindowWidth(int maxLineWidth, int screenWidth);

    TScrollingText* ScrollingText = nullptr;
    TGlassButton* CloseButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void BeforeClose() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceChildren();
    void FormActivate();
};

}  // namespace pegu
