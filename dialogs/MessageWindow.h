// SPDX-License-Identifier: GPL-3.0-or-later
// TMessageWindow: the program's own translucent message window, and the message calls on it.
#pragma once

#include "DialogButtons.h"
#include "ShadedDialog.h"

#include <QString>

class QLabel;

namespace pegu {

class TGlassButton;

// Where the message window puts itself and its buttons for a text and a button set.
struct TMessageLayout {
    int Width = 0;   // whole window
    int Height = 0;
    bool OkVisible = false;
    bool YesVisible = false;
    bool NoVisible = false;
    int OkLeft = 0;  // button positions inside the bottom bar
    int YesLeft = 0;
    int NoLeft = 0;
};

class TMessageWindow : public TShadedDialog {
    Q_OBJECT

public:
    static constexpr int MinWidth = 290;
    static constexpr int BarHeight = 40;
    static constexpr int BorderWidth = 2;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 25;
    static constexpr int ButtonTop = 7;

    explicit TMessageWindow(QWidget* parent = nullptr);
    ~TMessageWindow() override;

    // Shows text modally with the buttons of `buttons` (dbYes, dbNo, dbOk; other bits are
    // ignored). True exactly when the user chose "&Schließen" or "&Ja".
    static bool ShowMessageWindow(const QString& text, DialogButtons buttons,
                                  const QString& caption);

    // The layout of ShowMessageWindow without showing: caption, text, size and buttons.
    void Prepare(const QString& text, DialogButtons buttons, const QString& caption);

    // Pure layout rule: from the measured text to the window's and the buttons' places.
    static TMessageLayout Layout(int maxLineWidth, int linesHeight, DialogButtons buttons);
    // Widest line of text in the regular measuring font; 0 for no lines.
    static int MaxLineWidth(const QString& text);
    // Height of "Ö,y" in the measuring font times the number of lines.
    static int LinesHeight(const QString& text);
    // The bold font of the text, before it is narrowed for a long line.
    static QFont TextFont();

    bool Confirmed() const { return confirmed_; }

    QLabel* TextLabel = nullptr;
    TGlassButton* OkButton = nullptr;
    TGlassButton* YesButton = nullptr;
    TGlassButton* NoButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();
    void ButtonClick();

    bool confirmed_ = false;
};

// Drops the key events that are waiting to be handled; returns how many it dropped.
int FlushKeyboardInput();

// A notice with the one button "&Schließen"; the text is trimmed first.
void ShowInfoMessage(const QString& text);

// A question with "&Ja" and "&Nein"; true for "&Ja" only.
bool AskQuestion(const QString& text);

}  // namespace pegu
