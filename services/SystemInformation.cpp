// SPDX-License-Identifier: GPL-3.0-or-later
// Services: version and title texts, and the German description of the system.
#include "Services.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#ifdef _WIN32
#include <QSettings>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#ifndef PEGU_VERSION
// A version defined by the build takes the place of this one. Either text passes through
// VersionTextFrom before it is shown, so a malformed value cannot reach the title.
#define PEGU_VERSION ""
#endif
#ifndef PEGU_WEB_ADDRESS
#define PEGU_WEB_ADDRESS "http://pegu.example.org/"
#endif

namespace pegu {

namespace {

// The texts for the user, in the user's language.
struct ServicesTexts {
    // The context named here must stay equal to the one in the QT_TRANSLATE_NOOP entries of
    // BuildAboutText; otherwise tr() looks the terms up under another context and finds no
    // translation.
    Q_DECLARE_TR_FUNCTIONS(pegu::Services)
};

// The texts are built with CR LF on every platform, so code that splits or compares them must
// expect both characters.
const QString LineEnd = QStringLiteral("\r\n");
// Used both as a final answer and as the start text in GetWindowsName, where a version without a
// name of its own keeps it and still gets its build number.
const QString UnknownWindows = QStringLiteral("Unbekannte Windows-Version");

// Bits of TWindowsVersion::SuiteMask with the values of the VER_SUITE_ constants in the Windows
// headers. They are spelled out here so that the naming code also compiles where windows.h does
// not exist.
constexpr quint16 SuiteEnterprise = 0x0002;
constexpr quint16 SuiteDatacenter = 0x0080;
constexpr quint16 SuitePersonal = 0x0200;
constexpr quint16 SuiteBlade = 0x0400;
constexpr quint16 SuiteStorageServer = 0x2000;
constexpr quint16 SuiteComputeCluster = 0x4000;
constexpr quint16 SuiteHomeServer = 0x8000;

// Values of wProcessorArchitecture, which GetSystemName copies unchanged into
// TWindowsVersion::Architecture.
constexpr quint16 ArchX86 = 0;
constexpr quint16 ArchIa64 = 6;
constexpr quint16 ArchX64 = 9;

// A file that cannot be opened gives the same empty text as an empty one, and the callers rely on
// that to fall back. Reading goes on to the end of the data, because files under /proc report a
// size of 0.
QString readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Turns a code from GetProductInfo into an edition. Each text starts with a blank because it is
// appended directly to the base name; a code not listed adds nothing.
QString productSuffix(quint32 code) {
    switch (code) {
    case 1: return QStringLiteral(" Ultimate Edition");
    case 2: return QStringLiteral(" Home Basic Edition");
    case 3: return QStringLiteral(" Home Premium Edition");
    case 4: return QStringLiteral(" Enterprise Edition");
    case 6: return QStringLiteral(" Business Edition");
    case 7: return QStringLiteral(" Standard Edition");
    case 8: return QStringLiteral(" Datacenter Edition");
    case 9: return QStringLiteral(" Small Business Server");
    case 10: return QStringLiteral(" Enterprise Edition");
    case 11: return QStringLiteral(" Starter Edition");
    case 12: return QStringLiteral(" Datacenter Edition(core installation)");
    case 13: return QStringLiteral(" Standard Edition(core installation)");
    case 14: return QStringLiteral(" Enterprise Edition(core installation)");
    case 15: return QStringLiteral(" Enterprise Edition for Itanium - based Systems");
    case 17: return QStringLiteral(" Web Server Edition");
    case 18: return QStringLiteral(" Cluster Server Edition");
    case 25: return QStringLiteral(" Small Business Server Premium Edition");
    case 48: return QStringLiteral(" Professional");
    default: return {};
    }
}

// Base name and edition of versions 5.0 to 5.2.
void nameVersion5(const TWindowsVersion& v, QString& base, QString& suffix) {
    const auto has = [&](quint16 bit) { return (v.SuiteMask & bit) != 0; };
    // Product type 1 is a workstation; any other value is treated as a server.
    const bool workstation = v.ProductType == 1;
    switch (v.MinorVersion) {
    case 0:
        base = QStringLiteral("Windows 2000");
        // The first matching bit decides, so the order matters: a mask of 0x0082 has both the
        // Datacenter and the Enterprise bit and must give Datacenter Server.
        if (workstation) suffix = QStringLiteral(" Professional");
        else if (has(SuiteDatacenter)) suffix = QStringLiteral(" Datacenter Server");
        else if (has(SuiteEnterprise)) suffix = QStringLiteral(" Advanced Server");
        else suffix = QStringLiteral(" Server");
        return;
    case 1:
        base = QStringLiteral("Windows XP");
        suffix = has(SuitePersonal) ? QStringLiteral(" Home Edition") : QStringLiteral(" Professional");
        return;
    case 2:
        // Version 5.2 is shared by several products, so the special marks are tested before the
        // plain name. A workstation on x64 is the 64-bit Windows XP, and whatever is left is
        // Windows Server 2003.
        if (v.ServerR2) base = QStringLiteral("Windows Server 2003 R2");
        else if (has(SuiteStorageServer)) base = QStringLiteral("Windows Storage Server 2003");
        else if (has(SuiteHomeServer)) base = QStringLiteral("Windows Home Server");
        else if (workstation && v.Architecture == ArchX64)
            base = QStringLiteral("Windows XP Professional x64 Edition");
        else base = QStringLiteral("Windows Server 2003");
        // The edition is already part of the workstation's base name; the suffixes below are for
        // servers.
        if (workstation)
            return;
        // On Itanium a mask with neither bit leaves the suffix empty, while the other two branches
        // fall back to a Standard edition.
        if (v.Architecture == ArchIa64) {
            if (has(SuiteDatacenter))
                suffix = QStringLiteral(" Datacenter Edition for Itanium - based Systems");
            else if (has(SuiteEnterprise))
                suffix = QStringLiteral(" Enterprise Edition for Itanium - based Systems");
        } else if (v.Architecture == ArchX64) {
            if (has(SuiteDatacenter)) suffix = QStringLiteral(" Datacenter x64 Edition");
            else if (has(SuiteEnterprise)) suffix = QStringLiteral(" Enterprise x64 Edition");
            else suffix = QStringLiteral(" Standard x64 Edition");
        } else {
            // Reached for every architecture other than Itanium and x64, not just for x86.
            if (has(SuiteComputeCluster)) suffix = QStringLiteral(" Compute Cluster Edition");
            else if (has(SuiteDatacenter)) suffix = QStringLiteral(" Datacenter Edition");
            else if (has(SuiteEnterprise)) suffix = QStringLiteral(" Enterprise Edition");
            else if (has(SuiteBlade)) suffix = QStringLiteral(" Web Edition");
            else suffix = QStringLiteral(" Standard Edition");
        }
        return;
    default:
        return; // 5.3 and later: the start text, no edition
    }
}

} // namespace

QString VersionTextFrom(const QString& version) {
    const QString fallback = QStringLiteral("1.0.0.0");
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (version.trimmed().isEmpty() || parts.size() > 4)
        return fallback;
    QStringList numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const uint n = part.toUInt(&ok);
        // Each number of a file version is 16 bits wide.
        if (!ok || n > 0xFFFF)
            return fallback;
        numbers.append(QString::number(n));
    }
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.join(QLatin1Char('.'));
}

