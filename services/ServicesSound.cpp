// SPDX-License-Identifier: GPL-3.0-or-later
// Services: sine tones as in-memory WAVE images, and sounds played on a thread of their own.
#include "Services.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSettings>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>

namespace pegu {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WaveHeaderSize = 46;

void putTag(QByteArray& image, const char* tag) { image.append(tag, 4); }

void putU16(QByteArray& image, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    image.append(bytes, 2);
}

void putU32(QByteArray& image, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    image.append(bytes, 4);
}

// A sound as the output stream takes it: 16-bit samples, whatever the image held.
struct TSound {
    int SampleRate = 0;
    int Channels = 0;
    QByteArray Samples;  // 16-bit, native byte order

    qint64 BytesPerSecond() const { return qint64(SampleRate) * Channels * 2; }
    std::chrono::milliseconds Length() const {
        return std::chrono::milliseconds(BytesPerSecond() > 0 ? Samples.size() * 1000 / BytesPerSecond() : 0);
    }
};

std::optional<TSound> parseWave(const QByteArray& image) {
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(image.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(image.constData() + at); };
    TSound sound;
    int bits = 0;
    qsizetype pos = 12;
    while (pos + 8 <= image.size()) {
        const QByteArray id = image.mid(pos, 4);
        const qint64 size = u32(pos + 4);
        const qsizetype body = pos + 8;
        const qint64 available = qMin<qint64>(size, image.size() - body);
        if (id == "fmt ") {
            if (available < 16)
                return std::nullopt;
            const quint16 tag = u16(body);
            const quint16 channels = u16(body + 2);
            const quint32 rate = u32(body + 4);
            bits = u16(body + 14);
            if (tag != 1 || channels == 0 || channels > 8 || rate == 0 || rate > 384000 || (bits != 8 && bits != 16))
                return std::nullopt;
            sound.SampleRate = static_cast<int>(rate);
            sound.Channels = channels;
        } else if (id == "data") {
            if (!bits)
                return std::nullopt;
            // A short image plays what it has, whole frames only.
            const int frame = sound.Channels * bits / 8;
            const QByteArray data = image.mid(body, available - available % frame);
            if (bits == 16) {
                sound.Samples.resize(data.size());
                for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
                    const qint16 s = qFromLittleEndian<qint16>(data.constData() + i);
                    std::memcpy(sound.Samples.data() + i, &s, 2);
                }
            } else {
                // 8-bit samples are unsigned around 128.
                sound.Samples.resize(data.size() * 2);
                for (qsizetype i = 0; i < data.size(); ++i) {
                    const auto s = static_cast<qint16>((static_cast<quint8>(data[i]) - 128) * 256);
                    std::memcpy(sound.Samples.data() + 2 * i, &s, 2);
                }
            }
            return sound;
        }
        pos = body + size + (size & 1);  // chunks are padded to even length
    }
    return std::nullopt;
}

// How much the sound server holds ahead of what it plays. Short, so that a click sounds at
// once; the server may choose a little more.
constexpr qint64 SinkBufferUs = 60'000;

// The game's own output: a Qt Multimedia stream in push mode.
class TQtSoundBackend : public TSoundBackend {
public:
    bool HasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    bool Open(int sampleRate, int channels) override {
        Close();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setChannelCount(channels);
        format.setSampleRate(sampleRate);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(format.bytesForDuration(SinkBufferUs));
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            Close();
            return false;
        }
        return true;
    }

    qint64 BytesFree() override {
        if (!sink_ || sink_->state() == QAudio::StoppedState || failed())
            return -1;
        return sink_->bytesFree();
    }

    qint64 Write(const char* data, qint64 size) override {
        if (!output_)
            return -1;
        const qint64 n = output_->write(data, size);
        return n < 0 || failed() ? -1 : n;
    }

    qint64 BufferSize() override { return sink_ ? sink_->bufferSize() : 0; }

    void Close() override {
        if (sink_)
            sink_->stop();
        sink_.reset();
        output_ = nullptr;
    }

