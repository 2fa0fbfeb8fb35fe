// SPDX-License-Identifier: GPL-3.0-or-later
// The player dialog off screen: filling, choosing, creating, deleting and refusing names.
#include "DialogSupport.h"
#include "GameState.h"
#include "ModalDriver.h"
#include "PlayersForm.h"

#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Runs the player dialog's commands against a real game state and compares the player list, the
// current player, the dialog result and the note afterwards. The fixture fills the list, picks the
// current player and hands the state to the form, which goes on working on it. Most tests then put
// a text in the name field and call Ok or Delete directly, without showing the form. The last test
// opens the shared dialog through ShowPlayersDialog and answers it with key presses and clicks.
struct TPlayersFixture {
    TGameState State;
    // Declared after State, so it is destroyed before the state it works on.
    TPlayersForm Form;

    TPlayersFixture(std::initializer_list<const char*> names, const QString& current) {
        for (const char* name : names)
            State.PlayerList.Add(std::make_unique<TPlayer>(QString::fromUtf8(name)));
        // The current player must be set before Prepare, which selects that player's name in the
        // box.
        State.CurrentPlayer = State.PlayerList.Find(current);
        Form.Prepare(State);
    }

    // Reads the names from the box, while Names reads them from the list, so a test can tell what
    // is shown from what is stored.
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Form.PlayersComboBox->count(); ++i)
            items << Form.PlayersComboBox->itemText(i);
        return items;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < State.PlayerList.Count(); ++i)
            names << State.PlayerList.Names(i);
        return names;
    }
    // Changes only the text and leaves the selected index alone, so the commands that follow must
    // go by the text.
    void Type(const QString& text) { Form.PlayersComboBox->setEditText(text); }
    QString Current() const { return State.CurrentPlayer ? State.CurrentPlayer->Name : QString(); }
};

}  // namespace

TEST(PlayersForm, IsLaidOutAsDesigned) {
    TPlayersForm form;
    EXPECT_EQ(form.windowTitle(), "Wähle Spieler...");
    EXPECT_EQ(form.size(), QSize(280, 128));
    EXPECT_EQ(form.DeleteBtn->geometry(), QRect(24, 72, 56, 26));
    EXPECT_EQ(form.OkBtn->geometry(), QRect(118, 72, 56, 26));
    // The right edge is at 200 + 56 = 256, which leaves 24 of the 280 pixels, the same margin as
    // left of the Delete button.
    EXPECT_EQ(form.CancelBtn->geometry(), QRect(200, 72, 56, 26));
    EXPECT_EQ(form.PlayersComboBox->pos(), QPoint(16, 40));
    EXPECT_EQ(form.PlayersComboBox->width(), 248);
    EXPECT_EQ(form.PlayersComboBox->maxVisibleItems(), 10);
    EXPECT_TRUE(form.OkBtn->isDefault());
    EXPECT_EQ(form.OkBtn->toolTip(), "Select this player");
    EXPECT_EQ(form.DeleteBtn->toolTip(), "Delete the selected player");
    EXPECT_EQ(form.CancelBtn->toolTip(), "Do not select any player");
    // Every text of the dialog is in its fixed client area.
    for (QWidget* w : {static_cast<QWidget*>(form.PromptLabel), static_cast<QWidget*>(form.PlayersComboBox)})
        EXPECT_TRUE(QRect(QPoint(), form.size()).contains(w->geometry())) << w->objectName().toStdString();
}

TEST(PlayersForm, OpensWithTheNamesInListOrderAndTheCurrentPlayerSelected) {
    TPlayersFixture f({"Carl", "anna", "Bert"}, "Bert");
    // Letter case does not count in the order: by character code "anna" would come last.
    EXPECT_EQ(f.Items(), QStringList({"anna", "Bert", "Carl"}));
    EXPECT_EQ(f.Form.PlayersComboBox->currentIndex(), 1);
    EXPECT_EQ(f.Form.PlayersComboBox->currentText(), "Bert");
    // The form is never shown here, so isVisible would be false for every child; isHidden tells
    // whether the note itself is switched off.
    EXPECT_TRUE(f.Form.NoteLbl->isHidden());

    // A note shown in one opening is gone in the next, and the items are set anew.
    f.Type("Bert");
    // Bert is the current player, so this is refused and brings up the note that the next Prepare
    // has to clear.
    f.Form.Delete();
    EXPECT_FALSE(f.Form.NoteLbl->isHidden());
    f.State.PlayerList.Add(std::make_unique<TPlayer>("Dora"));
    f.Form.Prepare(f.State);
    EXPECT_TRUE(f.Form.NoteLbl->isHidden());
    EXPECT_EQ(f.Items(), QStringList({"anna", "Bert", "Carl", "Dora"}));
    EXPECT_EQ(f.Form.PlayersComboBox->currentIndex(), 1);
}