QString GetVersionText() { return VersionTextFrom(QStringLiteral(PEGU_VERSION)); }

// The year comes from the caller, so the text depends on its arguments and not on the clock.
QString GetAuthorshipNotice(int year) {
    return ServicesTexts::tr("© Die Pegu-Entwickler 2003/%1").arg(year);
}

// The notice is followed by a blank, so the title ends with one; a comparison with the full text
// must include it.
QString BuildTitleText(const QString& programName, const QString& version, int year) {
    return programName + ServicesTexts::tr(" Vers. ") + version + QLatin1Char(' ')
         + GetAuthorshipNotice(year) + QLatin1Char(' ');
}

QString GetTitleText() {
    return BuildTitleText(GetProgramName(), GetVersionText(), QDate::currentDate().year());
}

// Works only on the values handed in, so it gives the same answer on any platform. For platform 2,
// version 6.1, product type 1, product code 48, service pack "Service Pack 1", build 7601 and x64
// the result is "Windows 7 Professional Service Pack 1 Build: 7601 64-Bit".
QString GetWindowsName(const TWindowsVersion& v) {
    if (v.PlatformId == 0)
        return QStringLiteral("Win32s");
    // Platform 1 is the Windows 95 line. Its names are returned as they are, without service pack,
    // build number or bits.
    if (v.PlatformId == 1) {
        if (v.MajorVersion == 4) {
            switch (v.MinorVersion) {
            case 0: return QStringLiteral("Windows 95");
            case 10: return QStringLiteral("Windows 98");
            case 90: return QStringLiteral("Windows Millennium Edition");
            default: break;
            }
        }
        return UnknownWindows;
    }
    // Platform 2 is the NT line, which is named from version 5.0 on; older ones end here without a
    // build number.
    if (v.PlatformId != 2 || v.MajorVersion <= 4)
        return UnknownWindows;

    // This stays in place when no case below matches. A major version of 10 on x64 therefore reads
    // "Unbekannte Windows-Version Build: ... 64-Bit".
    QString base = UnknownWindows;
    QString suffix;
    if (v.MajorVersion == 5) {
        nameVersion5(v, base, suffix);
    } else if (v.MajorVersion == 6) {
        const bool workstation = v.ProductType == 1;
        switch (v.MinorVersion) {
        case 0: base = workstation ? QStringLiteral("Windows Vista") : QStringLiteral("Windows Server 2008"); break;
        case 1: base = workstation ? QStringLiteral("Windows 7") : QStringLiteral("Windows Server 2008 R2"); break;
        case 2: base = workstation ? QStringLiteral("Windows 8") : QStringLiteral("Windows Server 2012"); break;
        default: break;
        }
        // Asks whether a code is present, not whether it is nonzero: GetSystemName leaves it unset
        // when the query fails, and then no edition is appended.
        if (v.ProductCode)
            suffix = productSuffix(*v.ProductCode);
    }

    QString name = base + suffix;
    if (!v.ServicePack.isEmpty())
        name += QLatin1Char(' ') + v.ServicePack;
    name += QStringLiteral(" Build: ") + QString::number(v.BuildNumber);
    // For version 5 the 64-bit systems are told apart by their base or edition name, so the bits
    // are added from version 6 on. An architecture other than x64 and x86 gets no addition.
    if (v.MajorVersion >= 6) {
        if (v.Architecture == ArchX64)
            name += QStringLiteral(" 64-Bit");
        else if (v.Architecture == ArchX86)
            name += QStringLiteral(" 32-Bit");
    }
    return name;
}

