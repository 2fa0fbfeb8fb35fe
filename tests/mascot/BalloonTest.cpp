// SPDX-License-Identifier: GPL-3.0-or-later
// Speech balloons: layout, shape, placement at the arrow's tip, closing and hiding.
#include "Balloon.h"
#include "Services.h"
#include "TextFitCheck.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Balloons outlive the control that opened them and are listed for the whole program, so each test
// closes what it left open. Otherwise the counts of open balloons in a later test would be off.
class BalloonTest : public ::testing::Test {
protected:
    void TearDown() override { TBalloonControl::Hide(); }

    // Opens one balloon with its arrow tip at (x, y) and no duration set. The control is gone on
    // return, while the balloon stays open until it is hidden or clicked.
    static TBalloon* Open(TBalloonPosition position, const QString& title, const QString& text,
                          int x = 400, int y = 300) {
        TBalloonControl control;
        control.Title = title;
        control.Text = QStringList{text};
        control.Position = position;
        control.PixelCoordinateX = x;
        control.PixelCoordinateY = y;
        return control.Show(false);
    }
};

// The tests tell the bottom positions by comparing with blnArrowBottomLeft, so both bottom values
// must come after both top ones in the enumeration.
const TBalloonPosition AllPositions[] = {blnArrowTopLeft, blnArrowTopRight, blnArrowBottomLeft,
                                         blnArrowBottomRight};

TEST_F(BalloonTest, TitleIconAndTextPlaces) {
    for (TBalloonPosition position : AllPositions) {
        SCOPED_TRACE(int(position));
        const bool bottom = position >= blnArrowBottomLeft;
        // At the bottom positions the balloon hangs below the point and its arrow takes the upper
        // 20 pixels, which moves all content down. At the top positions the arrow takes the 20
        // pixels under the body instead.
        const int shift = bottom ? 20 : 0;

        TBalloon* withTitle = Open(position, QStringLiteral("Info"), QStringLiteral("Hallo!"));
        EXPECT_EQ(withTitle->Icon->pos(), QPoint(10, 10 + shift));
        EXPECT_FALSE(withTitle->Icon->pixmap().isNull());
        EXPECT_EQ(withTitle->TitleLabel->pos(), QPoint(34, 12 + shift));
        EXPECT_EQ(withTitle->TextLabel->pos(),
                  QPoint(10, 12 + shift + withTitle->TitleLabel->height() + 8));
        // Below the text come a margin of 10 and, at the top positions, the arrow's 20. At the
        // bottom positions those 20 are already part of the text's y.
        EXPECT_EQ(withTitle->height(), withTitle->TextLabel->y() + withTitle->TextLabel->height() +
                                           10 + (bottom ? 0 : 20));
        // The title starts at 34 to leave room for the icon, the text at 10. Whichever reaches
        // further right sets the width, plus a margin of 10.
        EXPECT_EQ(withTitle->width(),
                  qMax(34 + withTitle->TitleLabel->width(), 10 + withTitle->TextLabel->width()) + 10);

        // Opening a second balloon does not close the first, so Hide below clears both before the
        // next position.
        TBalloon* plain = Open(position, QString(), QStringLiteral("Hallo!"));
        EXPECT_TRUE(plain->Icon->pixmap().isNull());
        EXPECT_EQ(plain->TextLabel->pos(), QPoint(10, 12 + shift));
        TBalloonControl::Hide();
    }
}

TEST_F(BalloonTest, LayoutRules) {
    // Blanks only count as no title: no icon, text where the title would be.
    const TBalloonLayout blank = TBalloon::Layout(blnArrowTopLeft, QStringLiteral("  "), {40, 13}, {50, 26});
    EXPECT_FALSE(blank.HasIcon);
    EXPECT_EQ(blank.TextPos, QPoint(10, 12));
    EXPECT_EQ(blank.Height, 12 + 26 + 10 + 20);
    // The title's width counts even when it is blank: 34 + 40 + 10 = 84 against 10 + 50 + 10 = 70
    // for the text.
    EXPECT_EQ(blank.Width, 34 + 40 + 10);  // the title is wider than the text here

    const TBalloonLayout below = TBalloon::Layout(blnArrowBottomRight, QStringLiteral("Info"), {30, 13}, {200, 39});
    EXPECT_TRUE(below.HasIcon);
    EXPECT_EQ(below.TitlePos, QPoint(34, 32));
    EXPECT_EQ(below.IconPos, QPoint(10, 30));
    EXPECT_EQ(below.TextPos, QPoint(10, 32 + 13 + 8));
    // The text starts at 32 + 13 + 8 = 53. Nothing is added for the arrow under it, because the
    // shift of 20 at the top already holds it, so the height is 102.
    EXPECT_EQ(below.Height, 53 + 39 + 10);
    EXPECT_EQ(below.Width, 10 + 200 + 10);
}

