// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the scrolling text: the roll's arithmetic, bold and link lines, hover and clicks.
#include "ScrollingText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Rolls texts by calling Tick directly and checks both the numbers and the pixels of the buffer
// the text is painted into. No test here runs the event loop, so the widget's own timer cannot add
// steps in between and one tick moves the text by exactly one pixel. A size and lines are set
// first, then SetActive puts the roll at the bottom edge, and the ticks take it from there. Links
// go to a recording subclass that notes the address instead of opening it.
class RecordingText : public TScrollingText {
public:
    QStringList opened;
    bool OpenLink(const QString& url) override {
        opened.append(url);
        return true;
    }
};

// Aims at the middle of the width, where the centred lines have their text. sendEvent handles the
// move before it returns, so the hover state can be checked at once.
void moveMouse(QWidget* w, int y) {
    const QPointF p(w->width() / 2.0, y);
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A press without a release is enough, as a link opens on the press.
void click(QWidget* w, int y) {
    const QPointF p(w->width() / 2.0, y);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Pixels of the buffer close to a colour, within a row range.
int countNear(const QImage& img, QColor c, int fromRow = 0, int toRow = -1, int tolerance = 60) {
    if (toRow < 0)
        toRow = img.height();
    int n = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // The differences of the three channels are added up and compared with the tolerance;
            // the outcome counts as 1 or 0. The default of 60 also takes in pixels slightly off
            // the colour, as at smoothed edges, while 0 asks for the exact colour.
            n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                     std::abs(p.blue() - c.blue()) <=
                 tolerance;
        }
    return n;
}

// Stands in for the timer. On an inactive text the ticks have no effect.
void ticks(TScrollingText& t, int n) {
    for (int i = 0; i < n; ++i)
        t.Tick();
}

}  // namespace

TEST(ScrollingText, DefaultsAndInterval) {
    TScrollingText t;
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.Offset(), -1);
    EXPECT_EQ(t.Step(), 1);
    EXPECT_EQ(t.Interval(), 30);
    EXPECT_EQ(t.TimerInterval(), 1000);  // until SetInterval is called
    EXPECT_EQ(t.Color, QColor(154, 123, 31));
    EXPECT_EQ(t.TextColor, QColor(0, 0, 128));
    EXPECT_EQ(t.MaxLineWidth(), 0);

    // Zero and negative intervals fall back to 30. SetInterval passes the value on to the timer
    // even when it equals the default, which ends the 1000 the timer starts with.
    const struct { int in, out; } cases[] = {{0, 30}, {-5, 30}, {1, 1}, {35, 35}};
    for (const auto& c : cases) {
        t.SetInterval(c.in);
        EXPECT_EQ(t.Interval(), c.out);
        EXPECT_EQ(t.TimerInterval(), c.out);
    }
}