private:
    bool failed() const { return sink_->error() == QAudio::IOError || sink_->error() == QAudio::FatalError; }

    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
};

// A missing sound server is normal on a desktop without sound: Qt Multimedia's complaints about
// it are not for the player's terminal.
QtMessageHandler previousHandler = nullptr;

void quietSoundMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

// One sound on its way: the caller waits on it, the sound thread moves it on.
struct TSoundRequest {
    enum TState { Waiting, Playing, Skipped, Failed };
    TSound Sound;
    Clock::time_point StartBy;
    std::mutex Lock;
    std::condition_variable Changed;
    TState State = Waiting;
    Clock::time_point StartedAt;

    void Set(TState state) {
        {
            std::lock_guard guard(Lock);
            State = state;
        }
        Changed.notify_all();
    }
};

// The sound thread. The caller never waits on the sound server: it hands a sound over and waits
// at most for the sound's start (SoundStartGraceMs) and then for its length. The stream stays
// open while the program runs, since a new stream on a sink the server has put to sleep takes
// it seconds to start (2.1 s with PulseAudio's default configuration), an open one a tenth.
class TSoundSystem {
public:
    static TSoundSystem& Instance() {
        if (!instance_) {
            instance_ = new TSoundSystem;
            // Closed when the event loop ends, while the sound system is surely still there,
            // and at the latest when the application object goes.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { Shutdown(); });
            qAddPostRoutine(Shutdown);
        }
        return *instance_;
    }
    static TSoundSystem* Existing() { return instance_; }

    static void Shutdown() {
        TSoundSystem* system = instance_;
        instance_ = nullptr;
        if (!system)
            return;
        // A thread that hangs in a dead server is left to the end of the process rather than
        // holding the program's end.
        if (system->Stop(std::chrono::milliseconds(1000)))
            delete system;
        else
            leftBehind_ = true;
    }
    static bool LeftBehind() { return leftBehind_; }

    void Start() {
        std::lock_guard guard(lock_);
        startLocked();
    }

    // Whether there is an output, as last seen; the first time waits up to `wait` for it.
    bool HasOutput(std::chrono::milliseconds wait) {
        std::unique_lock guard(lock_);
        startLocked();  // a first start, or a new backend, has asked already
        if (!known_)
            changed_.wait_for(guard, wait, [this] { return known_; });
        // The outputs may come and go (a headset); look again now and then, in the background.
        if (known_ && !queryPending_ && Clock::now() - lastQuery_ > std::chrono::seconds(2))
            postQueryLocked();
        return known_ && hasOutput_;
    }

    bool WaitReady(std::chrono::milliseconds wait) {
        std::unique_lock guard(lock_);
        startLocked();
        if (!queryPending_ && (!known_ || (hasOutput_ && !streamOpen_)))
            postQueryLocked();
        changed_.wait_for(guard, wait, [this] { return known_ && (!hasOutput_ || streamOpen_) && !busy_; });
        return known_ && hasOutput_ && streamOpen_;
    }

    // Hands the sound over and holds the caller for its length: false when it failed to start.
    bool Play(TSound sound) {
        auto request = std::make_shared<TSoundRequest>();
        request->StartBy = Clock::now() + std::chrono::milliseconds(SoundStartGraceMs);
        const auto length = sound.Length();
        request->Sound = std::move(sound);
        {
            std::lock_guard guard(lock_);
            startLocked();
            QMetaObject::invokeMethod(context_, [this, request] { PlayHere(*request); }, Qt::QueuedConnection);
        }
        std::unique_lock guard(request->Lock);
        request->Changed.wait_until(guard, request->StartBy, [&] { return request->State != TSoundRequest::Waiting; });
        switch (request->State) {
        case TSoundRequest::Waiting:
            // Too late to start: the thread drops it when it comes to it.
            request->State = TSoundRequest::Skipped;
            return true;
        case TSoundRequest::Skipped:
            return true;
        case TSoundRequest::Failed:
            return false;
        case TSoundRequest::Playing:
            break;
        }
        request->Changed.wait_until(guard, request->StartedAt + length,
                                    [&] { return request->State == TSoundRequest::Failed; });
        return true;
    }