TEST(PlayersForm, ShowsGermanNamesInTheLocalesOrder) {
    // A default-constructed QLocale is the current default, kept here to be restored at the end.
    // The checks in between are EXPECTs, which do not leave the test before that.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        // Made after the locale is set, because the names are sorted while the fixture is built.
        // By character code "Ärger" and "Émile" would follow "Zoe".
        TPlayersFixture f({"Zoe", "Bert", "Ärger", "anna", "Émile"}, "Bert");
        EXPECT_EQ(f.Items(), QStringList({"anna", "Ärger", "Bert", "Émile", "Zoe"}));
        EXPECT_EQ(f.Form.PlayersComboBox->currentText(), "Bert");

        // A new name typed in the box takes its place in that order.
        f.Type(QString::fromUtf8("Öde"));
        // A click instead of a call to Ok, so the button's connection is tested too.
        f.Form.OkBtn->click();
        EXPECT_EQ(f.Names(), QStringList({"anna", "Ärger", "Bert", "Émile", "Öde", "Zoe"}));
    }
    QLocale::setDefault(saved);
}

TEST(PlayersForm, OkSelectsOrCreatesTheTrimmedName) {
    struct Case {
        const char* typed;
        const char* field;  // the name field afterwards
        const char* selected;
        int count;
    };
    const Case cases[] = {
        {"", "Anonymous", "Anonymous", 3},        // empty: the anonymous player, created
        {"   \t ", "Anonymous", "Anonymous", 3},  // blank counts as empty
        {"  Dora  ", "Dora", "Dora", 3},          // new name, trimmed
        {"carl", "carl", "Carl", 2},              // letter case ignored: the existing player
        {" ANNA ", "ANNA", "anna", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new fixture with two players for each case: a count of 3 means a player was created, 2
        // that an existing one was found.
        TPlayersFixture f({"anna", "Carl"}, "anna");
        f.Type(QString::fromUtf8(c.typed));
        f.Form.Ok();
        EXPECT_EQ(f.Form.result(), QDialog::Accepted);
        EXPECT_EQ(f.Current(), c.selected);
        EXPECT_EQ(f.State.PlayerList.Count(), c.count);
        // The field keeps the letters as typed, only trimmed: "carl" stays there although the
        // player selected is "Carl".
        EXPECT_EQ(f.Form.PlayersComboBox->currentText(), c.field);
    }
}

TEST(PlayersForm, ANewPlayerStartsFreshAtItsSortedPlace) {
    TPlayersFixture f({"anna", "Carl"}, "anna");
    // Values other than zero on the old player, so that anything carried over to the new one would
    // show.
    f.State.CurrentPlayer->Level = 7;
    f.State.CurrentPlayer->Points = 1200;
    f.Type("bert");
    f.Form.Ok();
    EXPECT_EQ(f.Names(), QStringList({"anna", "bert", "Carl"}));
    const TPlayer& p = *f.State.CurrentPlayer;
    EXPECT_EQ(p.Name, "bert");
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Points, 0);
    EXPECT_EQ(p.Puzzle.BallCount(), 0);
}

TEST(PlayersForm, ChoosingTheCurrentPlayerAgainChangesNothing) {
    TPlayersFixture f({"anna", "Bert"}, "Bert");
    TPlayer* before = f.State.CurrentPlayer;
    f.Form.Ok();  // the selection as the dialog opened
    EXPECT_EQ(f.Form.result(), QDialog::Accepted);
    // The same pointer, so the player was neither replaced nor created again under the same name.
    EXPECT_EQ(f.State.CurrentPlayer, before);
    EXPECT_EQ(f.State.PlayerList.Count(), 2);
}

TEST(PlayersForm, TheCurrentPlayerCannotBeDeleted) {
    TPlayersFixture f({"anna", "Bert"}, "Bert");
    // Blanks and letter case must not get a name past the check for the current player.
    f.Type("  bert ");
    f.Form.Delete();
    EXPECT_EQ(f.Names(), QStringList({"anna", "Bert"}));
    EXPECT_FALSE(f.Form.NoteLbl->isHidden());
    EXPECT_EQ(f.Form.NoteLbl->text(), "Hinweis: Der gegenwärtige Spieler kann nicht gelöscht werden");
    EXPECT_EQ(f.Form.PlayersComboBox->currentText(), "bert");  // trimmed back into the field
    // bottom() is the last row inside the rectangle: in a form 128 pixels high the note may reach
    // row 127.
    EXPECT_LE(f.Form.NoteLbl->geometry().bottom(), f.Form.height() - 1);

    // Once another player is current, the former one can go.
    f.State.CurrentPlayer = f.State.PlayerList.Find("anna");
    // The field still holds "bert" from the refusal, and Prepare is not called again, so the form
    // has to look up the current player at each command.
    f.Form.Delete();
    EXPECT_EQ(f.Names(), QStringList({"anna"}));
}

