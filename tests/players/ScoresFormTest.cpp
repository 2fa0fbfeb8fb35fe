// SPDX-License-Identifier: GPL-3.0-or-later
// The score sheet and the high-score dialog off screen: layout, rows, points, reset, keys.
#include "DialogSupport.h"
#include "GameState.h"
#include "ModalDriver.h"
#include "ScoreEntries.h"
#include "ScoresForm.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QFontMetrics>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

using test::Result;

// Tests the score sheet at two levels. A TScoreSheet is given two tables and painted into an image
// by PaintSheet, after which its DrawnTexts tell where each text went. A TScoresForm is given a
// TGameState, creates its sheet, and is then measured, clicked or driven by keys. Players put into
// the state by AddPlayer are what the form rebuilds its rankings from, so names placed in a table
// but not in the player list show whether a rebuild took place.
void AddPlayer(TGameState& state, const char* name, int level, int points) {
    TPlayer* p = state.PlayerList.Add(std::make_unique<TPlayer>(QString::fromUtf8(name)));
    p->Level = level;
    p->Points = points;
}

// Paints the sheet once into an image and returns it; DrawnTexts tells what went where.
QImage PaintSheet(TScoreSheet& sheet) {
    // The image is as large as the sheet, so pixel positions are sheet positions. The format has
    // no transparency, so pixel() can be compared directly with a colour's rgb().
    QImage image(sheet.size(), QImage::Format_RGB32);
    QPainter p(&image);
    sheet.Paint(p);
    return image;
}

// Matches the whole text and returns the first hit, so "1." would give the all-time table's row
// even when both tables have one. The pointer goes into DrawnTexts and holds until that list
// changes.
const TSheetText* FindText(const TScoreSheet& sheet, const QString& text) {
    for (const TSheetText& t : sheet.DrawnTexts)
        if (t.Text == text)
            return &t;
    return nullptr;
}

// Sets German separators for one scope. The destructor puts the old default back even when a
// failed ASSERT leaves the test early.
class GermanLocale {
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(saved_); }

private:
    // Members are built before the constructor's body runs, so this holds the default from before
    // the change.
    QLocale saved_;
};

}  // namespace

TEST(ScoresForm, LaysItselfOutAroundTheSheet) {
    const TScoresLayout l = LayoutScoresForm(QSize(110, 24), QSize(272, 264), QSize(56, 26));
    // The width is 272 plus a margin of 8 on both sides. The height adds up as 8 + 24 + 8 for the
    // title, 264 for the sheet, 8 + 26 + 8 for the buttons: 346.
    EXPECT_EQ(l.ClientSize, QSize(288, 346));
    // The title is centred: (288 - 110) / 2 = 89.
    EXPECT_EQ(l.Title, QRect(89, 8, 110, 24));
    EXPECT_EQ(l.Sheet, QRect(8, 40, 272, 264));
    EXPECT_EQ(l.ClearBtn, QRect(32, 312, 56, 26));
    // Both buttons keep 32 pixels from their side: 288 - 32 - 56 = 200.
    EXPECT_EQ(l.OkBtn, QRect(200, 312, 56, 26));
    // An odd leftover rounds toward zero.
    EXPECT_EQ(LayoutScoresForm(QSize(111, 24), QSize(272, 264), QSize(56, 26)).Title.left(), 88);

    TGameState state;
    TScoresForm form;
    form.SetState(state);
    form.CreateSheet();
    EXPECT_EQ(form.windowTitle(), "High Scores...");
    // The title's line is 24 pixels high, or as high as a taller face that stands in for Times
    // New Roman needs; everything below moves down with it.
    const int down = std::max(0, QFontMetrics(form.ScoresTitleLbl->font()).height() - 24);
    EXPECT_EQ(form.ScoresTitleLbl->height(), 24 + down);
    // A face 27 pixels high gives down = 3: the form is then 349 high, the sheet starts at 43 and
    // the buttons at 315.
    EXPECT_EQ(form.size(), QSize(288, 346 + down));
    EXPECT_EQ(form.ScoreSheet->geometry(), QRect(8, 40 + down, 272, 264));
    EXPECT_EQ(form.ClearBtn->geometry(), QRect(32, 312 + down, 56, 26));
    EXPECT_EQ(form.OkBtn->geometry(), QRect(200, 312 + down, 56, 26));
    EXPECT_EQ(form.ScoresTitleLbl->text(), "Bestenliste");
    EXPECT_EQ(form.ScoresTitleLbl->y(), 8);
    // QRect::center() rounds in whole pixels: a title from 89 to 198 has its centre at 143, so one
    // pixel either way is allowed.
    EXPECT_NEAR(form.ScoresTitleLbl->geometry().center().x(), 144, 1);
    EXPECT_TRUE(form.OkBtn->isDefault());
}

