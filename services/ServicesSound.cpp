// SPDX-License-Identifier: GPL-3.0-or-later
// Services: sine tones as in-memory WAVE images, and playing a WAVE through the audio output.
#include "Services.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace pegu {

namespace {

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

// What a WAVE image holds, once its chunks are found.
struct WaveData {
    QAudioFormat format;
    QByteArray samples;
};

std::optional<WaveData> parseWave(const QByteArray& image) {
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(image.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(image.constData() + at); };
    std::optional<WaveData> result;
    bool haveFormat = false;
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
            const quint16 bits = u16(body + 14);
            if (tag != 1 || channels == 0 || channels > 8 || rate == 0 || rate > 384000)
                return std::nullopt;
            WaveData data;
            if (bits == 8)
                data.format.setSampleFormat(QAudioFormat::UInt8);
            else if (bits == 16)
                data.format.setSampleFormat(QAudioFormat::Int16);
            else
                return std::nullopt;
            data.format.setChannelCount(channels);
            data.format.setSampleRate(static_cast<int>(rate));
            result = data;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // A short image plays what it has, whole frames only.
            const int frame = result->format.bytesPerFrame();
            result->samples = image.mid(body, available - available % frame);
            return result;
        }
        pos = body + size + (size & 1); // chunks are padded to even length
    }
    return std::nullopt;
}

// How much the sound server holds ahead of what it plays. Short, so that a click sounds at
// once; the server may choose a little more.
constexpr qint64 SinkBufferUs = 60'000;
// An output stream stays open this long after a sound, so a run of clicks starts at once.
constexpr int KeepOpenMs = 3000;

// Plays sounds on a thread of its own, so the caller blocks without running its event loop
// (nothing re-enters the game while a tone sounds).
class SoundThread {
public:
    static SoundThread& instance() {
        if (!instance_) {
            instance_ = new SoundThread;
            // Closed when the event loop ends, while the sound system is surely still there,
            // and at the latest when the application object goes.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { shutdown(); });
            qAddPostRoutine(shutdown);
        }
        return *instance_;
    }

    static void shutdown() {
        delete instance_;
        instance_ = nullptr;
    }

    bool play(const QAudioDevice& device, const WaveData& wave) {
        bool played = false;
        QMetaObject::invokeMethod(context_, [&] { played = playHere(device, wave); },
                                  Qt::BlockingQueuedConnection);
        return played;
    }

private:
    SoundThread() {
        thread_.setObjectName(QStringLiteral("Sound"));
        context_->moveToThread(&thread_);
        thread_.start();
    }

    ~SoundThread() {
        QMetaObject::invokeMethod(context_, [this] {
            closeSink();
            delete idle_;
        }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
        delete context_;
    }

    void closeSink() {
        if (sink_)
            sink_->stop();
        sink_.reset();
        output_ = nullptr;
    }

    bool openSink(const QAudioDevice& device, const QAudioFormat& format) {
        const bool usable = sink_ && sink_->format() == format && deviceId_ == device.id()
                         && sink_->state() != QAudio::StoppedState
                         && sink_->error() != QAudio::IOError && sink_->error() != QAudio::FatalError;
        if (usable)
            return true;
        closeSink();
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->setBufferSize(format.bytesForDuration(SinkBufferUs));
        output_ = sink_->start();
        deviceId_ = device.id();
        if (!output_ || sink_->error() != QAudio::NoError) {
            closeSink();
            return false;
        }
        return true;
    }

    bool playHere(const QAudioDevice& device, const WaveData& wave) {
        if (!openSink(device, wave.format))
            return false;
        const bool played = feed(wave);
        if (!played) {
            closeSink();
            return false;
        }
        if (!idle_) {
            idle_ = new QTimer;
            idle_->setSingleShot(true);
            QObject::connect(idle_, &QTimer::timeout, [this] { closeSink(); });
        }
        idle_->start(KeepOpenMs);
        return true;
    }

    // Writes the sound and returns once the server has played past its end.
    bool feed(const WaveData& wave) {
        const QAudioFormat& format = wave.format;
        const qsizetype soundBytes = wave.samples.size();
        const qsizetype buffer = sink_->bufferSize();
        const qsizetype frame = format.bytesPerFrame();
        const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : 0;
        // The server starts playing only once its buffer is full: pad with silence so that a
        // sound shorter than the buffer is heard too.
        QByteArray data = wave.samples;
        if (data.size() < buffer)
            data.append((buffer - data.size() + frame - 1) / frame * frame, silence);
        const auto msFor = [&](qsizetype bytes) { return format.durationForBytes(bytes) / 1000; };
        // Never hang on a server that stops taking data: give up well after the sound's length.
        const QDeadlineTimer deadline(msFor(data.size()) + 5000);
        qsizetype written = 0;
        for (;;) {
            const qsizetype room = sink_->bytesFree() / frame * frame;
            // The server asks for exactly what it has played beyond a full buffer, so this
            // tells how far it has got (anything queued before counts in the full buffer).
            // Silence keeps it running until it is past the end.
            if (written + room - buffer >= soundBytes)
                break;
            if (deadline.hasExpired() || sink_->state() == QAudio::StoppedState)
                return false;
            if (room == 0) {
                QThread::msleep(2);
                continue;
            }
            const qint64 n = written < data.size()
                ? output_->write(data.constData() + written, qMin<qsizetype>(room, data.size() - written))
                : output_->write(QByteArray(room, silence));
            if (n <= 0 || sink_->error() == QAudio::IOError || sink_->error() == QAudio::FatalError)
                return false;
            written += n;
        }
        // The device behind the server holds a little more.
        QThread::msleep(static_cast<unsigned long>(msFor(buffer) / 2));
        return true;
    }

    static inline SoundThread* instance_ = nullptr;
    QThread thread_;
    QObject* context_ = new QObject;
    // Used on the sound thread only.
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    QByteArray deviceId_;
    QTimer* idle_ = nullptr;
};

} // namespace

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
    return QStringLiteral("Sample rate of %1 is too Low to play a tone of %2Hz")
        .arg(ToneSampleRate)
        .arg(frequency);
}

bool HasSoundDevice() {
    if (!QCoreApplication::instance())
        return false;
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool PlayWave(const QByteArray& waveImage) {
    const std::optional<WaveData> wave = parseWave(waveImage);
    if (!wave || !QCoreApplication::instance())
        return false;
    if (wave->samples.isEmpty())
        return true; // nothing to hear, and nothing went wrong
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    return SoundThread::instance().play(device, *wave);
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

} // namespace pegu