TEST(PlayersForm, DeletingSelectsTheFollowerOrTheNewLastItem) {
    {
        TPlayersFixture f({"anna", "Bert", "Carl", "Dora"}, "Dora");
        // The box still has Dora selected; the typed name decides who is deleted.
        f.Type("Bert");
        f.Form.Delete();
        EXPECT_EQ(f.Items(), QStringList({"anna", "Carl", "Dora"}));
        // Bert was at index 1, and Carl has moved up into that place.
        EXPECT_EQ(f.Form.PlayersComboBox->currentText(), "Carl");
    }
    {
        TPlayersFixture f({"anna", "Bert", "Carl"}, "anna");
        f.Type("carl");
        f.Form.Delete();
        EXPECT_EQ(f.Items(), QStringList({"anna", "Bert"}));
        // Carl was the last item, at index 2, so no follower exists and the selection falls back
        // to index 1.
        EXPECT_EQ(f.Form.PlayersComboBox->currentText(), "Bert");
        EXPECT_TRUE(f.Form.NoteLbl->isHidden());
    }
    {
        // A name that is nobody's deletes nothing and says nothing.
        TPlayersFixture f({"anna", "Bert"}, "anna");
        f.Type("Zoe");
        f.Form.Delete();
        EXPECT_EQ(f.Names(), QStringList({"anna", "Bert"}));
        EXPECT_TRUE(f.Form.NoteLbl->isHidden());
    }
}

TEST(PlayersForm, RefusesANameThePlayerFileCannotHold) {
    TPlayersFixture f({"anna"}, "anna");
    f.Type(QString::fromUtf8("Łukasz"));
    f.Form.Ok();
    // Ok must leave the dialog unaccepted, so that the player can correct the name.
    EXPECT_NE(f.Form.result(), QDialog::Accepted);
    EXPECT_EQ(f.Names(), QStringList({"anna"}));
    EXPECT_EQ(f.Current(), "anna");
    EXPECT_FALSE(f.Form.NoteLbl->isHidden());
    EXPECT_EQ(f.Form.NoteLbl->text(), UnstorableNameNote);
    EXPECT_LE(f.Form.NoteLbl->geometry().bottom(), f.Form.height() - 1);

    // Umlauts are fine.
    f.Type(QString::fromUtf8("Jürgen"));
    // The same form takes the next name, so a refusal does not block later commands.
    f.Form.Ok();
    EXPECT_EQ(f.Form.result(), QDialog::Accepted);
    EXPECT_EQ(f.Current(), QString::fromUtf8("Jürgen"));
}

// A note answers the command that refused; the next command, refused or not, replaces it.
TEST(PlayersForm, TheNoteBelongsToTheLastCommand) {
    const struct {
        const char* Refused;  // typed, then Ok (a name the file cannot hold) or Delete (the current player)
        bool ByOk;
        const char* ThenDeleted;  // typed, then Delete
        bool NoteAfter;
    } cases[] = {
        {"Łukasz", true, "Bert", false},  // another player goes
        {"Łukasz", true, "Zoe", false},   // a name that is nobody's
        {"anna", false, "Bert", false},
        {"Łukasz", true, "anna", true},   // refused again: the current player's note
    };
    for (const auto& c : cases) {
        TPlayersFixture f({"anna", "Bert"}, "anna");
        f.Type(QString::fromUtf8(c.Refused));
        c.ByOk ? f.Form.Ok() : f.Form.Delete();
        // Without a note at this point the cases that expect none afterwards would pass for
        // nothing.
        ASSERT_FALSE(f.Form.NoteLbl->isHidden()) << c.Refused;
        f.Type(QString::fromUtf8(c.ThenDeleted));
        f.Form.Delete();
        EXPECT_EQ(!f.Form.NoteLbl->isHidden(), c.NoteAfter) << c.Refused << " then " << c.ThenDeleted;
        if (c.NoteAfter) {
            // The first note was visible too, so only the text shows that it was replaced.
            EXPECT_EQ(f.Form.NoteLbl->text(), CurrentPlayerNote);
        }
    }
}

