// SPDX-License-Identifier: GPL-3.0-or-later
// The info box's layout: its buttons always lie wholly inside it, centred as the box places them.
#include "InfoBox.h"
#include "TextFitCheck.h"
#include "WindowWaiter.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

const QString RestartText =
    QStringLiteral(" Neustart:\r\nDu beginnst von vorn.\r\nDu hast 0 Punkte.\r\nDu startest mit Level 1.");

struct TShown {
    const char* Name;
    bool Visible;
    QRect Rect;
};

std::vector<TShown> Buttons(const TInfoBoxLayout& l) {
    return {{"Yes", l.YesVisible, l.YesButton},   {"OK", l.OkVisible, l.OkButton},
            {"No", l.NoVisible, l.NoButton},      {"Close", l.HelpVisible, l.CloseButton},
            {"Update", l.UpdateVisible, l.UpdateButton}};
}

// Every shown button keeps the 8-pixel margin to both sides of the box.
void ExpectInside(const TInfoBoxLayout& l, const std::string& what) {
    for (const TShown& b : Buttons(l))
        if (b.Visible) {
            EXPECT_GE(b.Rect.left(), 8) << what << ": " << b.Name;
            EXPECT_LE(b.Rect.right() + 1, l.ClientSize.width() - 8) << what << ": " << b.Name;
        }
}

}  // namespace

TEST(InfoBoxLayout, ButtonsStayInsideForEveryButtonSetAndTextWidth) {
    struct TCase {
        DialogButtons Buttons;
        int NarrowWidth;  // the box's width for a text of 10 pixels
    };
    // Yes and No stand around the OK place, shown or not: 3 x 56 + 2 x 8 + margins = 200 (No
    // alone fits in 199, as the centre rounds down). The update button stands 10 pixels left of
    // the centred close button: 2 x (105 + 10 + 28) + 16 = 302.
    const TCase cases[] = {
        {0, 26},      {dbYes, 200},        {dbNo, 199},        {dbYes | dbNo, 200},
        {dbOk, 72},   {dbOk | dbYes, 200}, {dbOk | dbNo, 199}, {dbYes | dbNo | dbOk, 200},
        {dbClose, 302},                    {dbClose | dbOk, 302},
        {dbClose | dbYes, 200},            {dbClose | dbNo, 199},
        {dbClose | dbYes | dbNo, 200},
    };
    for (const TCase& c : cases) {
        for (const int textWidth : {0, 10, 129, 186, 301, 500}) {
            const std::string what =
                "buttons " + std::to_string(c.Buttons) + ", text " + std::to_string(textWidth);
            const TInfoBoxLayout l = LayoutInfoBox(QSize(textWidth, 78), c.Buttons);
            ExpectInside(l, what);
            EXPECT_EQ(l.YesVisible, bool(c.Buttons & dbYes)) << what;
            EXPECT_EQ(l.NoVisible, bool(c.Buttons & dbNo)) << what;
            EXPECT_EQ(l.OkVisible, bool(c.Buttons & dbOk)) << what;
            EXPECT_EQ(l.HelpVisible, bool(c.Buttons & dbClose)) << what;
            EXPECT_EQ(l.UpdateVisible, (c.Buttons & dbClose) && !(c.Buttons & (dbYes | dbNo))) << what;
            // Only as wide as needed: the text's width plus margins, or the narrowest box whose
            // buttons fit.
            const int expected = std::max(textWidth + 16, c.NarrowWidth);
            if (textWidth >= 10) {
                EXPECT_EQ(l.ClientSize.width(), expected) << what;
            }
            // OK and close stand centred; Yes and No stand symmetrically about the centre.
            const int w = l.ClientSize.width();
            EXPECT_LE(std::abs(l.OkButton.left() - (w - 1 - l.OkButton.right())), 1) << what;
            EXPECT_EQ(l.CloseButton, l.OkButton) << what;
            EXPECT_EQ(l.YesButton.left(), l.OkButton.left() - 64) << what;
            EXPECT_EQ(l.NoButton.left(), l.OkButton.left() + 64) << what;
            EXPECT_EQ(l.UpdateButton.left(), l.OkButton.left() - 115) << what;
            // The text panel spans the box between the margins.
            EXPECT_EQ(l.TextLabel, QRect(8, 8, w - 16, 78)) << what;
        }
    }
}

TEST(InfoBoxLayout, WideTextKeepsTheOriginalPlaces) {
    // A text wider than the buttons: the box is 16 pixels wider than it, everything as before.
    const TInfoBoxLayout l = LayoutInfoBox(QSize(300, 50), dbYes | dbNo);
    EXPECT_EQ(l.ClientSize, QSize(316, 50 + 16 + 26 + 8));
    EXPECT_EQ(l.OkButton, QRect(130, 66, 56, 26));
    EXPECT_EQ(l.YesButton, QRect(66, 66, 56, 26));
    EXPECT_EQ(l.NoButton, QRect(194, 66, 56, 26));
}