    void SetBackend(std::unique_ptr<TSoundBackend> backend) {
        std::lock_guard guard(lock_);
        pendingBackend_ = std::move(backend);
        replaceBackend_ = true;
        known_ = false;
        streamOpen_ = false;
        if (thread_.isRunning())
            postQueryLocked();
    }

    void CloseStream() {
        std::lock_guard guard(lock_);
        // Counted as closed from now on, so that switching on again at once opens it again after
        // the close, not before.
        streamOpen_ = false;
        if (thread_.isRunning())
            QMetaObject::invokeMethod(context_, [this] { CloseHere(); }, Qt::QueuedConnection);
    }

private:
    TSoundSystem() {
        thread_.setObjectName(QStringLiteral("Sound"));
        context_->moveToThread(&thread_);
    }

    ~TSoundSystem() { delete context_; }

    bool Stop(std::chrono::milliseconds wait) {
        // A sound being fed stops at once; only a server that does not answer can hold the thread.
        stopping_ = true;
        {
            std::lock_guard guard(lock_);
            if (!thread_.isRunning())
                return true;
            QMetaObject::invokeMethod(context_, [this] {
                if (backend_)
                    backend_->Close();
                backend_.reset();
            }, Qt::QueuedConnection);
        }
        thread_.quit();
        return thread_.wait(QDeadlineTimer(wait.count()));
    }

    void startLocked() {
        if (started_)
            return;
        started_ = true;
        previousHandler = qInstallMessageHandler(quietSoundMessages);
        thread_.start();
        postQueryLocked();
    }

    void postQueryLocked() {
        queryPending_ = true;
        QMetaObject::invokeMethod(context_, [this] { QueryHere(); }, Qt::QueuedConnection);
    }

    // ---- On the sound thread ----

    // A backend put in place by a test takes over between two jobs of the thread.
    TSoundBackend& Backend() {
        std::unique_ptr<TSoundBackend> replacement;
        bool replace = false;
        {
            std::lock_guard guard(lock_);
            replace = std::exchange(replaceBackend_, false);
            replacement = std::move(pendingBackend_);
        }
        if (replace || !backend_) {
            if (backend_)
                backend_->Close();
            backend_ = replacement ? std::move(replacement) : std::make_unique<TQtSoundBackend>();
            openRate_ = openChannels_ = 0;
        }
        return *backend_;
    }

    // Looks for an output and opens the stream of the tones, so the first click starts at once.
    void QueryHere() {
        SetBusy(true);
        const bool output = Backend().HasOutput();
        {
            std::lock_guard guard(lock_);
            hasOutput_ = output;
            known_ = true;
            queryPending_ = false;
            lastQuery_ = Clock::now();
        }
        changed_.notify_all();
        if (output && !openRate_)
            OpenHere(ToneSampleRate, 1);
        SetBusy(false);
    }

    bool OpenHere(int rate, int channels) {
        if (openRate_ == rate && openChannels_ == channels)
            return true;
        openRate_ = openChannels_ = 0;
        const bool opened = backend_->Open(rate, channels);
        if (opened) {
            openRate_ = rate;
            openChannels_ = channels;
        }
        {
            std::lock_guard guard(lock_);
            streamOpen_ = opened;
        }
        changed_.notify_all();
        return opened;
    }

    void CloseHere() {
        Backend().Close();
        openRate_ = openChannels_ = 0;
        {
            std::lock_guard guard(lock_);
            streamOpen_ = false;
        }
        changed_.notify_all();
    }

