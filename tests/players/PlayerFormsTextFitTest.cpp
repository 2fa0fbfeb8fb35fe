// SPDX-License-Identifier: GPL-3.0-or-later
// The player and high-score dialogs in the game's own fonts: every text fits its control, for
// the longest names (20 wide letters), the largest numbers and every note.
#include "GameState.h"
#include "PlayersForm.h"
#include "ScoresForm.h"
#include "TextFitCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace pegu;

namespace {

class FormsTextFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::MeasuringWithTheGamesFonts())
            GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
        // Points as a German desktop writes them, with their thousands separators.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(savedLocale_); }

    static std::string Faults(const QWidget* window) {
        return test::TextsThatDoNotFit(window).join(QLatin1Char('\n')).toStdString();
    }
    // The widest names there can be: 20 letters "W", told apart by the last one.
    static QString WideName(int i) { return QString(19, QLatin1Char('W')) + QChar(u'W' - i); }

private:
    QLocale savedLocale_;
};

}  // namespace

// The widest name in the field, and each note the dialog can show under the buttons.
TEST_F(FormsTextFit, PlayerDialog) {
    TGameState state;
    for (int i = 0; i < MaxPlayers; ++i)
        state.PlayerList.Add(std::make_unique<TPlayer>(WideName(0) + QString::number(i)));
    while (state.PlayerList.Count() > MaxPlayers - 1)
        state.PlayerList.Remove(state.PlayerList.Count() - 1);
    state.PlayerList.Add(std::make_unique<TPlayer>(WideName(0)));
    state.CurrentPlayer = state.PlayerList.Find(WideName(0));
    ASSERT_TRUE(state.PlayerList.IsFull());

    TPlayersForm form;
    form.Prepare(state);
    form.show();
    ASSERT_EQ(form.PlayersComboBox->currentText(), WideName(0));
    EXPECT_EQ(Faults(&form), "") << "as it opens";

    const struct {
        QString Typed;
        bool ByOk;
        QString Note;
    } notes[] = {{WideName(0), false, CurrentPlayerNote},
                 {QString::fromUtf8("Łukasz"), true, UnstorableNameNote},
                 {WideName(1), true, PlayerListFullNote}};
    for (const auto& n : notes) {
        form.PlayersComboBox->setEditText(n.Typed);
        n.ByOk ? form.Ok() : form.Delete();
        ASSERT_EQ(form.NoteLbl->text(), n.Note);
        EXPECT_EQ(Faults(&form), "") << n.Note.toStdString();
    }
}

// Five rows in each ranking with the widest names, the highest level and the largest points,
// negative and positive.
TEST_F(FormsTextFit, HighScoreDialog) {
    TGameState state;
    for (int i = 0; i < 6; ++i) {
        TPlayer* p = state.PlayerList.Add(std::make_unique<TPlayer>(WideName(i)));
        p->Level = std::numeric_limits<std::int32_t>::max();
        p->Points = i % 2 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
        state.HighScores.AddEntry(*p);
    }
    TScoresForm form;
    form.SetState(state);
    form.CreateSheet();
    form.RefreshCurrentScores();
    form.show();
    form.ScoreSheet->grab();  // paints it once
    ASSERT_EQ(form.ScoreSheet->DrawnTexts.size(), 3 + 1 + 5 * 4 + 1 + 5 * 4);
    EXPECT_EQ(Faults(&form), "");
}
