// SPDX-License-Identifier: GPL-3.0-or-later
// The info box: the game's modal notices and questions, sized to their text.
#pragma once

#include "DialogButtons.h"
#include "DialogSupport.h"

#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;
class QPushButton;

namespace pegu {

// Where everything of one call goes, in client coordinates.
struct TInfoBoxLayout {
    QSize ClientSize;
    QRect TextLabel, YesButton, OkButton, NoButton, CloseButton, UpdateButton;
    bool YesVisible = false, OkVisible = false, NoVisible = false, HelpVisible = false,
         UpdateVisible = false;
};

// The layout of a call, from the size the text label takes.
TInfoBoxLayout LayoutInfoBox(QSize labelSize, DialogButtons buttons);

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

    QLabel* TextLabel;
    QPushButton* YesButton;
    QPushButton* OkButton;
    QPushButton* NoButton;
    QPushButton* CloseButton;
    QPushButton* UpdateButton;

    // Lays the box out for one call; ShowInfoBox then shows it.
    void Prepare(const QString& title, const QString& text, DialogButtons buttons);

    // Ends the box as its system close does, whatever it shows.
    void Cancel();

    // What the update button does; until set, it closes the box with IDCANCEL.
    static std::function<void(TInfoBox&)> UpdateHandler;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtonClick();
    QList<QPushButton*> ShownInTabOrder() const;
};

// Shows the shared box modally and returns IDOK, IDCANCEL, IDYES or IDNO.
int ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons);

// What the rest of the program asks of the box, in its own words:
// a notice with OK; the box is freed afterwards.
void InfoBoxTell(const QString& title, const QString& text);
// A question with Yes and No; false only for No (a box closed otherwise counts as yes). After a
// yes the box is kept for its next use.
bool InfoBoxConfirm(const QString& title, const QString& text);
// The rules: a close button and the internet update's button; the box is freed afterwards.
void InfoBoxHelp(const QString& title, const QString& text);

// The shared box, or nullptr; FreeInfoBox deletes it and empties the slot.
TInfoBox* InfoBox();
void FreeInfoBox();

}  // namespace pegu
