// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds through outputs that the test controls: a sound holds its caller for its length and no
// longer, whatever the sound server does (slow to open, slow to take data, hanging), and a sound
// that could not start in time is never heard late.
#include "Services.h"
#include "Stalls.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

using namespace pegu;

namespace {

// A server that stalls here stalls for a minute; a caller held by it would be held that long.
// How much less a call takes when it is not held is measured by bench_sound, not here: a busy
// machine may wake a thread late, but never a minute late.
constexpr auto ServerStall = std::chrono::minutes(1);
constexpr qint64 NotHeldMs = 10000;

// What the sound thread did with the output, shared with the test.
struct TOutputLog {
    std::mutex Lock;
    int Opens = 0;
    int Rate = 0, Channels = 0;  // of the last stream opened
    QByteArray Written;

    // The server's stalls, let go when the test has ended.
    test::TStalls Stalls;
    void Stall(std::chrono::milliseconds time) { Stalls.Stall(time); }
    void EndStalls() { Stalls.EndAll(); }
};

// An output that takes everything at once, after the delays it is given.
class TTestBackend : public TSoundBackend {
public:
    TTestBackend(std::shared_ptr<TOutputLog> log, std::chrono::milliseconds openDelay,
                 std::chrono::milliseconds writeDelay, bool hangOnQuery = false)
        : log_(std::move(log)), openDelay_(openDelay), writeDelay_(writeDelay), hangOnQuery_(hangOnQuery) {}

    bool HasOutput() override {
        if (hangOnQuery_)
            log_->Stall(std::chrono::minutes(1));
        return true;
    }
    bool Open(int rate, int channels) override {
        log_->Stall(openDelay_);
        std::lock_guard guard(log_->Lock);
        ++log_->Opens;
        log_->Rate = rate;
        log_->Channels = channels;
        return true;
    }
    qint64 BytesFree() override { return 1 << 20; }
    qint64 Write(const char* data, qint64 size) override {
        log_->Stall(writeDelay_);
        std::lock_guard guard(log_->Lock);
        log_->Written.append(data, size);
        return size;
    }
    qint64 BufferSize() override { return 1323; }  // 60 ms of 16-bit mono at 11025 Hz
    void Close() override {}

private:
    std::shared_ptr<TOutputLog> log_;
    std::chrono::milliseconds openDelay_, writeDelay_;
    bool hangOnQuery_;
};

// An output whose free room follows a script (then plenty), recording the size of each write.
class TScriptedBackend : public TTestBackend {
public:
    TScriptedBackend(std::shared_ptr<TOutputLog> log, std::deque<qint64> free)
        : TTestBackend(log, std::chrono::milliseconds(0), std::chrono::milliseconds(0)), log_(std::move(log)),
          free_(std::move(free)) {}
    qint64 BytesFree() override {
        std::lock_guard guard(log_->Lock);
        if (free_.empty())
            return 1 << 20;
        const qint64 free = free_.front();
        free_.pop_front();
        return free;
    }
    qint64 Write(const char* data, qint64 size) override {
        {
            std::lock_guard guard(log_->Lock);
            Writes.push_back(size);
        }
        return TTestBackend::Write(data, size);
    }
    std::vector<qint64> Writes;  // under the log's lock

private:
    std::shared_ptr<TOutputLog> log_;
    std::deque<qint64> free_;
};

// Puts a test output in place for one test, and the game's own back afterwards.
class SoundThread : public ::testing::Test {
protected:
    void Use(std::chrono::milliseconds openDelay, std::chrono::milliseconds writeDelay, bool hangOnQuery = false) {
        SetSoundBackend(std::make_unique<TTestBackend>(log_, openDelay, writeDelay, hangOnQuery));
    }
    void TearDown() override {
        log_->EndStalls();
        SetSoundBackend(nullptr);
        WaitForSoundSystem(10000);
    }

    // How long a call held its caller, in milliseconds.
    template <class F>
    static qint64 Held(F call) {
        QElapsedTimer clock;
        clock.start();
        call();
        return clock.elapsed();
    }

    std::shared_ptr<TOutputLog> log_ = std::make_shared<TOutputLog>();
};

// The samples of a tone as the stream takes them: 16 bits, 8-bit silence at zero.
QByteArray AsStreamSamples(const QByteArray& toneWave) {
    QByteArray out;
    for (qsizetype i = 46; i < toneWave.size(); ++i) {
        char bytes[2];
        qToLittleEndian<qint16>(static_cast<qint16>((static_cast<quint8>(toneWave[i]) - 128) * 256), bytes);
        out.append(bytes, 2);
    }
    return out;
}

}  // namespace

