// SPDX-License-Identifier: GPL-3.0-or-later
// Texts fitted to their controls: narrowed, then made smaller, then cut short, never wider; a
// push button's caption kept, narrowed or cut short with its "&" kept literal and the whole
// caption as the tooltip.
#include "TextFit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace pegu;

namespace {

QFont Font11() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

int Width(const TFittedText& fitted) {
    int widest = 0;
    for (const QString& line : fitted.Text.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(fitted.Font).horizontalAdvance(line));
    return widest;
}

}  // namespace

TEST(TextFit, NarrowsThenShrinksThenCutsShort) {
    const QFont font = Font11();
    const QString text = QStringLiteral("Punkte: -2147483648");
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    const struct {
        const char* name;
        int width;
        bool narrowed, smaller, cut;
    } cases[] = {
        {"room to spare", natural + 10, false, false, false},
        {"just room", natural, false, false, false},
        {"a little short", natural * 95 / 100, true, false, false},
        {"short by a fifth", natural * 78 / 100, true, false, false},
        {"short by a third", natural * 65 / 100, true, true, false},
        {"far too short", natural / 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFittedText fitted = FitText(font, text, c.width);
        EXPECT_LE(Width(fitted), c.width);
        EXPECT_EQ(fitted.Font.stretch() < 100, c.narrowed);
        EXPECT_EQ(fitted.Font.pixelSize() < 11, c.smaller);
        EXPECT_EQ(fitted.Cut, c.cut);
        EXPECT_EQ(fitted.Text == text, !c.cut);
        if (c.cut) {
            EXPECT_TRUE(fitted.Text.endsWith(QChar(0x2026)));
        }
        EXPECT_GE(fitted.Font.stretch(), NarrowestStretch);
        EXPECT_GE(fitted.Font.pixelSize() * 100, 11 * SmallestSize);
    }
}

TEST(TextFit, TheSmallestSizeIsStillTriedBeforeCuttingShort) {
    // A room that the text fills only at three quarters of its size, narrowest: pixels and points.
    const QString text = QStringLiteral("Punkte: -2147483648");
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(12);
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSizeF(12);
    for (const QFont& font : {pixels, points}) {
        QFont smallest = font;
        smallest.setStretch(NarrowestStretch);
        if (font.pixelSize() > 0)
            smallest.setPixelSize(9);
        else
            smallest.setPointSizeF(9);
        QFont nextUp = smallest;
        if (font.pixelSize() > 0)
            nextUp.setPixelSize(10);
        else
            nextUp.setPointSizeF(9.5);
        const int room = int(std::ceil(QFontMetricsF(smallest).horizontalAdvance(text)));
        ASSERT_GT(QFontMetricsF(nextUp).horizontalAdvance(text), room);
        const TFittedText fitted = FitText(font, text, room);
        EXPECT_FALSE(fitted.Cut);
        EXPECT_EQ(fitted.Text, text);
        EXPECT_EQ(font.pixelSize() > 0 ? qreal(fitted.Font.pixelSize()) : fitted.Font.pointSizeF(), 9.0);
    }
}

TEST(TextFit, EveryLineFitsAndLineEndsBecomeOne) {
    const TFittedText fitted = FitText(Font11(), QStringLiteral("kurz\r\nausgelassen -82 P.\rx"), 60);
    EXPECT_EQ(fitted.Text.count(QLatin1Char('\n')), 2);
    EXPECT_FALSE(fitted.Text.contains(QLatin1Char('\r')));
    EXPECT_LE(Width(fitted), 60);
}

TEST(TextFit, ALabelShowsWhatItsParentLetsBeSeenAndTheWholeTextAsTip) {
    QWidget parent;
    parent.resize(100, 30);
    QLabel label(&parent);
    label.setFont(Font11());
    label.setGeometry(9, 5, 111, 17);  // sticks out of its parent by 20 pixels
    EXPECT_EQ(VisibleTextWidth(&label), 91);
    // A window of its own is not cut by the one that owns it.
    QWidget box(&parent, Qt::Window);
    box.resize(300, 30);
    EXPECT_EQ(VisibleTextWidth(&box), 300);
    const QString name(20, QLatin1Char('W'));
    SetFittedText(&label, name);
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()), 91);
    EXPECT_EQ(label.toolTip(), name);
    // A text that fits needs no tip, and the font is the label's own again.
    SetFittedText(&label, QStringLiteral("Anna"));
    EXPECT_EQ(label.text(), QStringLiteral("Anna"));
    EXPECT_TRUE(label.toolTip().isEmpty());
    EXPECT_EQ(label.font().stretch(), 100);
    EXPECT_EQ(label.font().pixelSize(), 11);

    // A hint of the label's own stays its tooltip, cut short or not.
    label.setToolTip(QStringLiteral("Hinweis"));
    for (const QString& text : {name, QStringLiteral("Anna")}) {
        SetFittedText(&label, text);
        EXPECT_EQ(label.toolTip(), "Hinweis") << text.toStdString();
    }
}