// Collects both names first and chooses afterwards, so the order of the lines in the file does not
// matter. If a key occurs twice, the later line wins.
QString DistributionNameFromOsRelease(const QString& osRelease) {
    QString name;
    QString prettyName;
    for (const QString& rawLine : osRelease.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The index is -1 for a line without an equals sign and 0 for one without a key; both are
        // skipped, as are comments.
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        const QString key = line.left(eq);
        QString value = line.mid(eq + 1);
        // At least two characters are required, since a lone quote would otherwise match itself as
        // its closing quote.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // Shell-style escapes inside double quotes.
        value.replace(QLatin1String("\\\""), QLatin1String("\""))
             .replace(QLatin1String("\\$"), QLatin1String("$"))
             .replace(QLatin1String("\\`"), QLatin1String("`"))
             .replace(QLatin1String("\\\\"), QLatin1String("\\"));
        // Inner runs of blanks shrink to one, and a value of blanks alone becomes empty, so it
        // counts as missing in the choice below.
        value = value.simplified();
        if (key == QLatin1String("PRETTY_NAME"))
            prettyName = value;
        else if (key == QLatin1String("NAME"))
            name = value;
    }
    if (!prettyName.isEmpty())
        return prettyName;
    if (!name.isEmpty())
        return name;
    return QStringLiteral("Linux");
}

