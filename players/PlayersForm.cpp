// SPDX-License-Identifier: GPL-3.0-or-later
// The player dialog: pick a player, create one by typing a new name, or delete one.
#include "PlayersForm.h"

#include "DialogSupport.h"
#include "GameState.h"
#include "WindowFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace pegu {

namespace {

// Fixed pixel layout: the prompt, name field and wide note all start at x 16 and are 248 wide,
// which leaves the same margin of 16 on the right of the 280.
constexpr QSize ClientSize(280, 128);
constexpr QSize ButtonSize(56, 26);
constexpr QPoint NotePos(16, 104);
constexpr int NoteWidth = 176;
constexpr int WideNoteWidth = 248;

// Becomes null by itself when the parent window destroys the dialog, so a later showing creates a
// new one instead of using a dead pointer.
QPointer<TPlayersForm> thePlayersDialog;

}  // namespace

TPlayersForm::TPlayersForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PlayersForm"));
    setWindowTitle(tr("Wähle Spieler..."));
    SetToolFrame(this, TToolFrame::CaptionAndClose);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    setFixedSize(ClientSize);

    PromptLabel = new QLabel(tr("Wähle einen Spieler oder gib den Namen ein:"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setWordWrap(true);
    PromptLabel->setGeometry(16, 16, 248, 16);
    PromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The line must stay one line above the name field, in whatever face stands in.
    for (int size = 11; size > 8; --size) {
        // Tries 11, 10 and 9 in turn and stops at the first that fits; if none does, 9 stays set.
        const QFont font = DialogFont(QStringLiteral("Tahoma"), size);
        PromptLabel->setFont(font);
        if (QFontMetrics(font).horizontalAdvance(PromptLabel->text()) <= PromptLabel->width())
            break;
    }

    PlayersComboBox = new QComboBox(this);
    PlayersComboBox->setObjectName(QStringLiteral("PlayersComboBox"));
    PlayersComboBox->setEditable(true);
    // Enter belongs to the OK button; a typed name becomes an item only as a player.
    PlayersComboBox->setInsertPolicy(QComboBox::NoInsert);
    // Completing inline would turn a new name that starts like an old one into the old one.
    PlayersComboBox->setCompleter(nullptr);
    // Each character takes one byte in Windows-1252, so 20 typed characters stay below
    // MaxNameBytes (31); a typed name can then only be refused for its characters.
    PlayersComboBox->lineEdit()->setMaxLength(MaxTypedName);
    PlayersComboBox->setMaxVisibleItems(10);
    PlayersComboBox->setCursor(Qt::PointingHandCursor);
    PlayersComboBox->setGeometry(16, 40, 248, 23);

    auto makeButton = [this](const char* name, const QString& caption, const QString& hint,
                             QPoint pos) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        button->setCursor(Qt::PointingHandCursor);
        // Otherwise a focused Delete or Cancel button would take over Enter from OK.
        button->setAutoDefault(false);
        button->setGeometry(QRect(pos, ButtonSize));
        return button;
    };
    DeleteBtn = makeButton("DeleteBtn", tr("&Löschen"), tr("Delete the selected player"), QPoint(24, 72));
    OkBtn = makeButton("OkBtn", tr("&OK"), tr("Select this player"), QPoint(118, 72));
    CancelBtn = makeButton("CancelBtn", tr("&Abbruch"), tr("Do not select any player"), QPoint(200, 72));
    OkBtn->setDefault(true);
    connect(DeleteBtn, &QPushButton::clicked, this, &TPlayersForm::Delete);
    connect(OkBtn, &QPushButton::clicked, this, &TPlayersForm::Ok);
    connect(CancelBtn, &QPushButton::clicked, this, &TPlayersForm::reject);

    NoteLbl = new QLabel(tr(CurrentPlayerNote), this);
    NoteLbl->setObjectName(QStringLiteral("NoteLbl"));
    NoteLbl->setWordWrap(true);
    NoteLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NoteLbl->setFont(DialogFont(QStringLiteral("Tahoma"), 9));
    NoteLbl->hide();

    setTabOrder(PlayersComboBox, DeleteBtn);
    setTabOrder(DeleteBtn, OkBtn);
    setTabOrder(OkBtn, CancelBtn);
}

// Adds names in list order, so a combo box index is also the player's index in the list; Prepare
// and Delete rely on that.
void TPlayersForm::FillNames() {
    PlayersComboBox->clear();
    const TPlayerList& list = state_->PlayerList;
    for (int i = 0; i < list.Count(); ++i)
        PlayersComboBox->addItem(list.Names(i));
}