TEST(ScoresForm, FormatsPointsWithTheLocalesSeparators) {
    // Without this the separators would follow the locale of the machine.
    GermanLocale german;
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1234, "1.234"}, {-1234567, "-1.234.567"}, {-5, "-5"}};
    for (const auto& [points, text] : cases)
        EXPECT_EQ(FormatPoints(points), text) << points;
}

TEST(ScoresForm, EmptyTablesShowFrameHeadingsAndTitlesOnly) {
    THighScores high, current;
    TScoreSheet sheet;
    sheet.HighScores = &high;
    sheet.CurrentScores = &current;
    const QImage image = PaintSheet(sheet);

    QStringList texts;
    for (const TSheetText& t : sheet.DrawnTexts)
        texts << t.Text;
    EXPECT_EQ(texts, QStringList({"Namen", "Level", "Punkte", AllTimeScoresTitle, CurrentScoresTitle}));
    const int w = TScoreSheet::SheetWidth, h = TScoreSheet::SheetHeight;
    EXPECT_EQ(sheet.size(), QSize(272, 264));
    const TSheetText* namen = FindText(sheet, "Namen");
    EXPECT_EQ(namen->Rect.topLeft(), QPoint(28, 12));
    // QRect::right() is the last pixel inside, so one is added to get the edge. Level ends at 272
    // - 80 = 192, Punkte at 264.
    EXPECT_EQ(FindText(sheet, "Level")->Rect.right() + 1, w - 80);
    EXPECT_EQ(FindText(sheet, "Punkte")->Rect.right() + 1, w - 8);
    const TSheetText* first = FindText(sheet, AllTimeScoresTitle);
    EXPECT_EQ(first->Rect.topLeft(), QPoint(8, 12 + namen->Rect.height() + 8));
    // No rows: the second title follows the first after the 16-pixel gap only.
    EXPECT_EQ(FindText(sheet, CurrentScoresTitle)->Rect.top(),
              first->Rect.top() + first->Rect.height() + 8 + 16);

    // The sunken frame: shadow at the top and left, highlight at the right and bottom.
    const QPalette pal = sheet.palette();
    const QRgb shadow = pal.color(QPalette::Dark).rgb(), light = pal.color(QPalette::Light).rgb();
    EXPECT_EQ(image.pixel(0, 0), shadow);
    // The lower left corner belongs to the shadow, so the bottom highlight must not cover it.
    EXPECT_EQ(image.pixel(0, h - 1), shadow);
    EXPECT_EQ(image.pixel(w / 2, 0), shadow);
    EXPECT_EQ(image.pixel(w - 1, h - 1), light);
    EXPECT_EQ(image.pixel(w - 1, h / 2), light);
    // With no rows this spot lies below all texts and inside the frame, so it shows the plain
    // background.
    EXPECT_EQ(image.pixel(w / 2, h - 3), sheet.BackColor.rgb());
}