TEST(ScrollingText, RollsUpFromTheBottomAndStartsAgain) {
    TScrollingText t;
    t.resize(200, 100);
    t.Lines = {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")};
    t.Tick();
    EXPECT_EQ(t.Offset(), -1) << "inactive: no tick";

    t.SetActive(true);
    const int lh = t.LineHeight();
    ASSERT_GT(lh, 0);
    EXPECT_EQ(t.LineHeight(), QFontMetrics(TScrollingText::TextFont()).height());
    // Rounded down: a line that is partly in view is not counted.
    EXPECT_EQ(t.VisibleLines(), 100 / lh);
    EXPECT_EQ(t.Offset(), 100) << "the text starts below the bottom edge";

    t.Tick();
    EXPECT_EQ(t.Offset(), 99);
    EXPECT_EQ(t.FirstLine(), 0);
    EXPECT_EQ(t.LastLine(), 2) << "capped at the last line";

    // Once line 0 is whole, it sits at the bottom and nothing is drawn above it.
    ticks(t, lh - 1);
    EXPECT_EQ(t.Offset(), 100 - lh);
    EXPECT_EQ(countNear(t.Buffer(), t.TextColor, 0, 100 - lh), 0);
    EXPECT_GT(countNear(t.Buffer(), t.TextColor, 100 - lh, 100), 0);

    // Line 0 leaves the top: the first drawn line becomes 1.
    ticks(t, 100 - lh);
    EXPECT_EQ(t.Offset(), 0);
    EXPECT_EQ(t.FirstLine(), 0);
    ticks(t, lh);
    EXPECT_EQ(t.Offset(), -lh);
    EXPECT_EQ(t.FirstLine(), 1);

    // The tick on which the last line has gone puts the roll back at the bottom.
    ticks(t, 2 * lh - 1);
    // The three lines are 3 * lh high together, so at -3 * lh + 1 one pixel row of the last line
    // remains.
    EXPECT_EQ(t.Offset(), -3 * lh + 1);
    EXPECT_EQ(t.FirstLine(), 2);
    t.Tick();
    EXPECT_EQ(t.FirstLine(), 3);
    EXPECT_EQ(t.Offset(), 100);
    EXPECT_EQ(countNear(t.Buffer(), t.TextColor, 0, 100), 0);
    t.Tick();
    EXPECT_EQ(t.Offset(), 99);

    t.SetActive(false);
    t.Tick();
    // Switching off freezes the roll where it is and does not put it back.
    EXPECT_EQ(t.Offset(), 99);
}

TEST(ScrollingText, LastLineFollowsTheVisibleLines) {
    TScrollingText t;
    t.resize(200, 100);
    for (int i = 0; i < 50; ++i)
        t.Lines.append(QString::number(i));
    t.SetActive(true);
    const int lh = t.LineHeight();
    ticks(t, 100 + 5 * lh);  // offset -5 lh
    EXPECT_EQ(t.FirstLine(), 5);
    EXPECT_EQ(t.LastLine(), 5 + t.VisibleLines() + 1);
}

TEST(ScrollingText, HashLinesAreBoldWithoutTheHash) {
    TScrollingText t;
    t.resize(300, 60);
    // The hash is found although blanks stand before it, and the blanks at both ends are dropped
    // before the line is centred.
    t.Lines = {QStringLiteral("  #Titel  ")};
    t.SetActive(true);
    // Leaves the offset at half a line height + 10, so the line lies clear of the top edge.
    ticks(t, 60 - t.LineHeight() / 2 - 10);  // the line stands in view

    QFont bold = TScrollingText::TextFont();
    bold.setBold(true);
    const int w = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Titel"));
    const int left = (300 - w) / 2;
    // The bounds start beyond the opposite edges, so the first inked pixel sets both of them.
    int minX = 300, maxX = -1, ink = 0;
    const QImage& img = t.Buffer();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != t.Color) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                ++ink;
            }
    ASSERT_GT(ink, 0);
    // As the line is centred, a # still in the text would push its left edge out by half the width
    // of the sign.
    EXPECT_GE(minX, left - 1) << "a # was drawn in front";
    EXPECT_LE(maxX, left + w + 1);

    // The same word in regular weight leaves less ink.
    TScrollingText plain;
    plain.resize(300, 60);
    plain.Lines = {QStringLiteral("Titel")};
    plain.SetActive(true);
    ticks(plain, 60 - plain.LineHeight() / 2 - 10);
    // Background pixels are counted here, with no tolerance: more background in the plain text
    // means less ink than in the bold one.
    EXPECT_GT(countNear(plain.Buffer(), plain.Color, 0, -1, 0),
              countNear(t.Buffer(), t.Color, 0, -1, 0));
}