TEST_F(BalloonTest, ThreeLinesMakeItThreeLinesHighAndAsWideAsTheLongest) {
    TBalloon* one = Open(blnArrowTopLeft, QString(), QStringLiteral("kurz"));
    TBalloon* three = Open(blnArrowTopLeft, QString(),
                           QStringLiteral("kurz\r\neine viel längere Zeile\r\nmittel"));
    const QFontMetrics metrics(three->TextLabel->font());
    EXPECT_EQ(three->TextLabel->width(),
              metrics.boundingRect(QStringLiteral("eine viel längere Zeile")).width());
    // Both balloons have the same margins and arrow, so two more lines of text must add exactly
    // two line spacings.
    EXPECT_EQ(three->height() - one->height(), 2 * metrics.lineSpacing());
    EXPECT_EQ(three->width(), 10 + three->TextLabel->width() + 10);
    // The \r\n breaks arrive in the label as single \n, two of them for three lines.
    EXPECT_EQ(three->TextLabel->text().count(QLatin1Char('\n')), 2);
}

TEST_F(BalloonTest, ArrowTipIsExactlyAtThePointForEveryPosition) {
    for (TBalloonPosition position : AllPositions) {
        SCOPED_TRACE(int(position));
        TBalloon* balloon = Open(position, QStringLiteral("Info"), QStringLiteral("Zeile"), 500, 333);
        const int w = balloon->width();
        const int h = balloon->height();
        const QPoint tip = TBalloon::ArrowTip(position, w, h);
        EXPECT_EQ(balloon->pos() + tip, QPoint(500, 333));

        // The shape holds the arrow up to the pixel next to the tip, and the rounded body.
        const bool bottom = position >= blnArrowBottomLeft;
        const bool left = position == blnArrowTopLeft || position == blnArrowBottomLeft;
        // The tip itself need not belong to the shape, so the check steps inwards from it: to the
        // left when the balloon stands left of the point, down when it hangs below, otherwise up.
        const QPoint nearTip = tip + QPoint(left ? -1 : 0, bottom ? 1 : -2);
        const QRegion shape = balloon->mask();
        EXPECT_TRUE(shape.contains(nearTip));
        EXPECT_EQ(shape, TBalloon::Shape(position, w, h));
        const QRect body = TBalloon::BodyRect(position, w, h);
        EXPECT_TRUE(shape.contains(body.center()));
        // Three pixels along the top edge the rounding is over, while the corner pixel itself must
        // be outside.
        EXPECT_TRUE(shape.contains(QPoint(body.left() + 3, body.top())));
        EXPECT_FALSE(shape.contains(body.topLeft()));  // the rounded corner is cut
        // This point lies in the arrow's strip but at the end away from the tip, where the window
        // must be cut out.
        EXPECT_FALSE(shape.contains(QPoint(left ? 2 : w - 3, bottom ? 5 : h - 3)));  // beside the arrow
        TBalloonControl::Hide();
    }
}

TEST_F(BalloonTest, OutlineIsWhiteAndBodyInWindowColour) {
    TBalloon* balloon = Open(blnArrowTopRight, QString(), QStringLiteral("Hallo!"));
    const QImage image = balloon->grab().toImage();
    const QRect body = TBalloon::BodyRect(blnArrowTopRight, balloon->width(), balloon->height());
    EXPECT_EQ(image.pixelColor(body.center().x(), body.top()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(body.left(), body.center().y()), QColor(Qt::white));
    // The body colour is read at x = 3, between the white outline and the text starting at 10,
    // since the centre could hit a letter.
    EXPECT_EQ(image.pixelColor(3, body.center().y()), QColor(58, 110, 165));
}

TEST_F(BalloonTest, DurationClosesByItselfZeroStays) {
    TBalloonControl control;
    control.Text = QStringList{QStringLiteral("bleibt")};
    // QPointer turns null when the balloon is deleted, so the checks below can tell a deleted
    // balloon from one still open.
    QPointer<TBalloon> stays = control.Show(false);
    EXPECT_FALSE(stays->Timer->isActive());

    control.Duration = 3;
    TBalloon* timed = control.Show(false);
    EXPECT_TRUE(timed->Timer->isActive());
    // Duration is in seconds, the timer's interval in milliseconds.
    EXPECT_EQ(timed->Timer->interval(), 3000);

    control.Duration = 1;
    QPointer<TBalloon> quick = control.Show(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quick.isNull(); }, 10000));
    // Changing Duration on the control touches only balloons opened later: the first one was shown
    // with 0 and is still there.
    EXPECT_FALSE(stays.isNull());
    EXPECT_TRUE(stays->isVisible());
}