// Answers 64, 32 or 0 for a name in neither list. GetLinuxName adds no bits for 0, so an unknown
// machine is left open instead of being guessed.
int BitsOfMachine(const QString& machine) {
    // The lists hold the spellings of the kernel next to those of Qt, such as "aarch64" and
    // "arm64", because the two differ for the same processor.
    static const QStringList bits64 = {
        QStringLiteral("x86_64"), QStringLiteral("amd64"), QStringLiteral("aarch64"),
        QStringLiteral("arm64"), QStringLiteral("ppc64"), QStringLiteral("ppc64le"),
        QStringLiteral("s390x"), QStringLiteral("riscv64"), QStringLiteral("mips64"),
        QStringLiteral("mips64el"), QStringLiteral("loongarch64"), QStringLiteral("sparc64"),
        QStringLiteral("ia64"), QStringLiteral("alpha"), QStringLiteral("power64"),
        QStringLiteral("power64le")};
    static const QStringList bits32 = {
        QStringLiteral("i386"), QStringLiteral("i486"), QStringLiteral("i586"),
        QStringLiteral("i686"), QStringLiteral("x86"), QStringLiteral("ppc"),
        QStringLiteral("s390"), QStringLiteral("mips"), QStringLiteral("mipsel"),
        QStringLiteral("riscv32"), QStringLiteral("sparc"), QStringLiteral("m68k"),
        QStringLiteral("power")};
    const QString m = machine.trimmed().toLower();
    if (bits64.contains(m))
        return 64;
    // The prefix covers names with a version, such as "armv7l". "arm64" does not start with it and
    // has already been answered above.
    if (bits32.contains(m) || m.startsWith(QLatin1String("armv")) || m == QLatin1String("arm"))
        return 32;
    return 0;
}

QString GetLinuxName(const TLinuxSystem& system) {
    // Trimming serves the test alone; a name that is not blank is used unchanged. With a blank
    // name, release "6.1.0" and 64 bits the result is "Linux Build: 6.1.0 64-Bit".
    QString name = system.DistributionName.trimmed().isEmpty() ? QStringLiteral("Linux")
                                                               : system.DistributionName;
    if (!system.KernelRelease.isEmpty())
        name += QStringLiteral(" Build: ") + system.KernelRelease;
    if (system.Bits == 64)
        name += QStringLiteral(" 64-Bit");
    else if (system.Bits == 32)
        name += QStringLiteral(" 32-Bit");
    return name;
}

// Only gathers the facts of the running system; GetWindowsName and GetLinuxName turn them into
// text.
QString GetSystemName() {
#ifdef _WIN32
    OSVERSIONINFOEXA info{};
    // The size tells GetVersionExA that the extended structure is meant. Without it the call
    // fails, and suite mask and product type exist only in that larger form.
    info.dwOSVersionInfoSize = sizeof(info);
#ifdef _MSC_VER
#pragma warning(suppress : 4996) // the version query is wanted as the system reports it
#endif
    // On failure the system's own error message stands in for the name, so the caller always has a
    // text to show.
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return qt_error_string(static_cast<int>(GetLastError()));
    SYSTEM_INFO system{};
    // The native variant reports the real processor even to a 32-bit program running on 64-bit
    // Windows.
    GetNativeSystemInfo(&system);
    TWindowsVersion v;
    v.PlatformId = info.dwPlatformId;
    v.MajorVersion = info.dwMajorVersion;
    v.MinorVersion = info.dwMinorVersion;
    v.BuildNumber = info.dwBuildNumber;
    v.ServicePack = QString::fromLocal8Bit(info.szCSDVersion);
    v.SuiteMask = info.wSuiteMask;
    v.ProductType = info.wProductType;
    v.Architecture = system.wProcessorArchitecture;
    // Windows Server 2003 and its R2 share version 5.2, so this separate query is what tells them
    // apart.
    v.ServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    DWORD code = 0;
    if (GetProductInfo(info.dwMajorVersion, info.dwMinorVersion, 0, 0, &code))
        v.ProductCode = code;
    return GetWindowsName(v);
#else
    QString osRelease = readTextFile(QStringLiteral("/etc/os-release"));
    // The second path is the standard fallback place of the file. It is also tried when the first
    // file exists but is empty; if both fail, the name becomes "Linux".
    if (osRelease.isEmpty())
        osRelease = readTextFile(QStringLiteral("/usr/lib/os-release"));
    TLinuxSystem system;
    system.DistributionName = DistributionNameFromOsRelease(osRelease);
    system.KernelRelease = QSysInfo::kernelVersion();
    system.Bits = BitsOfMachine(QSysInfo::currentCpuArchitecture());
    return GetLinuxName(system);
#endif
}