TEST(ScoresForm, RowsOnlyForExistingEntriesAlignedUnderTheHeadings) {
    GermanLocale german;
    THighScores high, current;
    high.AddEntry(Result("Bert", 12, 25000));
    high.AddEntry(Result("anna", 3, -1500));
    current.AddEntry(Result("Jörg", 1, 0));
    TScoreSheet sheet;
    sheet.HighScores = &high;
    sheet.CurrentScores = &current;
    PaintSheet(sheet);
    const int w = TScoreSheet::SheetWidth;

    for (const char* absent : {"3.", "4.", "5."})
        EXPECT_EQ(FindText(sheet, absent), nullptr) << absent;

    const TSheetText* title1 = FindText(sheet, AllTimeScoresTitle);
    const int row1 = title1->Rect.top() + title1->Rect.height() + 8;
    struct Row {
        const char* rank;
        const char* name;
        const char* level;
        const char* points;
        int top;
    };
    const TSheetText* title2 = FindText(sheet, CurrentScoresTitle);
    // Two rows of 16 pixels and the gap of 16 put the second title 48 pixels below the first row.
    EXPECT_EQ(title2->Rect.top(), row1 + 2 * 16 + 16);
    const int row3 = title2->Rect.top() + title2->Rect.height() + 8;
    const Row rows[] = {{"1.", "Bert", "12", "25.000", row1},
                        {"2.", "anna", "3", "-1.500", row1 + 16},
                        {"1.", "Jörg", "1", "0", row3}};
    // DrawnTexts lists each row as rank, name, level, points.
    int at = 4;  // after the headings and the first title
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Entries 0 to 3 are three headings and a title, 4 to 11 the two all-time rows, 12 the
        // second title, 13 to 16 the last row.
        if (at == 12)
            ++at;  // the second title
        // Stops before t[3] could read past the end of the list.
        ASSERT_LT(at + 3, sheet.DrawnTexts.size());
        const TSheetText* t = &sheet.DrawnTexts[at];
        EXPECT_EQ(t[0].Text, r.rank);
        EXPECT_EQ(t[0].Rect.topLeft(), QPoint(8, r.top));
        EXPECT_EQ(t[1].Text, QString::fromUtf8(r.name));
        EXPECT_EQ(t[1].Rect.topLeft(), QPoint(24, r.top));
        EXPECT_EQ(t[2].Text, r.level);
        EXPECT_EQ(t[2].Rect.right() + 1, w - 80);
        EXPECT_EQ(t[3].Text, r.points);
        EXPECT_EQ(t[3].Rect.right() + 1, w - 8);
        EXPECT_EQ(t[3].Rect.top(), r.top);
        at += 4;
    }
    // 17 texts in all, so nothing was drawn beyond the rows checked.
    EXPECT_EQ(sheet.DrawnTexts.size(), 4 + 8 + 1 + 4);
}

// The level and points of a row come out the same beside a short name and a narrowed one.
TEST(ScoresForm, ANarrowedNameLeavesTheRestOfItsRowInTheRowsFont) {
    const char* names[] = {"Bert", "WWWWWWWWWWWWWWWWWWWW"};
    QList<TSheetText> rows[2];  // rank, name, level, points
    for (int n = 0; n < 2; ++n) {
        // New tables and a new sheet for both names, so no font carries over from one painting to
        // the other.
        THighScores high, current;
        high.AddEntry(Result(names[n], 12, 25000));
        TScoreSheet sheet;
        sheet.HighScores = &high;
        sheet.CurrentScores = &current;
        PaintSheet(sheet);
        rows[n] = sheet.DrawnTexts.mid(4, 4);
        ASSERT_EQ(rows[n].size(), 4);
        // A long name is narrowed, not cut: its text stays complete.
        ASSERT_EQ(rows[n][1].Text, names[n]);
    }
    // If the long name had not been narrowed, the comparison below would prove nothing.
    ASSERT_LT(rows[1][1].Font.stretch(), rows[0][1].Font.stretch());
    for (int i : {2, 3})
        EXPECT_EQ(rows[1][i].Font, rows[0][i].Font) << rows[0][i].Text.toStdString();
}

