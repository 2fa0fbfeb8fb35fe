// SPDX-License-Identifier: GPL-3.0-or-later
// The player dialog: pick a player, create one by typing a new name, or delete one.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace pegu {

struct TGameState;

// Longest name that can be typed.
inline constexpr int MaxTypedName = 20;
// The name an empty field stands for.
inline const QString AnonymousName = QStringLiteral("Anonymous");

// The notes in German, their source texts; the dialog shows them translated.
inline constexpr char CurrentPlayerNote[] =
    QT_TRANSLATE_NOOP("pegu::TPlayersForm", "Hinweis: Der gegenwärtige Spieler kann nicht gelöscht werden");
inline constexpr char UnstorableNameNote[] =
    QT_TRANSLATE_NOOP("pegu::TPlayersForm", "Hinweis: Dieser Name enthält Zeichen, die nicht gespeichert werden können");
inline constexpr char PlayerListFullNote[] =
    QT_TRANSLATE_NOOP("pegu::TPlayersForm", "Hinweis: Es gibt schon 255 Spieler. Bitte zuerst einen löschen");

class TPlayersForm : public QDialog {
    Q_OBJECT

public:
    explicit TPlayersForm(QWidget* parent = nullptr);

    QLabel* PromptLabel;
    QLabel* NoteLbl;
    QComboBox* PlayersComboBox;
    QPushButton* DeleteBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // Sets the dialog up for one showing: names in list order, the current player
    // selected, the note hidden.
    void Prepare(TGameState& state);

    // OkBtn: selects the typed or picked player, creating it when new, and closes with OK (accepted).
    void Ok();
    // DeleteBtn: deletes the named player unless it is the current one.
    void Delete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillNames();
    // Shows a note, already translated.
    void ShowNote(const QString& text);
    QString TakeTrimmedText();

    TGameState* state_ = nullptr;
};

// The one player dialog, created on first use and kept; nullptr before that.
TPlayersForm* PlayersDialog();

// Shows the player dialog modally; true when it ended with OK. The caller switches the
// game when CurrentPlayer changed. The dialog is kept as a child of parent (the main
// window), so it goes with it.
bool ShowPlayersDialog(TGameState& state, QWidget* parent);

}  // namespace pegu
