// SPDX-License-Identifier: GPL-3.0-or-later
// Services: program name and version, waits, tones, fading, foreground and system description.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;

namespace pegu {

// ---- Program services -------------------------------------------------------------------

// Fixed values of the tone generator.
inline constexpr qint32 ToneSampleRate = 11025;
inline constexpr qint32 ToneMaxFrequency = ToneSampleRate * 6 / 10; // 6615 Hz

// The running executable's file name without its extension ("pegu", "game.old").
QString GetProgramName();
// The same rule for any path: file name, cut at the last ".", letter case kept.
QString ProgramNameFromPath(const QString& path);

// Opens a file or an address with the desktop's handler; false when that fails.
bool ShellOpen(const QString& file);

// Waits while processing all pending events; 0 returns at once and processes nothing.
void Delay(quint32 milliseconds);

// ---- Sound ------------------------------------------------------------------------------
// Sounds go out through a thread of their own, so that a slow, hanging or missing sound server
// never holds the game: a sound holds its caller for its own length and not longer than that
// plus SoundStartGraceMs; one that cannot start within the grace is skipped, silently.

inline constexpr int SoundStartGraceMs = 30;
// The longest the first test for an audio output waits for the sound thread's answer.
inline constexpr int SoundQueryWaitMs = 100;

// Starts talking to the sound system in the background, so that the first sound finds its
// stream open. Does nothing while sound is switched off; sounds start it themselves otherwise.
void StartSoundSystem();
// Switches every sound of the program on or off. Off, the sound server is not contacted at all,
// and an open stream is closed.
void SetSoundEnabled(bool on);
bool SoundEnabled();
// The sound switch as the player left it, kept in the desktop's settings (~/.config/Pegu/); on
// when never set.
bool SoundSettingOn();
void SaveSoundSetting(bool on);
// Ends the sound thread before the program returns `code`. A thread stuck in a sound server that
// does not answer is left behind, and the process ends here at once (output flushed), since the
// libraries' own clean-up would wait for that thread for ever.
int EndSoundSystem(int code);
// Waits up to `milliseconds` until the sound thread knows whether there is an output and, if
// there is, has its stream open; true when a sound would start at once.
bool WaitForSoundSystem(int milliseconds);

// Plays a sine tone (8-bit mono, 11025 Hz), returning when it has ended. Silent without an
// audio output; a frequency above ToneMaxFrequency shows ToneFrequencyMessage instead.
void PlayTone(qint32 frequency, qint32 durationMs, quint8 amplitude);
// The exact in-memory WAVE image PlayTone plays (46-byte header, then the samples).
QByteArray BuildToneWave(qint32 frequency, qint32 durationMs, quint8 amplitude);
// "Sample rate of 11025 is too Low to play a tone of <frequency>Hz".
QString ToneFrequencyMessage(qint32 frequency);

// Plays a whole in-memory WAVE (PCM 8/16 bit), holding the caller for its length. False when it
// is no playable wave or no output takes it; true also when a slow server made it skip.
bool PlayWave(const QByteArray& waveImage);

// True when the system offers at least one audio output, as the sound thread last saw it. Never
// waits on the sound server: the first call waits at most SoundQueryWaitMs for the answer.
bool HasSoundDevice();

// What the sound thread plays through. The game's own speaks to the sound server with Qt
// Multimedia; tests put in slow or failing ones. Every call comes from the sound thread and may
// block as long as the server makes it.
class TSoundBackend {
public:
    virtual ~TSoundBackend() = default;
    // True when the system offers an audio output.
    virtual bool HasOutput() = 0;
    // Opens a stream of 16-bit samples at this rate and channel count (closing any other);
    // false when none can be opened.
    virtual bool Open(int sampleRate, int channels) = 0;
    // Bytes the open stream takes now; 0 when full, -1 when it has failed.
    virtual qint64 BytesFree() = 0;
    // Writes up to `size` bytes; the bytes taken, or -1 on an error.
    virtual qint64 Write(const char* data, qint64 size) = 0;
    // How much the stream holds ahead of what is heard; a sound shorter than that is padded
    // with silence, since the server starts playing only once it is full.
    virtual qint64 BufferSize() = 0;
    virtual void Close() = 0;
};
// Puts a backend in place of the current one (null: the game's own); an open stream is closed.
void SetSoundBackend(std::unique_ptr<TSoundBackend> backend);

// Paints whatever waits to be painted, without handling any input: what was drawn before a
// sound is on the screen before the sound starts.
void PaintPending();

// Steps the window's opacity through FadeAlphas, then leaves it at the last alpha.
void FadeWindow(QWidget* window, bool fadeIn, int step, int count);
// The alphas (0..255) FadeWindow sets, in order, including the final one after a fade-in.
QList<int> FadeAlphas(bool fadeIn, int step, int count);

// Restores, raises and activates the window; true when it is the active window afterwards.
bool ForceForegroundWindow(QWidget* window);

// True when the primary screen has 96 dots per inch.
bool IsDefaultDpi();

// The application-wide hourglass (override cursor); false restores the normal cursor.
void SetBusyCursor(bool busy);

// ---- System information -----------------------------------------------------------------

// The version compiled in, as four numbers joined by "."; "1.0.0.0" when none.
QString GetVersionText();
// Turns a version such as "2.0.6" into "2.0.6.0"; "1.0.0.0" for an empty or malformed one.
QString VersionTextFrom(const QString& version);

// Authorship notice, ending with "2003/" and the given year.
QString GetAuthorshipNotice(int year);
// Program name, " Vers. ", version, " ", notice and a trailing blank.
QString GetTitleText();
QString BuildTitleText(const QString& programName, const QString& version, int year);

// What the system reports about its version (filled by the real calls on Windows).
struct TWindowsVersion {
    quint32 PlatformId = 2;   // 0 Win32s, 1 Windows 95/98/Me, 2 NT family
    quint32 MajorVersion = 0;
    quint32 MinorVersion = 0;
    quint32 BuildNumber = 0;
    QString ServicePack;
    quint16 SuiteMask = 0;
    quint8 ProductType = 1;   // 1 workstation, anything else a server
    quint16 Architecture = 0; // 0 x86, 6 IA-64, 9 x64
    bool ServerR2 = false;
    std::optional<quint32> ProductCode; // none when the product query is unavailable
};
// The Windows name with edition, service pack, build and bitness.
QString GetWindowsName(const TWindowsVersion& version);

// What describes a Linux system in the same shape.
struct TLinuxSystem {
    QString DistributionName; // PRETTY_NAME of os-release
    QString KernelRelease;    // uname release
    int Bits = 0;             // 64, 32, or 0 when unknown
};
QString GetLinuxName(const TLinuxSystem& system);
// The distribution's name from the text of an os-release file ("Linux" when it names none).
QString DistributionNameFromOsRelease(const QString& osRelease);
// 64 or 32 for a machine name as uname reports it, 0 when unknown.
int BitsOfMachine(const QString& machine);

// The name of this system ("System: " line): Windows or Linux, as the platform is.
QString GetSystemName();

// Runs of blanks become one blank (not trimmed); "undefiniert" when only blanks remain.
QString NormalizeProcessorName(const QString& raw);
// The first "model name" (or "Hardware"/"Processor" when absent) of a /proc/cpuinfo text.
QString ProcessorNameFromCpuInfo(const QString& cpuInfo);
QString GetProcessorName();

// A battery charge from 1 to 100 percent means a notebook; 0 and 101..255 a desktop.
bool IsNotebookCharge(int charge);
// Battery charge from a power-supply folder (as /sys/class/power_supply), 255 when none.
int BatteryChargeFromPowerSupplies(const QString& folder);
bool IsNotebook();

// The four-line block: name and version, notice, "System: ..." and the computer line.
QString BuildSystemInformation(const QString& programName, const QString& version,
                               const QString& notice, const QString& systemName,
                               bool notebook, const QString& processorName);
QString GetSystemInformation();

// The about window's text, ending with the maker's web address on its own line.
QString BuildAboutText(const QString& programName, const QString& version,
                       const QString& systemInformation, int year);
QString GetAboutText();
// The maker's web address (begins with "http://").
QString GetMakerWebAddress();

} // namespace pegu