TEST(TextFit, CaptionsAsShown) {
    const struct {
        const char *Caption, *Shown;
    } cases[] = {{"&OK", "OK"}, {"Rock && Roll", "Rock & Roll"}, {"&Löschen", "Löschen"}, {"Ende&", "Ende"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMnemonic(QString::fromUtf8(c.Caption)), QString::fromUtf8(c.Shown)) << c.Caption;
}

TEST(TextFit, ButtonCaptionKeptNarrowedOrCutShort) {
    const QString caption = QStringLiteral("&Rock && Roll");
    const struct {
        int Width;
        bool Narrowed, Cut;
    } cases[] = {{400, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        QPushButton button;
        button.resize(c.Width, 26);
        SetFittedText(&button, caption);
        EXPECT_EQ(button.font().stretch() < 100, c.Narrowed) << c.Width;
        if (c.Cut) {
            EXPECT_NE(button.text(), caption);
            EXPECT_EQ(button.toolTip(), "Rock & Roll");
        } else {
            EXPECT_EQ(button.text(), caption);
            EXPECT_TRUE(button.toolTip().isEmpty());
        }
    }

    // Between the two, a button just too narrow narrows its font and keeps caption and mnemonic.
    QPushButton button(caption);
    bool narrowedWhole = false;
    for (int width = button.sizeHint().width(); width > 0 && !narrowedWhole; --width) {
        button.resize(width, 26);
        SetFittedText(&button, caption);
        narrowedWhole = button.font().stretch() < 100 && button.text() == caption;
    }
    EXPECT_TRUE(narrowedWhole);
    // Wide again: fitted from the button's own font, not from the narrowed one.
    button.resize(400, 26);
    SetFittedText(&button, caption);
    EXPECT_EQ(button.font().stretch(), 100);

    // A hint of its own stays the tooltip of a cut caption.
    QPushButton hinted;
    hinted.setToolTip(QStringLiteral("Hinweis"));
    hinted.resize(10, 26);
    SetFittedText(&hinted, caption);
    EXPECT_EQ(hinted.toolTip(), "Hinweis");
}

// A kept caption font is given again only while font, caption and room are all the same.
TEST(TextFit, ACaptionFontFollowsItsCaptionRoomAndFont) {
    const QFont small = Font11();
    QFont large = small;
    large.setPixelSize(14);
    const QString rock = QStringLiteral("&Rock && Roll");
    const int rockWidth = QFontMetrics(small).horizontalAdvance(WithoutMnemonic(rock));
    const struct {
        QFont Font;
        QString Caption;
        int Width;
    } steps[] = {{small, rock, 400},
                 {small, rock, rockWidth * 85 / 100},
                 {small, rock, rockWidth * 85 / 100},
                 {small, QStringLiteral("&OK"), rockWidth * 85 / 100},
                 {large, QStringLiteral("&OK"), rockWidth * 85 / 100},
                 {large, QStringLiteral("&OK"), 15}};
    TCaptionFit fit;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Caption.toStdString() + " in " + std::to_string(s.Width));
        const QFont expected = FitText(s.Font, WithoutMnemonic(s.Caption), s.Width).Font;
        const QFont shown = fit.Font(s.Font, s.Caption, s.Width);
        EXPECT_EQ(shown, expected);
    }
}
