// SPDX-License-Identifier: GPL-3.0-or-later
// Services: temporary bodies.
#include "Services.h"

namespace pegu {

QString GetProgramName() { return {}; }
QString ProgramNameFromPath(const QString& path) { return {}; }
bool ShellOpen(const QString& file) { return false; }
void Delay(quint32 milliseconds) {  }
void PlayTone(qint32 frequency, qint32 durationMs, quint8 amplitude) {  }
QByteArray BuildToneWave(qint32 frequency, qint32 durationMs, quint8 amplitude) { return {}; }
QString ToneFrequencyMessage(qint32 frequency) { return {}; }
bool PlayWave(const QByteArray& waveImage) { return false; }
bool HasSoundDevice() { return false; }
void FadeWindow(QWidget* window, bool fadeIn, int step, int count) {  }
QList<int> FadeAlphas(bool fadeIn, int step, int count) { return {}; }
bool ForceForegroundWindow(QWidget* window) { return false; }
bool IsDefaultDpi() { return false; }
void SetBusyCursor(bool busy) {  }
QString GetVersionText() { return {}; }
QString VersionTextFrom(const QString& version) { return {}; }
QString GetAuthorshipNotice(int year) { return {}; }
QString GetTitleText() { return {}; }
QString BuildTitleText(const QString& programName, const QString& version, int year) { return {}; }
QString GetWindowsName(const TWindowsVersion& version) { return {}; }
QString GetLinuxName(const TLinuxSystem& system) { return {}; }
QString DistributionNameFromOsRelease(const QString& osRelease) { return {}; }
int BitsOfMachine(const QString& machine) { return 0; }
QString GetWindowsName() { return {}; }
QString NormalizeProcessorName(const QString& raw) { return {}; }
QString ProcessorNameFromCpuInfo(const QString& cpuInfo) { return {}; }
QString GetProcessorName() { return {}; }
bool IsNotebookCharge(int charge) { return false; }
int BatteryChargeFromPowerSupplies(const QString& folder) { return 0; }
bool IsNotebook() { return false; }
QString BuildSystemInformation(const QString& programName, const QString& version, const QString& notice, const QString& systemName, bool notebook, const QString& processorName) { return {}; }
QString GetSystemInformation() { return {}; }
QString BuildAboutText(const QString& programName, const QString& version, const QString& systemInformation, int year) { return {}; }
QString GetAboutText() { return {}; }
QString GetMakerWebAddress() { return {}; }

} // namespace pegu
