// SPDX-License-Identifier: GPL-3.0-or-later
// The bird window: its picture and eyes, where it stands, how it speaks and greets.
#include "BirdWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// MakeBird's callbacks hold a reference to the log, so it must outlive the bird. The tests declare
// it first for that reason.
struct SoundLog {
    int deviceTests = 0;
    QList<QByteArray> played;
    QStringList notices;
};

// A bird whose sound goes to a log instead of the speakers.
std::unique_ptr<TBirdWindow> MakeBird(SoundLog& log, bool device, bool playable) {
    auto bird = std::make_unique<TBirdWindow>();
    // device and playable are captured by value because the callbacks run long after MakeBird has
    // returned; only the log is shared.
    bird->SoundDeviceTest = [&log, device] {
        ++log.deviceTests;
        return device;
    };
    bird->PlaySound = [&log, playable](const QByteArray& wave) {
        log.played.append(wave);
        return playable;
    };
    bird->ShowNotice = [&log](const QString& text) { log.notices.append(text); };
    return bird;
}

class BirdWindowTest : public ::testing::Test {
protected:
    void TearDown() override { TBalloonControl::Hide(); }
};

TEST_F(BirdWindowTest, BalloonOpensTowardsTheMiddleOfTheScreen) {
    // The side is chosen by the bird's left edge against the middle at 640, not by its centre: at
    // 639 the balloon still opens to the right. The anchor is 28 pixels from the left edge, then
    // 10 towards the side the balloon opens to, so 639 gives 677 and 640 gives 658. The y passes
    // through unchanged.
    struct Case {
        int left;
        TBalloonPosition position;
        int anchorX;
    } const cases[] = {
        {612, blnArrowTopRight, 612 + 28 + 10},  // centred on a 1280-wide screen
        {639, blnArrowTopRight, 639 + 38},
        {640, blnArrowTopLeft, 640 + 18},  // the middle itself counts as the right half
        {1100, blnArrowTopLeft, 1100 + 28 - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(TBirdWindow::SpeakPosition(c.left, 640), c.position);
        EXPECT_EQ(TBirdWindow::SpeakAnchor(c.left, 77, BirdWidth, 640), QPoint(c.anchorX, 77));
    }
    EXPECT_EQ(TBirdWindow::SpeakTitle(QStringLiteral("Tipp: klicke hier")), QStringLiteral("Info"));
    // The match is case-sensitive and starts at the very first character, so a small t or a
    // leading blank gives no title.
    EXPECT_EQ(TBirdWindow::SpeakTitle(QStringLiteral("tipp")), QString());
    EXPECT_EQ(TBirdWindow::SpeakTitle(QStringLiteral(" Tipp")), QString());
    EXPECT_EQ(TBirdWindow::SpeakTitle(QStringLiteral("Hallo")), QString());
}

TEST_F(BirdWindowTest, FormPictureAndEyes) {
    SoundLog log;
    auto bird = MakeBird(log, false, false);
    EXPECT_EQ(bird->size(), QSize(55, 85));
    EXPECT_TRUE(bird->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(bird->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(bird->Eyes->geometry(), QRect(16, 2, 25, 17));
    EXPECT_EQ(bird->Eyes->PupilColor(), QColor(58, 110, 165));
    EXPECT_EQ(bird->Eyes->EyeColor(), QColor(Qt::white));
    EXPECT_EQ(bird->Bird->PictureOrigin(), QPoint(-1, 2));
    EXPECT_TRUE(bird->SoundOn);
    EXPECT_EQ(bird->Balloon->Duration, 0);
    EXPECT_EQ(bird->Balloon->Text, QStringList{QStringLiteral("Hallo!")});

    // Only the bird is part of the window; its eyes lie inside it.
    const QRegion shape = bird->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(54, 0)));
    EXPECT_TRUE(shape.contains(QPoint(27, 45)));
    // The eyes stand at (16, 2) in the window, and 6 and 19 are the centres of the two eyes at
    // that size.
    EXPECT_TRUE(shape.contains(QPoint(16 + 6, 2 + 8)));
    EXPECT_TRUE(shape.contains(QPoint(16 + 19, 2 + 8)));

    const QImage closed = DrawBird(false, 2.0);
    // At a ratio of 2 this is a picture of 57 x 80. Placed at (-1, 2) it reaches one pixel past
    // the 55-wide window on either side.
    EXPECT_EQ(closed.size(), QSize(114, 160));
    EXPECT_NE(closed, DrawBird(true, 2.0));
}

TEST_F(BirdWindowTest, BeakAnimationFrames) {
    const struct {
        qint64 ms;
        bool open;
    } frames[] = {{0, false}, {49, false}, {50, true}, {149, true}, {150, false},
                  {199, false}, {200, false}, {260, true}, {350, false}, {400, false}, {1000, false}};
    for (const auto& f : frames)
        EXPECT_EQ(BeakOpenAt(f.ms), f.open) << f.ms;
}

TEST_F(BirdWindowTest, CentredOnTheScreenAtItsFirstShowing) {
    SoundLog log;
    auto bird = MakeBird(log, false, false);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // This puts the top left corner at the middle of the screen, which the first showing has to
    // correct.
    bird->move(screen.center());  // as start-up does before showing
    bird->show();
    EXPECT_EQ(bird->geometry().center(), screen.center());
    bird->hide();
    bird->move(10, 10);
    bird->show();
    EXPECT_EQ(bird->pos(), QPoint(10, 10));  // only the first showing places it
}

TEST_F(BirdWindowTest, SpeakShowsOneBalloonWithTitleRulesAndClosesOnBlanks) {
    SoundLog log;
    auto bird = MakeBird(log, true, true);
    // The second argument asks for the greeting sound; false keeps the bird silent.
    bird->Speak(QStringLiteral("Hallo"), false);  // hidden: nothing
    EXPECT_TRUE(TBalloonControl::OpenBalloons().isEmpty());

    bird->show();
    bird->Speak(QStringLiteral("Tipp: nimm den Stein"), false);
    QList<TBalloon*> open = TBalloonControl::OpenBalloons();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->TitleLabel->text(), QStringLiteral("Info"));
    EXPECT_FALSE(open[0]->Icon->pixmap().isNull());

    const QRect screen = bird->screen()->geometry();
    // A new text replaces the balloon before it, so the count stays at one. Without the word Tipp
    // in front, title and icon disappear again.
    bird->Speak(QStringLiteral("Zeile eins\r\nBitte warten!"), false);
    open = TBalloonControl::OpenBalloons();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->TitleLabel->text().isEmpty());
    EXPECT_TRUE(open[0]->Icon->pixmap().isNull());
    EXPECT_EQ(open[0]->TextLabel->text(), QStringLiteral("Zeile eins\nBitte warten!"));
    // Speak stores the side it chose in Balloon->Position, and the tip is worked out from that.
    // Adding it to the balloon's corner must give the anchor for the bird's place on its screen.
    const QPoint tip = open[0]->pos() + TBalloon::ArrowTip(bird->Balloon->Position, open[0]->width(),
                                                           open[0]->height());
    EXPECT_EQ(tip, TBirdWindow::SpeakAnchor(bird->x(), bird->y(), BirdWidth,
                                            screen.x() + screen.width() / 2));
    EXPECT_EQ(bird->Balloon->Position, blnArrowTopRight);  // the centred bird opens to the right

    // Blank text opens nothing but closes the balloon that is showing.
    bird->Speak(QStringLiteral(" \r\n "), false);
    EXPECT_TRUE(TBalloonControl::OpenBalloons().isEmpty());

    bird->Speak(QStringLiteral("Hallo"), false);
    // Being disabled is checked before the text is looked at, so even blanks no longer close the
    // balloon.
    bird->setEnabled(false);
    bird->Speak(QStringLiteral("   "), false);  // disabled: nothing, the balloon stays
    EXPECT_EQ(TBalloonControl::OpenBalloons().size(), 1);
    EXPECT_TRUE(log.played.isEmpty());
    // Sound was available in this test, so the empty log shows that Speak with false does not even
    // ask for a device.
    EXPECT_EQ(log.deviceTests, 0);
}