TEST(ScoresForm, ResetRebuildsTheAllTimeTableAndShowsItAtOnce) {
    TGameState state;
    AddPlayer(state, "anna", 4, 300);
    AddPlayer(state, "Bert", 9, 1200);
    AddPlayer(state, "Carl", 2, -40);
    // Zeno is no player, so a table rebuilt from the player list cannot hold him.
    state.HighScores.AddEntry(Result("Zeno", 30, 99999));
    state.CurrentScores.AddEntry(Result("Alt", 1, 1));

    TScoresForm form;
    form.SetState(state);
    form.CreateSheet();
    form.show();
    QApplication::processEvents();  // the first showing
    // Whatever is found in the list later was painted by the click and not by the first showing.
    form.ScoreSheet->DrawnTexts.clear();
    form.ClearBtn->click();  // no question asked

    ASSERT_EQ(state.HighScores.Count(), 3);
    // The order is by points, 1200, 300 and -40, while the player list itself has anna first.
    const char* order[] = {"Bert", "anna", "Carl"};
    const int levels[] = {9, 4, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.HighScores.Name(i), order[i]);
        EXPECT_EQ(state.HighScores.Level(i), levels[i]);
    }
    EXPECT_EQ(state.CurrentScores.Count(), 1);  // untouched
    // Painted already, without waiting for the event loop.
    EXPECT_NE(FindText(*form.ScoreSheet, "Bert"), nullptr);
    EXPECT_EQ(FindText(*form.ScoreSheet, "Zeno"), nullptr);
    EXPECT_TRUE(form.isVisible());
}

TEST(ScoresForm, OpeningRebuildsTheCurrentRankingAndEnterOrEscapeCloses) {
    TGameState state;
    QWidget owner;  // the dialog goes with it
    AddPlayer(state, "anna", 4, 300);
    AddPlayer(state, "Bert", 9, 1200);
    // Weg is no player either and must be gone once the dialog opens.
    state.CurrentScores.AddEntry(Result("Weg", 1, 5000));

    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        state.PlayerList.Find("anna")->Points += 1000;  // anna now leads
        bool shown = false;
        // The callback is set up before the dialog opens, since it has to press the key while
        // ShowScoresDialog is still running.
        const auto shown1 = driver::OnceShown([] { return ScoresDialog(); }, [&shown, key](QDialog& d) {
            shown = d.isVisible();
            driver::Press(&d, key);
            EXPECT_FALSE(d.isVisible());
            // Escape counts as OK here, whereas a plain QDialog would be rejected by it.
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        ShowScoresDialog(state, &owner);
        // If the callback never ran, its own checks would be skipped without a failure; this
        // catches that.
        EXPECT_TRUE(shown);
        ASSERT_EQ(state.CurrentScores.Count(), 2);
        EXPECT_EQ(state.CurrentScores.Name(0), "anna");
        EXPECT_EQ(state.CurrentScores.Level(0), 4);
        // Opening rebuilds the current ranking and leaves the all-time table empty.
        EXPECT_EQ(state.HighScores.Count(), 0);
    }

    // A press on the focused "Löschen" by Enter still means OK, and the table stays.
    state.HighScores.AddEntry(Result("Zeno", 30, 99999));
    const auto shown2 = driver::OnceShown([] { return ScoresDialog(); }, [](QDialog& d) {
        auto& form = static_cast<TScoresForm&>(d);
        form.ClearBtn->setFocus();
        // Qt lets Enter press a focused button of a dialog by default, which here would be the
        // reset.
        driver::Press(form.ClearBtn, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ShowScoresDialog(state, &owner);
    // A reset would have rebuilt the table from the players and put anna first.
    EXPECT_EQ(state.HighScores.Name(0), "Zeno");
}