TEST(PlayersForm, AFullListTakesNoNewPlayerButStillSwitches) {
    TGameState state;
    // Three digits with leading zeros make the sorted order that of the numbers, so P000 is the
    // first player.
    for (int i = 0; i < MaxPlayers; ++i)
        state.PlayerList.Add(std::make_unique<TPlayer>(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))));
    state.CurrentPlayer = state.PlayerList.Players(0);
    TPlayersForm form;
    form.Prepare(state);

    form.PlayersComboBox->setEditText("Neu");
    form.Ok();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.PlayerList.Count(), MaxPlayers);
    EXPECT_EQ(state.CurrentPlayer, state.PlayerList.Players(0));
    EXPECT_EQ(form.NoteLbl->text(), PlayerListFullNote);
    EXPECT_FALSE(form.NoteLbl->isHidden());

    // Finds P100 whatever the letter case, so no place in the full list is needed. The test relies
    // on MaxPlayers being above 100.
    form.PlayersComboBox->setEditText("p100");
    form.Ok();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.CurrentPlayer->Name, "P100");
}

TEST(PlayersForm, TakesAtMostTwentyTypedCharacters) {
    TPlayersFixture f({"anna"}, "anna");
    QLineEdit* edit = f.Form.PlayersComboBox->lineEdit();
    edit->clear();
    for (int i = 0; i < 25; ++i)
        driver::Press(edit, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QString(20, QLatin1Char('x')));
}

TEST(PlayersForm, EnterChoosesAndEscapeCancelsKeepingDeletions) {
    // Declared before the owner, so the state outlives the dialog that the owner destroys.
    TGameState state;
    QWidget owner;  // the dialog goes with it
    for (const char* name : {"anna", "Bert", "Carl"})
        state.PlayerList.Add(std::make_unique<TPlayer>(QString::fromLatin1(name)));
    state.CurrentPlayer = state.PlayerList.Find("Bert");
    // Kept because the first opening changes the current player; it stays valid as Bert is never
    // deleted here.
    TPlayer* bert = state.CurrentPlayer;

    // Enter in the name field presses OK.
    const auto shown1 = driver::OnceShown([] { return PlayersDialog(); }, [](QDialog& d) {
        auto& form = static_cast<TPlayersForm&>(d);
        form.PlayersComboBox->setEditText("Dora");
        driver::Press(form.PlayersComboBox->lineEdit(), Qt::Key_Return);
    });
    // Returns only once the dialog is closed, so the handler that answers it has to be set up
    // beforehand.
    EXPECT_TRUE(ShowPlayersDialog(state, &owner));
    EXPECT_EQ(state.CurrentPlayer->Name, "Dora");
    TPlayersForm* first = PlayersDialog();

    // Delete two, then cancel: the deletions stay, the current player does not change.
    state.CurrentPlayer = bert;
    // Bert is current again at this point; otherwise Dora, chosen in the first opening, could not
    // be deleted.
    const auto shown2 = driver::OnceShown([] { return PlayersDialog(); }, [](QDialog& d) {
        auto& form = static_cast<TPlayersForm&>(d);
        EXPECT_TRUE(form.NoteLbl->isHidden());
        // The dialog is reused, so the "Dora" typed last time must have given way to the current
        // player's name.
        EXPECT_EQ(form.PlayersComboBox->currentText(), "Bert");
        for (const char* name : {"anna", "Dora"}) {
            form.PlayersComboBox->setEditText(name);
            form.DeleteBtn->click();
        }
        driver::Press(form.PlayersComboBox->lineEdit(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowPlayersDialog(state, &owner));
    EXPECT_EQ(PlayersDialog(), first);  // kept, not made anew
    EXPECT_EQ(state.CurrentPlayer, bert);
    // Three players plus Dora, less the two deleted. An ASSERT, because the names are read by
    // index next.
    ASSERT_EQ(state.PlayerList.Count(), 2);
    EXPECT_EQ(state.PlayerList.Names(0), "Bert");
    EXPECT_EQ(state.PlayerList.Names(1), "Carl");

    // The close box cancels as well.
    const auto shown3 = driver::OnceShown([] { return PlayersDialog(); }, [](QDialog& d) {
        // A name that OK would have selected, so Bert staying current proves that closing took
        // nothing over.
        static_cast<TPlayersForm&>(d).PlayersComboBox->setEditText("Carl");
        d.close();
    });
    EXPECT_FALSE(ShowPlayersDialog(state, &owner));
    EXPECT_EQ(state.CurrentPlayer, bert);
}