// Must run before each showing. It keeps the address of the state, which has to outlive the
// dialog's use of it; until then Ok and Delete do nothing.
void TPlayersForm::Prepare(TGameState& state) {
    state_ = &state;
    NoteLbl->hide();
    FillNames();
    const int current =
        state.CurrentPlayer ? state.PlayerList.IndexOf(state.CurrentPlayer->Name) : -1;
    PlayersComboBox->setCurrentIndex(current);
    // Without a current player the field starts empty rather than with the name of some player.
    if (current < 0)
        PlayersComboBox->setEditText(QString());
    PlayersComboBox->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, typing replaces it at once.
    PlayersComboBox->lineEdit()->selectAll();
    CentreWindow(this);
}

void TPlayersForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlayersComboBox->setFocus(Qt::OtherFocusReason);
}

void TPlayersForm::ShowNote(const QString& text) {
    NoteLbl->setText(text);
    // The usual note takes two short lines beside the buttons' column; a longer one the
    // whole width.
    int width = NoteWidth;
    // 128 - 104 leaves 24 pixels below the note's top; a text needing more than that at width 176
    // is laid out at 248.
    if (NoteLbl->heightForWidth(width) > ClientSize.height() - NotePos.y())
        width = WideNoteWidth;
    NoteLbl->setGeometry(QRect(NotePos, QSize(width, NoteLbl->heightForWidth(width))));
    NoteLbl->show();
    PlayersComboBox->setFocus(Qt::OtherFocusReason);
}

// Writes the trimmed text back, so the field shows exactly the name that Ok or Delete then looks
// up.
QString TPlayersForm::TakeTrimmedText() {
    const QString text = TrimControl(PlayersComboBox->currentText());
    PlayersComboBox->setEditText(text);
    return text;
}

// Goes by the text, not the selected item. The lookup ignores case, so typing "ANNA" picks an
// existing "Anna" instead of creating a second player. A refused name leaves the dialog open and
// CurrentPlayer unchanged.
void TPlayersForm::Ok() {
    if (!state_)
        return;
    // The note answers the last command only.
    NoteLbl->hide();
    QString name = TakeTrimmedText();
    if (name.isEmpty()) {
        // From here it is an ordinary name: the first use creates the player, later ones find it
        // again.
        name = AnonymousName;
        PlayersComboBox->setEditText(name);
    }
    TPlayerList& list = state_->PlayerList;
    TPlayer* player = list.Find(name);
    if (!player) {
        // The player file could not hold it: refuse now rather than fail when saving.
        if (!IsStorableName(name)) {
            ShowNote(tr(UnstorableNameNote));
            return;
        }
        // Checked only for new names, so a full list still lets an existing player be chosen.
        if (list.IsFull()) {
            ShowNote(tr(PlayerListFullNote));
            return;
        }
        player = list.Add(std::make_unique<TPlayer>(name));
        if (!player)
            return;
    }
    // The list keeps ownership; this pointer stays valid until the player is removed from it.
    state_->CurrentPlayer = player;
    accept();
}

// Takes effect on the list at once, so leaving with Cancel afterwards does not bring the player
// back. A name not in the list is ignored without a note.
void TPlayersForm::Delete() {
    if (!state_)
        return;
    NoteLbl->hide();
    const QString name = TakeTrimmedText();
    TPlayerList& list = state_->PlayerList;
    const int index = list.IndexOf(name);
    if (index < 0)
        return;
    // Removing this player would free it and leave CurrentPlayer dangling.
    if (list.Players(index) == state_->CurrentPlayer) {
        ShowNote(tr(CurrentPlayerNote));
        return;
    }
    list.Remove(index);  // the player goes with the returned owner
    FillNames();
    // Selects the player that moved into the gap, or the new last one: deleting index 2 of 3 gives
    // min(2, 1) = 1. Deleting the only player gives -1, no selection.
    PlayersComboBox->setCurrentIndex(std::min(index, PlayersComboBox->count() - 1));
    PlayersComboBox->setFocus(Qt::OtherFocusReason);
}

TPlayersForm* PlayersDialog() { return thePlayersDialog.data(); }

bool ShowPlayersDialog(TGameState& state, QWidget* parent) {
    // A kept dialog is moved to a different parent with its window flags passed along, because
    // setParent without them would turn it into a plain child widget inside that window.
    if (!thePlayersDialog)
        thePlayersDialog = new TPlayersForm(parent);
    else if (thePlayersDialog->parentWidget() != parent)
        thePlayersDialog->setParent(parent, thePlayersDialog->windowFlags());
    TPlayersForm* dialog = thePlayersDialog;
    dialog->Prepare(state);
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace pegu