TEST(InfoBox, RestartQuestionShowsBothButtonsWhole) {
    TInfoBox box;
    box.Prepare(QStringLiteral("Neustart..."), RestartText, dbYes | dbNo);
    const QRect inner = box.rect().adjusted(8, 0, -8, 0);
    ASSERT_TRUE(box.YesButton->isVisibleTo(&box));
    ASSERT_TRUE(box.NoButton->isVisibleTo(&box));
    EXPECT_FALSE(box.OkButton->isVisibleTo(&box));
    EXPECT_TRUE(inner.contains(box.YesButton->geometry())) << box.width();
    EXPECT_TRUE(inner.contains(box.NoButton->geometry())) << box.width();
    EXPECT_EQ(box.YesButton->x(), box.width() - 1 - box.NoButton->geometry().right());
    EXPECT_GE(box.width(), 200);
    // The text stays centred over the buttons.
    EXPECT_EQ(box.TextLabel->geometry(), QRect(8, 8, box.width() - 16, box.TextLabel->height()));
    EXPECT_TRUE(box.TextLabel->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(box.windowTitle(), "Neustart...");

    // The same box reused for a wide text grows with the text and keeps its buttons centred.
    box.Prepare(QStringLiteral("T"), QString(80, QLatin1Char('W')), dbOk);
    EXPECT_GT(box.width(), 300);
    EXPECT_EQ(box.TextLabel->width(), box.width() - 16);
    EXPECT_LE(std::abs(box.OkButton->x() - (box.width() - 1 - box.OkButton->geometry().right())), 1);
}

// In the game's own fonts every caption fits its button, "&Schließen" and "&Internetupdate"
// beside its icon included, whichever buttons a call shows, and the text fits its panel.
TEST(InfoBox, EveryTextFitsItsControl) {
    if (!pegu::test::MeasuringWithTheGamesFonts())
        GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
    const QString longLine = QStringLiteral("Löse das Level, indem nur eine Kugel übrig bleibt. ") +
                             QString(20, QLatin1Char('W'));
    TInfoBox box;
    for (const DialogButtons buttons : {DialogButtons(dbYes | dbNo), DialogButtons(dbOk), DialogButtons(dbClose),
                                        DialogButtons(dbClose | dbOk), DialogButtons(dbYes | dbNo | dbOk)}) {
        for (const QString& text : {RestartText, longLine}) {
            box.Prepare(QStringLiteral("Pegu"), text, buttons);
            box.show();
            const QStringList faults = pegu::test::TextsThatDoNotFit(&box);
            EXPECT_TRUE(faults.isEmpty()) << "buttons " << buttons << ": " << faults.join('\n').toStdString();
            box.hide();
        }
    }
}

TEST(InfoBox, NoticesQuestionsAndTheRulesEachFreeTheBoxButAYes) {
    // What the box shows and how it is answered; the shared box is asked for afterwards.
    const auto answered = [](QPushButton* TInfoBox::*button, bool close = false) {
        return test::WhenModal<TInfoBox>("the box", [button, close](TInfoBox* box) {
            if (close)
                box->close();  // the system's close button
            else
                (box->*button)->click();
        });
    };
    {
        const auto ok = answered(&TInfoBox::OkButton);
        InfoBoxTell(QStringLiteral("Spiel..."), QStringLiteral("Text"));
        EXPECT_TRUE(ok.Acted());
        EXPECT_EQ(InfoBox(), nullptr);
    }
    {
        const auto no = answered(&TInfoBox::NoButton);
        EXPECT_FALSE(InfoBoxConfirm(QStringLiteral("Neustart..."), QStringLiteral("Text")));
        EXPECT_EQ(InfoBox(), nullptr);
    }
    {
        // Closed otherwise than by No, a question counts as answered yes; the box stays.
        const auto closed = answered(nullptr, true);
        EXPECT_TRUE(InfoBoxConfirm(QStringLiteral("Neustart..."), QStringLiteral("Text")));
        EXPECT_NE(InfoBox(), nullptr);
    }
    {
        const auto yes = answered(&TInfoBox::YesButton);
        EXPECT_TRUE(InfoBoxConfirm(QStringLiteral("Neustart..."), QStringLiteral("Text")));
        EXPECT_NE(InfoBox(), nullptr);
    }
    {
        bool updateOffered = false;
        const auto rules = test::WhenModal<TInfoBox>("the rules", [&](TInfoBox* box) {
            updateOffered = box->UpdateButton->isVisibleTo(box);
            box->CloseButton->click();
        });
        InfoBoxHelp(QStringLiteral("Regeln"), QStringLiteral("Text"));
        EXPECT_TRUE(rules.Acted());
        EXPECT_TRUE(updateOffered);
        EXPECT_EQ(InfoBox(), nullptr);
    }
}