// Replaces a name without visible characters by a translated word and otherwise shrinks runs of
// blanks to one. A single blank at the start or end stays.
QString NormalizeProcessorName(const QString& raw) {
    // Trimmed of blanks and control characters for the emptiness test only.
    bool empty = true;
    // Everything up to 0x20 counts as blank, so a text of control characters alone, even null
    // characters, is also treated as empty.
    for (const QChar c : raw)
        if (c.unicode() > 0x20) {
            empty = false;
            break;
        }
    if (empty)
        return ServicesTexts::tr("undefiniert");
    QString name = raw;
    qsizetype at;
    // Each round removes one blank of the first pair and searches again, so three blanks in a row
    // take two rounds.
    while ((at = name.indexOf(QLatin1String("  "))) >= 0)
        name.remove(at, 1);
    return name;
}

// The keys stand in order of preference and form the outer loop: a "model name" at the end of the
// text beats a "Hardware" at its beginning. Within one key the first line with a value wins, which
// is the first processor listed.
QString ProcessorNameFromCpuInfo(const QString& cpuInfo) {
    const QStringList keys = {QStringLiteral("model name"), QStringLiteral("Processor"),
                              QStringLiteral("Hardware"), QStringLiteral("cpu model"),
                              QStringLiteral("cpu")};
    const QStringList lines = cpuInfo.split(QLatin1Char('\n'));
    for (const QString& key : keys) {
        for (const QString& line : lines) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            // The whole key must match after trimming, which removes the tabs before the colon. A
            // search by prefix would take "cpu MHz" or "cpu family" for "cpu".
            if (colon < 0 || line.left(colon).trimmed() != key)
                continue;
            QString value = line.mid(colon + 1);
            if (value.startsWith(QLatin1Char(' ')))
                value.remove(0, 1); // the separator after the colon
            // An empty value does not end the search; the next line and then the next key get
            // their turn.
            if (!value.trimmed().isEmpty())
                return value;
        }
    }
    return {};
}

QString GetProcessorName() {
#ifdef _WIN32
    // With a path of this form the native format reads the registry. A missing value arrives as an
    // empty text, which NormalizeProcessorName replaces.
    const QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                        QSettings::NativeFormat);
    return NormalizeProcessorName(key.value(QStringLiteral("ProcessorNameString")).toString());
#else
    return NormalizeProcessorName(ProcessorNameFromCpuInfo(readTextFile(QStringLiteral("/proc/cpuinfo"))));
#endif
}

// Both sources report 255 when there is no usable charge, and that must not pass for a battery. A
// charge of 0 also answers false.
bool IsNotebookCharge(int charge) { return charge >= 1 && charge <= 100; }

// Gives the charge of the first usable battery, or 255 if there is none, the same value Windows
// uses for an unknown charge. IsNotebookCharge can therefore judge both platforms alike.
int BatteryChargeFromPowerSupplies(const QString& folder) {
    const QDir dir(folder);
    // Sorting by name keeps the choice the same from call to call when there are several
    // batteries. A folder that does not exist gives an empty list and so 255.
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                                               QDir::Name);
    for (const QString& supply : supplies) {
        const QString base = dir.filePath(supply) + QLatin1Char('/');
        if (readTextFile(base + QStringLiteral("type")).trimmed() != QLatin1String("Battery"))
            continue;
        // Batteries of a mouse or a keyboard say nothing about the computer.
        if (readTextFile(base + QStringLiteral("scope")).trimmed() == QLatin1String("Device"))
            continue;
        bool ok = false;
        // A missing or unreadable file gives an empty text, the conversion fails, and the search
        // goes on with the next supply.
        const int capacity = readTextFile(base + QStringLiteral("capacity")).trimmed().toInt(&ok);
        if (ok)
            return qBound(0, capacity, 255);
    }
    return 255;
}