TEST_F(BalloonTest, HideClosesEveryBalloonAndCountsThem) {
    TBalloonControl control;
    control.Text = QStringList{QStringLiteral("eins")};
    QPointer<TBalloon> first = control.Show(false);
    // Show(true) opens a translucent balloon with an alpha of 80 out of 255, about 0.31. The
    // tolerance allows for rounding of the opacity.
    QPointer<TBalloon> second = control.Show(true);
    EXPECT_NEAR(second->windowOpacity(), 80.0 / 255.0, 0.01);
    EXPECT_EQ(TBalloonControl::OpenBalloons().size(), 2);
    EXPECT_EQ(control.Hide(), 2);
    // No events are processed in between, so Hide must delete the balloons itself and not leave
    // that to the event loop.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(control.Hide(), 0);
}

TEST_F(BalloonTest, ClickClosesAndItNeverTakesTheFocus) {
    QWidget active;
    active.show();
    active.activateWindow();
    // The focus check means something only once another window really is active, hence the ASSERT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));

    QPointer<TBalloon> balloon = Open(blnArrowTopLeft, QStringLiteral("Info"), QStringLiteral("Hallo!"));
    // Gives the window system time to activate the balloon, should it try to.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &active);
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_ShowWithoutActivating));

    QTest::mouseClick(balloon->TextLabel, Qt::LeftButton);  // passes through to the window
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isNull(); }, 10000));
    EXPECT_EQ(TBalloonControl::OpenBalloons().size(), 0);
}

TEST_F(BalloonTest, BodyIsTrimmedAndIconsHaveTheirNames) {
    TBalloonControl control;
    // The breaks and blanks around the text and the blank second entry must all go, leaving one
    // line.
    control.Text = QStringList{QStringLiteral("  \r\nHallo!\r\n  "), QStringLiteral(" ")};
    TBalloon* balloon = control.Show(false);
    EXPECT_EQ(balloon->TextLabel->text(), QStringLiteral("Hallo!"));

    EXPECT_EQ(BalloonIconName(blnInfo), QStringLiteral("INFO"));
    EXPECT_EQ(BalloonIconName(blnError), QStringLiteral("ERROR"));
    EXPECT_EQ(BalloonIconName(blnWarning), QStringLiteral("WARNING"));
    // A value outside the enumeration falls back to the info icon.
    EXPECT_EQ(BalloonIconName(static_cast<TBalloonType>(7)), QStringLiteral("INFO"));
    // At a pixel ratio of 2 the icon holds 32 x 32 pixels but still takes 16 x 16 in the layout.
    EXPECT_EQ(BalloonIcon(QStringLiteral("ERROR"), 2.0).deviceIndependentSize(), QSizeF(16, 16));
}

}  // namespace

// What the bird says, in the game's own fonts: the title (bold) and every line of the text fit
// the balloon, which grows with them.
TEST_F(BalloonTest, EveryTextFitsInTheGamesFonts) {
    // Widths depend on the fonts installed, so with others the result would say nothing about the
    // game.
    if (!test::MeasuringWithTheGamesFonts())
        GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
    // The entries cover a short line, several lines, a text that sets the width and a title that
    // sets it.
    const struct {
        QString Title, Text;
    } said[] = {{QString(), QStringLiteral("Hallo")},
                {QString(), GetSystemInformation() + QStringLiteral("\r\nBitte warten!")},
                {QStringLiteral("Info"), QStringLiteral("Tipp: ") + QString(60, QLatin1Char('W'))},
                {QString(30, QLatin1Char('W')), QStringLiteral("kurz")}};
    for (const auto& s : said) {
        for (TBalloonPosition position : AllPositions) {
            const TBalloon* balloon = Open(position, s.Title, s.Text);
            // Comparing the joined list with an empty string makes a failure print the texts that
            // do not fit.
            EXPECT_EQ(test::TextsThatDoNotFit(balloon).join(QLatin1Char('\n')).toStdString(), "")
                << s.Text.left(20).toStdString() << ", position " << int(position);
            TBalloonControl::Hide();
        }
    }
}
