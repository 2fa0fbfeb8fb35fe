// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tone's WAVE image and of playing sound, with and without a sound server.
#include "Services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace pegu;

namespace {

QByteArray header(quint32 samples) {
    QByteArray h = QByteArray::fromHex("52494646" "00000000" "57415645" "666d7420" "12000000"
                                       "0100" "0100" "112b0000" "112b0000" "0100" "0800" "0000"
                                       "64617461" "00000000");
    qToLittleEndian<quint32>(38 + samples, h.data() + 4);
    qToLittleEndian<quint32>(samples, h.data() + 42);
    return h;
}

QList<int> samplesOf(const QByteArray& image) {
    QList<int> samples;
    for (qsizetype i = 46; i < image.size(); ++i)
        samples.append(static_cast<quint8>(image[i]));
    return samples;
}

// A sound server of the test command is reachable through the private runtime folder.
bool soundServerExpected() {
    if (qEnvironmentVariableIsSet("PEGU_TEST_NO_SOUND_SERVER"))
        return false;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"));
}

} // namespace

TEST(ToneWave, ExampleImageIsExactByteForByte) {
    const QByteArray image = BuildToneWave(1200, 5, 5);
    ASSERT_EQ(image.size(), 101);
    EXPECT_EQ(image.left(46), header(55));
    const QList<int> expected = {127, 130, 131, 131, 128, 126, 123, 123, 124, 127, 129, 131, 131, 129,
                                 127, 124, 123, 123, 126, 129, 131, 131, 130, 127, 124, 123, 123, 126,
                                 128, 131, 131, 130, 127, 125, 123, 123, 125, 127, 130, 131, 130, 128,
                                 125, 123, 123, 125, 127, 130, 131, 131, 128, 126, 123, 123, 124};
    EXPECT_EQ(samplesOf(image), expected);
}

TEST(ToneWave, SampleCountIsDurationTimesRateIntegerDivided) {
    const struct { qint32 ms; quint32 samples; } cases[] = {
        {0, 0}, {-20, 0}, {1, 11}, {5, 55}, {20, 220}, {1000, 11025}, {999, 11013}};
    for (const auto& c : cases) {
        const QByteArray image = BuildToneWave(900, c.ms, 10);
        EXPECT_EQ(image.size(), 46 + qsizetype(c.samples)) << c.ms << " ms";
        EXPECT_EQ(image.left(46), header(c.samples)) << c.ms << " ms";
    }
}

TEST(ToneWave, SamplesAreCutTowardZeroAndWrapModulo256) {
    // 2205 Hz repeats every five samples; amplitude 200 takes values beyond 0..255.
    EXPECT_EQ(samplesOf(BuildToneWave(2205, 1, 200)),
              (QList<int>{127, 61, 244, 10, 193, 127, 61, 244, 10, 193, 127}));
    // Truncation toward zero: sin * 5 = -3.16 gives 124, not 123.
    EXPECT_EQ(samplesOf(BuildToneWave(1200, 1, 5)).at(6), 123);
    EXPECT_EQ(samplesOf(BuildToneWave(1200, 1, 5)).at(8), 124);
    // Silence sits at 127, not 128.
    for (const int s : samplesOf(BuildToneWave(1000, 5, 0)))
        ASSERT_EQ(s, 127);
}

TEST(ToneWave, TooHighFrequencyMessage) {
    EXPECT_EQ(ToneFrequencyMessage(6616),
              QStringLiteral("Sample rate of 11025 is too Low to play a tone of 6616Hz"));
    EXPECT_EQ(ToneMaxFrequency, 6615);
}

TEST(Sound, PlayWaveRefusesWhatIsNoPlayableWave) {
    EXPECT_FALSE(PlayWave(QByteArray()));
    EXPECT_FALSE(PlayWave(QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)));
    QByteArray image = BuildToneWave(1000, 5, 10);
    qToLittleEndian<quint16>(3, image.data() + 20); // IEEE float, not PCM
    EXPECT_FALSE(PlayWave(image));
    image = BuildToneWave(1000, 5, 10);
    qToLittleEndian<quint16>(24, image.data() + 34); // 24-bit samples
    EXPECT_FALSE(PlayWave(image));
}

TEST(Sound, DeviceIsFoundWhenTheServerRuns) {
    if (soundServerExpected())
        EXPECT_TRUE(HasSoundDevice());
    else if (qEnvironmentVariableIsSet("PEGU_TEST_NO_SOUND_SERVER"))
        EXPECT_FALSE(HasSoundDevice());
    else
        GTEST_SKIP() << "no sound server in this run";
}

TEST(Sound, ToneAndWavePlayToTheEnd) {
    if (!HasSoundDevice())
        GTEST_SKIP() << "no audio output";
    // A stream opened at the last moment may miss a sound's start; the game opens it early.
    ASSERT_TRUE(WaitForSoundSystem(10000));
    QElapsedTimer clock;
    clock.start();
    PlayTone(1000, 300, 20);
    // Holding the caller for the tone's length (how much longer: bench_sound).
    EXPECT_GE(clock.elapsed(), 290);

    EXPECT_TRUE(PlayWave(BuildToneWave(1600, 5, 5)));   // the shortest cue of the board
    EXPECT_TRUE(PlayWave(BuildToneWave(6615, 20, 20))); // the highest tone played

    // 16-bit stereo at another rate: the greeting sound goes through the same player.
    QByteArray stereo("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0"
                      "data\0\0\0\0", 44);
    const QByteArray samples(44100 / 10 * 4, '\0');
    qToLittleEndian<quint32>(36 + samples.size(), stereo.data() + 4);
    qToLittleEndian<quint32>(samples.size(), stereo.data() + 40);
    EXPECT_TRUE(PlayWave(stereo + samples));
}

TEST(NoSoundServer, EverythingStaysSilentAndReturns) {
    if (!qEnvironmentVariableIsSet("PEGU_TEST_NO_SOUND_SERVER"))
        GTEST_SKIP() << "runs only as the test without a sound server";
    EXPECT_FALSE(HasSoundDevice());
    QElapsedTimer clock;
    clock.start();
    // Far shorter than the tone: a tone without an output does not wait for its length.
    PlayTone(1000, 30000, 20);
    EXPECT_LT(clock.elapsed(), 10000) << "a tone without an output must not wait";
    EXPECT_FALSE(PlayWave(BuildToneWave(1000, 20, 20)));
}
