// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the gradient panel: band colours and places read back from rendered pixels.
#include "Shader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// From Blue to Light the channels rise by 158, 131 and 82. Over 128 bands red grows by more than 1
// a band, so no two bands round to the same colour, and band 96 lands on exact halves in red and
// blue.
const QColor Blue(51, 94, 168);
const QColor Light(209, 225, 250);

// The widget takes the image's size first, so the gradient is laid out over exactly the pixels
// that are read back.
QImage render(TShader& shader, QSize size) {
    shader.resize(size);
    QImage image(size, QImage::Format_RGB32);
    // No gradient here contains magenta, so a pixel the shader leaves out stays recognisable.
    image.fill(Qt::magenta);
    shader.render(&image);
    return image;
}

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

}  // namespace

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct { double in; int out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3},
        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-39.5, -40}, {7.0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Shader, DefaultsAndVersion) {
    TShader s;
    EXPECT_EQ(s.FromColor(), QColor(0, 0, 255));
    EXPECT_EQ(s.ToColor(), QColor(0, 0, 0));
    // An invalid colour stands for "no mirror"; setting clNone later in these tests counts as the
    // same value.
    EXPECT_FALSE(s.FromColorMirror().isValid());
    EXPECT_FALSE(s.ToColorMirror().isValid());
    EXPECT_EQ(s.Steps(), 20);
    EXPECT_FALSE(s.Direction());
    s.setVersion(QStringLiteral("1.4.0.0"));
    EXPECT_EQ(s.Version(), QStringLiteral("1.4.1.0"));
    EXPECT_EQ(s.GetVersionNr(), 0x01040100u);
}

// The message window's bar: 286 wide, 128 bands of about 2.2 pixels. Sampled along the
// gradient in both directions.
TEST(Shader, BandsAlongEitherDirection) {
    for (bool leftToRight : {true, false}) {
        SCOPED_TRACE(leftToRight ? "left to right" : "top to bottom");
        TShader s;
        s.setFromColor(Blue);
        s.setToColor(Light);
        s.setDirection(leftToRight);
        const QImage img = render(s, leftToRight ? QSize(286, 40) : QSize(40, 286));
        // Reads by distance along the gradient and position across it, so the same expectations
        // serve both directions.
        auto at = [&](int along, int across) {
            return leftToRight ? img.pixel(along, across) : img.pixel(across, along);
        };

        EXPECT_EQ(at(0, 0), Blue.rgb());
        // Band 95 starts at 212; band 96 at 214.5, rounded to the even 214, over it.
        EXPECT_EQ(at(213, 5), rgb(168, 191, 229));
        // Band 96: red 51 + 118.5 -> 118 (even), blue 168 + 61.5 -> 62 (even).
        EXPECT_EQ(at(214, 5), rgb(169, 192, 230));
        // The last band stops one step short of the end colour.
        EXPECT_EQ(at(285, 39), rgb(208, 224, 249));

        QSet<QRgb> colours;
        for (int i = 0; i < 286; ++i) {
            colours.insert(at(i, 0));
            // Compares the two outer edges of the band, 0 and 39, at each step along the gradient.
            ASSERT_EQ(at(i, 0), at(i, 39)) << "band not uniform across at " << i;
            if (i > 0) {
                ASSERT_GE(qRed(at(i, 0)), qRed(at(i - 1, 0))) << i;
            }
        }
        // Holds only if all 128 bands stay visible: at about 2.2 pixels each, none is fully
        // painted over by the next.
        EXPECT_EQ(colours.size(), TShader::BandCount);
        EXPECT_FALSE(colours.contains(QColor(Qt::magenta).rgb())) << "gap between bands";
    }
}

// The signed offset is rounded, not the finished channel: red 209 - 118.5 gives 209 - 118 = 91,
// while rounding 90.5 itself to even would give 90.
TEST(Shader, FallingChannelsRoundHalvesToEven) {
    TShader s;
    s.setFromColor(Light);
    s.setToColor(Blue);
    s.setDirection(true);
    const QImage img = render(s, QSize(286, 10));
    // Band 96: red 209 - 118.5 -> -118, green 225 - 98.25 -> -98, blue 250 - 61.5 -> -62.
    EXPECT_EQ(img.pixel(214, 0), rgb(91, 127, 188));
}