TEST(ScrollingText, LinkLinesAreBlueAndRedUnderTheMouse) {
    RecordingText t;
    t.resize(300, 100);
    t.Lines = {QStringLiteral("http://kopf.example"), QStringLiteral("http://www.example.org"),
               QStringLiteral("  http://eingerueckt.example"), QStringLiteral("Ende")};
    t.SetActive(true);
    const int lh = t.LineHeight();
    ticks(t, 100);  // offset 0: all lines in view, line i at y = i * lh
    ASSERT_EQ(t.Offset(), 0);

    const QColor blue(0, 0, 255), red(255, 0, 0);
    auto rows = [&](int line) { return std::pair{line * lh, (line + 1) * lh}; };
    for (int line : {0, 1, 2}) {
        const auto [from, to] = rows(line);
        EXPECT_GT(countNear(t.Buffer(), blue, from, to), 0) << "line " << line;
    }
    EXPECT_EQ(countNear(t.Buffer(), red), 0);

    // Hovering line 1: the hand; after the next tick the line is red and underlined.
    moveMouse(&t, lh + lh / 2);
    EXPECT_EQ(t.HoverLine(), 1);
    EXPECT_EQ(t.cursor().shape(), Qt::PointingHandCursor);
    t.Tick();
    auto [from, to] = rows(1);
    --from, --to;  // the tick moved everything up by one
    EXPECT_GT(countNear(t.Buffer(), red, from, to), 0);
    EXPECT_EQ(countNear(t.Buffer(), blue, from, to), 0);
    int widestRedRun = 0;
    for (int y = from; y < to; ++y) {
        int run = 0;
        for (int x = 0; x < 300; ++x) {
            // Looks at one pixel at a time, so countNear gives 1 or 0, and a gap starts the run
            // anew. Strokes of letters make short runs; more than 60 red pixels in a row need the
            // underline.
            run = countNear(t.Buffer().copy(x, y, 1, 1), red) ? run + 1 : 0;
            widestRedRun = std::max(widestRedRun, run);
        }
    }
    EXPECT_GT(widestRedRun, 60) << "no underline";

    // The tick has moved the text up by one pixel, and the click follows it.
    click(&t, lh + lh / 2 - 1);
    EXPECT_EQ(t.opened, QStringList{QStringLiteral("http://www.example.org")});

    // The first line and an indented address are never opened.
    for (int line : {0, 2}) {
        moveMouse(&t, line * lh + lh / 2 - 1);
        // The hover line is kept for lines that are no links too; the cursor and the click are
        // what tell them apart.
        EXPECT_EQ(t.HoverLine(), line);
        EXPECT_EQ(t.cursor().shape(), Qt::ArrowCursor);
        click(&t, line * lh + lh / 2 - 1);
    }
    EXPECT_EQ(t.opened.size(), 1);
    EXPECT_FALSE(t.IsLinkLine(0));
    EXPECT_TRUE(t.IsLinkLine(1));
    EXPECT_FALSE(t.IsLinkLine(2));
    // Four lines end at index 3, so 4 and -1 are outside the text and have to be answered without
    // reading a line.
    EXPECT_FALSE(t.IsLinkLine(4));
    EXPECT_FALSE(t.IsLinkLine(-1));
}

// The fitted lines are kept from one step of the roll to the next, but a line changed in place
// or a new width is fitted anew.
TEST(ScrollingText, AChangedLineOrWidthIsFittedAnew) {
    const QString wide(40, QLatin1Char('W'));
    // From one step to the next either the line or the width changes, so a kept result that
    // ignores one of them shows up. The width goes up and then down, since a line fitted to 800
    // would be too wide for 200.
    const struct {
        QString Line;
        int Width;
    } steps[] = {{QStringLiteral("kurz"), 300}, {wide, 300}, {wide, 800}, {wide, 200}};
    TScrollingText t;
    t.Lines = {QString()};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Line.toStdString() + " in " + std::to_string(s.Width));
        // Written straight into the list, so the widget is not told of it and has to notice the
        // new text by itself.
        t.Lines[0] = s.Line;
        t.resize(s.Width, 60);
        const TFittedText expected = FitText(TScrollingText::TextFont(), s.Line, s.Width);
        EXPECT_EQ(t.ShownLine(0).Text, expected.Text);
        EXPECT_EQ(t.ShownLine(0).Font, expected.Font);
        // The room is as high as the regular font's line, even where the text was fitted with
        // another font.
        EXPECT_EQ(t.ShownLine(0).Room, QRect(0, 0, s.Width, QFontMetrics(TScrollingText::TextFont()).height()));
    }
}

TEST(ScrollingText, OpenLinkRefusesAnEmptyAddress) {
    // The class itself is used and not RecordingText, whose OpenLink says true to anything.
    TScrollingText t;
    EXPECT_FALSE(t.OpenLink(QString()));
    EXPECT_FALSE(t.OpenLink(QStringLiteral("   ")));
}

TEST(ScrollingText, MaxLineWidthIsTheWidestLine) {
    TScrollingText t;
    // The empty line has width 0 and must not disturb the maximum. The text was never set active,
    // as the about window needs this width before the roll starts.
    t.Lines = {QStringLiteral("kurz"), QStringLiteral("eine deutlich längere Zeile"), QString()};
    const QFontMetrics fm(TScrollingText::TextFont());
    EXPECT_EQ(t.MaxLineWidth(), fm.horizontalAdvance(QStringLiteral("eine deutlich längere Zeile")));
}