TEST_F(BirdWindowTest, DestroyingTheBirdClosesItsBalloon) {
    SoundLog log;
    auto bird = MakeBird(log, false, false);
    bird->show();
    bird->Speak(QStringLiteral("Hallo"), false);
    EXPECT_EQ(TBalloonControl::OpenBalloons().size(), 1);
    // No events run before the check, so the balloon must be gone by the time the destructor
    // returns.
    bird.reset();
    EXPECT_TRUE(TBalloonControl::OpenBalloons().isEmpty());
}

TEST_F(BirdWindowTest, GreetingSoundRules) {
    {
        // Playing would succeed here, so the empty list shows that the device test alone stops the
        // sound.
        SoundLog log;  // no wave output: silence, no message
        auto bird = MakeBird(log, false, true);
        bird->show();
        bird->Speak(QStringLiteral("Hallo"), true);
        EXPECT_EQ(log.deviceTests, 1);
        EXPECT_TRUE(log.played.isEmpty());
        EXPECT_TRUE(log.notices.isEmpty());
    }
    {
        SoundLog log;  // plays the greeting
        auto bird = MakeBird(log, true, true);
        bird->show();
        bird->Speak(QStringLiteral("Hallo"), true);
        ASSERT_EQ(log.played.size(), 1);
        EXPECT_EQ(log.played[0], TBirdWindow::HelloWave());
        EXPECT_TRUE(log.notices.isEmpty());
        // With SoundOn off, PlayHello must leave the count at the one greeting played before.
        bird->SoundOn = false;
        bird->PlayHello();
        EXPECT_EQ(log.played.size(), 1);
    }
    {
        SoundLog log;  // the system refuses it
        // There is a device but playing fails, which, unlike a missing device, is reported to the
        // player.
        auto bird = MakeBird(log, true, false);
        bird->PlayHello();
        EXPECT_EQ(log.notices, QStringList{QStringLiteral("Ressourcenfehler!")});
    }
    {
        SoundLog log;  // whatever goes wrong on the way stays inside
        auto bird = MakeBird(log, true, true);
        // Replaces the logging callback with one that throws; PlayHello has to catch it.
        bird->PlaySound = [](const QByteArray&) -> bool { throw std::runtime_error("device gone"); };
        EXPECT_NO_THROW(bird->PlayHello());
    }
}

TEST_F(BirdWindowTest, HelloIsAShortMono16BitWaveAt11025) {
    const QByteArray wave = TBirdWindow::HelloWave();
    // The header takes 44 bytes and fields up to offset 43 are read below, so a shorter array must
    // end the test here.
    ASSERT_GT(wave.size(), 44);
    const auto* b = reinterpret_cast<const uchar*>(wave.constData());
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    // WAV fields are little-endian, and reading them through qFromLittleEndian gives the same
    // numbers on any machine.
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 20), 1);      // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 22), 1);      // mono
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 24), 11025u);
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 34), 16);
    const quint32 dataBytes = qFromLittleEndian<quint32>(b + 40);
    EXPECT_EQ(wave.size(), 44 + int(dataBytes));
    // Two bytes per sample at 11025 samples a second: the limits allow 5513 to 11024 bytes of
    // data.
    const double seconds = dataBytes / 2.0 / 11025.0;
    EXPECT_GT(seconds, 0.25);
    EXPECT_LT(seconds, 0.5);
}

}  // namespace