    void SetBusy(bool busy) {
        {
            std::lock_guard guard(lock_);
            busy_ = busy;
        }
        changed_.notify_all();
    }

    // A sound whose caller has given up, or that comes too late, is dropped unheard; else it
    // starts now, in one step with the caller's check, so it never starts behind its back.
    static bool TryStart(TSoundRequest& request, bool start) {
        {
            std::lock_guard guard(request.Lock);
            if (request.State != TSoundRequest::Waiting)
                return false;
            if (Clock::now() > request.StartBy) {
                request.State = TSoundRequest::Skipped;
                return false;
            }
            if (!start)
                return true;
            request.State = TSoundRequest::Playing;
            request.StartedAt = Clock::now();
        }
        request.Changed.notify_all();
        return true;
    }

    void PlayHere(TSoundRequest& request) {
        if (stopping_ || !TryStart(request, false))
            return;
        SetBusy(true);
        Backend();
        const TSound& sound = request.Sound;
        if (!OpenHere(sound.SampleRate, sound.Channels)) {
            request.Set(TSoundRequest::Failed);
            SetBusy(false);
            return;
        }
        if (TryStart(request, true) && !Feed(sound))
            CloseHere();  // the next sound opens it anew
        SetBusy(false);
    }

    // Writes the sound as the stream takes it, then silence up to a full buffer, since the
    // server starts playing only once its buffer is full. Does not wait for the end.
    bool Feed(const TSound& sound) {
        TSoundBackend& backend = *backend_;
        const qsizetype frame = 2 * sound.Channels;
        const qint64 buffer = backend.BufferSize();
        QByteArray data = sound.Samples;
        if (data.size() < buffer)
            data.append((buffer - data.size() + frame - 1) / frame * frame, '\0');
        // Never hang on a server that stops taking data: give up well after the sound's length.
        const auto deadline = Clock::now() + sound.Length() + std::chrono::seconds(5);
        qsizetype written = 0;
        while (written < data.size()) {
            if (stopping_)
                return true;
            const qint64 free = backend.BytesFree();
            if (free < 0 || Clock::now() > deadline)
                return false;
            const qint64 room = free / frame * frame;
            if (room == 0) {
                QThread::msleep(2);
                continue;
            }
            const qint64 n = backend.Write(data.constData() + written, qMin<qint64>(room, data.size() - written));
            if (n < 0)
                return false;
            written += n;
        }
        return true;
    }

    static inline TSoundSystem* instance_ = nullptr;
    static inline std::atomic<bool> leftBehind_{false};
    QThread thread_;
    QObject* context_ = new QObject;

    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::condition_variable changed_;
    bool started_ = false;
    bool known_ = false;
    bool hasOutput_ = false;
    bool streamOpen_ = false;
    bool busy_ = false;
    bool queryPending_ = false;
    Clock::time_point lastQuery_;
    std::unique_ptr<TSoundBackend> pendingBackend_;
    bool replaceBackend_ = false;

    // Used on the sound thread only.
    std::unique_ptr<TSoundBackend> backend_;
    int openRate_ = 0;
    int openChannels_ = 0;
};

std::atomic<bool> soundEnabled{true};

}  // namespace

void StartSoundSystem() {
    if (soundEnabled && QCoreApplication::instance())
        TSoundSystem::Instance().Start();
}

void SetSoundEnabled(bool on) {
    soundEnabled = on;
    TSoundSystem* system = TSoundSystem::Existing();
    if (!on && system)
        system->CloseStream();
    else if (on && system)
        system->WaitReady(std::chrono::milliseconds(0));  // opens the stream again, in the background
}

bool SoundEnabled() { return soundEnabled; }