// A channel span of 128 over 128 bands changes by exactly 1 a band, so the colour tells the band:
// red 127 is the last band, and blue 128 - 127 = 1 ends the mirror.
TEST(Shader, MirrorHalvesEachGetAFullGradient) {
    const struct { bool leftToRight; int length; int half; } cases[] = {
        {true, 200, 100}, {false, 200, 100}, {true, 201, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TShader s;
        s.setDirection(c.leftToRight);
        s.setFromColor(QColor(0, 0, 0));
        s.setToColor(QColor(128, 0, 0));
        s.setFromColorMirror(QColor(0, 0, 128));
        s.setToColorMirror(QColor(0, 0, 0));
        const QImage img =
            render(s, c.leftToRight ? QSize(c.length, 20) : QSize(20, c.length));
        auto at = [&](int along) {
            return c.leftToRight ? img.pixel(along, 10) : img.pixel(10, along);
        };
        EXPECT_EQ(at(0), rgb(0, 0, 0));
        EXPECT_EQ(at(c.half - 1), rgb(127, 0, 0));  // last band of the first half
        EXPECT_EQ(at(c.half), rgb(0, 0, 128));      // the mirror starts at the half
        EXPECT_EQ(at(c.length - 1), rgb(0, 0, 1));
        QSet<QRgb> first, second;
        for (int i = 0; i < c.half; ++i)
            first.insert(at(i));
        for (int i = c.half; i < c.length; ++i)
            second.insert(at(i));
        // Bands narrower than a pixel overwrite each other; every pixel still gets a band.
        EXPECT_EQ(first.size(), c.half);
        // With an odd length the extra pixel belongs to the mirror: 201 splits into 100 and 101.
        EXPECT_EQ(second.size(), c.length - c.half);
    }
}

// With clNone as the start colour the plain Color fills the whole panel, and the caption is drawn
// on top of it.
TEST(Shader, NoFromColorPaintsNoGradientOnlyTheCaption) {
    TShader s;
    s.setColor(Light);
    s.setFromColor(clNone);
    QImage img = render(s, QSize(120, 30));
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(img.pixel(x, y), Light.rgb());

    s.setCaption(QStringLiteral("Text"));
    img = render(s, QSize(120, 30));
    int ink = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 30; ++y)
            ink += img.pixel(x, y) != Light.rgb();
    // The number of inked pixels depends on the font, so the test asks only for some.
    EXPECT_GT(ink, 0);
}

// Each alignment must keep the text inside its own third of the 300 pixels; the gradient is off so
// that every pixel that isn't white belongs to the caption.
TEST(Shader, CaptionFollowsTheAlignment) {
    const struct { Qt::Alignment align; int lo, hi; } cases[] = {
        {Qt::AlignLeft, 0, 100}, {Qt::AlignRight, 200, 300}, {Qt::AlignHCenter, 100, 200}};
    for (const auto& c : cases) {
        TShader s;
        s.setFromColor(clNone);
        s.setColor(Qt::white);
        s.setCaption(QStringLiteral("Hallo"));
        s.setAlignment(c.align);
        const QImage img = render(s, QSize(300, 30));
        // Both start outside the image, so the first inked column replaces them.
        int minX = 300, maxX = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 30; ++y)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        EXPECT_GE(minX, c.lo) << int(c.align);
        EXPECT_LT(maxX, c.hi) << int(c.align);
    }
}

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

// Paint requests arrive through the event loop. A repaint that must not happen gives no signal to
// wait for, so events are processed for a fixed 60 ms.
void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60)
        QApplication::processEvents();
}

}  // namespace

TEST(Shader, RepaintsOnlyOnAChangedValue) {
    TShader s;
    s.resize(100, 30);
    PaintCounter counter;
    // Installed before show() so that the first paint is counted too.
    s.installEventFilter(&counter);
    s.show();
    settle();
    // Without this, a platform that never paints would pass the zero counts below for the wrong
    // reason.
    ASSERT_GT(counter.paints, 0) << "the platform never painted";

    // These values repeat the defaults, so this list must run before the changing one and must
    // follow any change of a default. The version is the exception: it differs, but setting it has
    // no effect.
    const std::function<void()> equal[] = {
        [&] { s.setFromColor(QColor(0, 0, 255)); }, [&] { s.setToColor(Qt::black); },
        [&] { s.setFromColorMirror(clNone); },      [&] { s.setSteps(20); },
        [&] { s.setDirection(false); },             [&] { s.setVersion("9.9.9.9"); }};
    for (const auto& set : equal) {
        // Reset before each setter so that a paint is charged to the setter that caused it.
        counter.paints = 0;
        set();
        settle();
        EXPECT_EQ(counter.paints, 0);
    }
    // Each value differs from the one the shader holds at that point. The mirror's end colour must
    // repaint even though no mirror start colour is set.
    const std::function<void()> changed[] = {
        [&] { s.setFromColor(QColor(0, 0, 254)); }, [&] { s.setToColorMirror(Qt::red); },
        [&] { s.setSteps(1000); }, [&] { s.setDirection(true); }};
    for (const auto& set : changed) {
        counter.paints = 0;
        set();
        settle();
        EXPECT_GT(counter.paints, 0);
    }
}