TEST_F(SoundThread, ASoundHoldsItsCallerForItsLengthAndReachesTheStream) {
    Use(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    EXPECT_GE(Held([] { PlayTone(1000, 300, 20); }), 290);

    // The tone in 16-bit samples, then silence up to a full buffer: the server starts then.
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    const QByteArray samples = AsStreamSamples(BuildToneWave(1000, 300, 20));
    EXPECT_TRUE(log_->Written.startsWith(samples));
    EXPECT_EQ(log_->Written.size(), samples.size());  // longer than the buffer: no padding
}

TEST_F(SoundThread, A16BitWaveReachesTheStreamUnchangedInAStreamOfItsKind) {
    Use(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    // 50 ms of 16-bit stereo at 22050 Hz, every sample different.
    QByteArray samples;
    for (int i = 0; i < 22050 / 20 * 2; ++i) {
        char bytes[2];
        qToLittleEndian<qint16>(static_cast<qint16>(i * 7 - 3000), bytes);
        samples.append(bytes, 2);
    }
    QByteArray wave("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\0\0\0\0", 44);
    qToLittleEndian<quint32>(36 + samples.size(), wave.data() + 4);
    qToLittleEndian<quint32>(samples.size(), wave.data() + 40);
    EXPECT_TRUE(PlayWave(wave + samples));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    EXPECT_EQ(log_->Rate, 22050);
    EXPECT_EQ(log_->Channels, 2);
    EXPECT_TRUE(log_->Written.startsWith(samples));
}

TEST_F(SoundThread, AShortSoundIsPaddedToAFullBuffer) {
    Use(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    PlayTone(1200, 5, 5);
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    const QByteArray samples = AsStreamSamples(BuildToneWave(1200, 5, 5));
    EXPECT_TRUE(log_->Written.startsWith(samples));
    EXPECT_EQ(log_->Written.size(), 1324);  // 1323 rounded up to whole frames
    EXPECT_EQ(log_->Written.mid(samples.size()), QByteArray(1324 - samples.size(), '\0'));
}

TEST_F(SoundThread, ASlowServerNeverHoldsTheCallerAndALateSoundIsDropped) {
    // Opening a stream stalls until the test lets it go: the first sounds cannot start and are
    // skipped; their callers go on.
    Use(ServerStall, std::chrono::milliseconds(0));
    EXPECT_TRUE(HasSoundDevice());
    EXPECT_LT(Held([] { PlayTone(1200, 5, 5); }), NotHeldMs);
    EXPECT_LT(Held([] { PlayTone(900, 20, 20); }), NotHeldMs);
    // Once the stream is open, nothing of them comes out late.
    log_->EndStalls();
    ASSERT_TRUE(WaitForSoundSystem(10000));
    {
        std::lock_guard guard(log_->Lock);
        EXPECT_EQ(log_->Opens, 1);
        EXPECT_TRUE(log_->Written.isEmpty());
    }

    // Taking data stalls: the sound that starts holds its caller no longer than the stall lasts,
    // the next one cannot start behind it and is skipped.
    log_ = std::make_shared<TOutputLog>();
    Use(std::chrono::milliseconds(0), ServerStall);
    ASSERT_TRUE(WaitForSoundSystem(10000));
    EXPECT_LT(Held([] { PlayTone(900, 20, 20); }), NotHeldMs);
    EXPECT_LT(Held([] { PlayTone(1600, 5, 15); }), NotHeldMs);
    log_->EndStalls();
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    const QByteArray first = AsStreamSamples(BuildToneWave(900, 20, 20));
    EXPECT_TRUE(log_->Written.startsWith(first));
    EXPECT_EQ(log_->Written.size(), 1324);  // the first sound and its padding, nothing more
}

TEST_F(SoundThread, AHangingServerIsNoReasonToWait) {
    // The server takes the connection and never answers.
    Use(std::chrono::milliseconds(0), std::chrono::milliseconds(0), true);
    bool device = true;
    EXPECT_LT(Held([&] { device = HasSoundDevice(); }), NotHeldMs);
    EXPECT_FALSE(device);
    EXPECT_LT(Held([] { PlayTone(900, 20, 20); }), NotHeldMs);
    EXPECT_FALSE(PlayWave(BuildToneWave(900, 20, 20)));
}

TEST_F(SoundThread, AStreamThatTakesLittleGetsWholeFramesAndOneThatFailsIsOpenedAnew) {
    // Room for one and a half 16-bit samples, then plenty; then the stream fails.
    auto owned = std::make_unique<TScriptedBackend>(log_, std::deque<qint64>{3, 1 << 20, -1});
    TScriptedBackend* backend = owned.get();
    SetSoundBackend(std::move(owned));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    PlayTone(1000, 20, 20);
    ASSERT_TRUE(WaitForSoundSystem(10000));
    {
        std::lock_guard guard(log_->Lock);
        ASSERT_GE(backend->Writes.size(), 2u);
        EXPECT_EQ(backend->Writes[0], 2);
        for (const qint64 size : backend->Writes)
            EXPECT_EQ(size % 2, 0) << size;
        EXPECT_EQ(log_->Opens, 1);
    }
    // A stream that failed is closed, and the next sound finds a new one.
    PlayTone(1000, 20, 20);
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    EXPECT_EQ(log_->Opens, 2);
}

TEST_F(SoundThread, SwitchedOffNothingReachesTheOutput) {
    Use(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitForSoundSystem(10000));
    SetSoundEnabled(false);
    EXPECT_FALSE(HasSoundDevice());
    // Off: not even the sound's own length.
    EXPECT_LT(Held([] { PlayTone(1000, 3 * NotHeldMs, 20); }), NotHeldMs);
    EXPECT_TRUE(PlayWave(BuildToneWave(1000, 300, 20)));  // silent, and nothing failed
    SetSoundEnabled(true);
    ASSERT_TRUE(WaitForSoundSystem(10000));
    std::lock_guard guard(log_->Lock);
    EXPECT_TRUE(log_->Written.isEmpty());
    // Off closed the stream, so the server may sleep; on opened it again.
    EXPECT_EQ(log_->Opens, 2);
}