int EndSoundSystem(int code) {
    TSoundSystem::Shutdown();
    if (TSoundSystem::LeftBehind()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

namespace {

// The program's own settings file, not the player file: ~/.config/Pegu/Pegu.conf.
QSettings& Settings() {
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pegu"), QStringLiteral("Pegu"));
    return settings;
}

const QString SoundKey = QStringLiteral("Sound/On");

}  // namespace

bool SoundSettingOn() { return Settings().value(SoundKey, true).toBool(); }

void SaveSoundSetting(bool on) {
    Settings().setValue(SoundKey, on);
    Settings().sync();
}

bool WaitForSoundSystem(int milliseconds) {
    if (!soundEnabled || !QCoreApplication::instance())
        return false;
    return TSoundSystem::Instance().WaitReady(std::chrono::milliseconds(milliseconds));
}

void SetSoundBackend(std::unique_ptr<TSoundBackend> backend) {
    if (QCoreApplication::instance())
        TSoundSystem::Instance().SetBackend(std::move(backend));
}

void PaintPending() {
    // Widgets ask for a repaint with a posted event; delivering those paints what is pending
    // and handles no input.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

QByteArray BuildToneWave(qint32 frequency, qint32 durationMs, quint8 amplitude) {
    const qint64 wanted = durationMs > 0 ? qint64(durationMs) * ToneSampleRate / 1000 : 0;
    // The RIFF length field is 32 bits wide.
    if (wanted > qint64(std::numeric_limits<qint32>::max()) - WaveHeaderSize)
        return {};
    const auto count = static_cast<quint32>(wanted);
    QByteArray image;
    image.reserve(WaveHeaderSize + qsizetype(count));
    putTag(image, "RIFF");
    putU32(image, 38 + count);
    putTag(image, "WAVE");
    putTag(image, "fmt ");
    putU32(image, 18);
    putU16(image, 1);                       // PCM
    putU16(image, 1);                       // mono
    putU32(image, ToneSampleRate);
    putU32(image, ToneSampleRate);          // bytes per second
    putU16(image, 1);                       // block alignment
    putU16(image, 8);                       // bits per sample
    putU16(image, 0);                       // no extra format bytes
    putTag(image, "data");
    putU32(image, count);
    // Extended precision, in the order of the formula, so samples near a rounding edge agree.
    constexpr long double twoPi = 2.0L * std::numbers::pi_v<long double>;
    for (quint32 i = 0; i < count; ++i) {
        const long double angle = static_cast<long double>(i) * twoPi * frequency / ToneSampleRate;
        const auto s = static_cast<qint64>(std::trunc(std::sin(angle) * amplitude));
        image.append(static_cast<char>(static_cast<quint8>((s + 127) & 0xFF)));
    }
    return image;
}

QString ToneFrequencyMessage(qint32 frequency) {
    return QCoreApplication::translate("pegu::Services", "Sample rate of %1 is too Low to play a tone of %2Hz")
        .arg(ToneSampleRate)
        .arg(frequency);
}

bool HasSoundDevice() {
    if (!soundEnabled || !QCoreApplication::instance())
        return false;
    return TSoundSystem::Instance().HasOutput(std::chrono::milliseconds(SoundQueryWaitMs));
}

bool PlayWave(const QByteArray& waveImage) {
    std::optional<TSound> sound = parseWave(waveImage);
    if (!sound || !QCoreApplication::instance())
        return false;
    if (sound->Samples.isEmpty() || !soundEnabled)
        return true;  // nothing to hear, and nothing went wrong
    if (!HasSoundDevice())
        return false;
    return TSoundSystem::Instance().Play(std::move(*sound));
}

void PlayTone(qint32 frequency, qint32 durationMs, quint8 amplitude) {
    if (frequency > ToneMaxFrequency) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::information(nullptr, GetProgramName(), ToneFrequencyMessage(frequency));
        return;
    }
    if (!HasSoundDevice())
        return;
    PlayWave(BuildToneWave(frequency, durationMs, amplitude));
}

}  // namespace pegu