bool IsNotebook() {
#ifdef _WIN32
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status))
        return false;
    // Windows reports 255 here when the charge is unknown, which lies outside the accepted range.
    return IsNotebookCharge(status.BatteryLifePercent);
#else
    return IsNotebookCharge(BatteryChargeFromPowerSupplies(QStringLiteral("/sys/class/power_supply")));
#endif
}

// Puts together four lines, each with its line end, including the last. BuildAboutText relies on
// that closing line end for its spacing.
QString BuildSystemInformation(const QString& programName, const QString& version,
                               const QString& notice, const QString& systemName,
                               bool notebook, const QString& processorName) {
    return programName + ServicesTexts::tr(" Version ") + version + LineEnd
         + notice + LineEnd
         + ServicesTexts::tr("System: ") + systemName + QLatin1Char(' ') + LineEnd
         + (notebook ? ServicesTexts::tr("Computer (Notebook): ") : ServicesTexts::tr("Computer (PC-System): "))
         + processorName + LineEnd;
}

// Asks the system anew on every call; nothing is kept, so the notebook line follows the battery's
// present state.
QString GetSystemInformation() {
    return BuildSystemInformation(GetProgramName(), GetVersionText(),
                                  GetAuthorshipNotice(QDate::currentDate().year()),
                                  GetSystemName(), IsNotebook(), GetProcessorName());
}

QString GetMakerWebAddress() { return QStringLiteral(PEGU_WEB_ADDRESS); }

QString BuildAboutText(const QString& programName, const QString& version,
                       const QString& systemInformation, int year) {
    // The macro only marks the texts for the translation tools and leaves the literals as they
    // are. Translation happens in the loop below, on each call, so the static table does not fix
    // the language.
    static const char* const terms[] = {
        QT_TRANSLATE_NOOP("pegu::Services", "Nutzungsbedingungen:"),
        QT_TRANSLATE_NOOP("pegu::Services", "Pegu ist freie Software. Sie dürfen das Spiel"),
        QT_TRANSLATE_NOOP("pegu::Services", "nach den Bedingungen der GNU General Public"),
        QT_TRANSLATE_NOOP("pegu::Services", "License, Version 3 oder später, weitergeben"),
        QT_TRANSLATE_NOOP("pegu::Services", "und verändern."),
        QT_TRANSLATE_NOOP("pegu::Services", "Das Spiel wird ohne jede Gewährleistung"),
        QT_TRANSLATE_NOOP("pegu::Services", "bereitgestellt, so wie es ist."),
        QT_TRANSLATE_NOOP("pegu::Services", "Es speichert nur die Spielstände in seiner"),
        QT_TRANSLATE_NOOP("pegu::Services", "Spielerdatei und sendet nichts ins Internet,"),
        QT_TRANSLATE_NOOP("pegu::Services", "außer Sie starten selbst ein Internetupdate."),
    };
    // The system information already ends with a line end, so the one added here makes the empty
    // line before the terms.
    QString text = ServicesTexts::tr("Informationen und Nutzungsbedingungen zu ") + programName
                 + ServicesTexts::tr(" Vers. ") + version + LineEnd + LineEnd
                 + systemInformation + LineEnd;
    for (const char* line : terms)
        text += ServicesTexts::tr(line) + LineEnd;
    // The line end in front again makes an empty line. The web address closes the text without a
    // line end.
    text += LineEnd + GetAuthorshipNotice(year) + LineEnd
          + ServicesTexts::tr("Freie Software aus aller Welt, für alle Welt") + LineEnd
          + GetMakerWebAddress();
    return text;
}

QString GetAboutText() {
    return BuildAboutText(GetProgramName(), GetVersionText(), GetSystemInformation(),
                          QDate::currentDate().year());
}

} // namespace pegu
