// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the version, title, system and about texts.
#include "Services.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pegu;

namespace {

// Builds a version of platform 2, by default product type 1 with no suite bits, architecture 0 and
// no service pack. ProductCode and ServerR2 keep the defaults of the struct, so cases that depend
// on them wrap the result in withCode or withR2.
TWindowsVersion nt(quint32 major, quint32 minor, quint32 build, quint8 productType = 1,
                   quint16 suite = 0, quint16 arch = 0, const char* servicePack = "") {
    TWindowsVersion v;
    v.PlatformId = 2;
    v.MajorVersion = major;
    v.MinorVersion = minor;
    v.BuildNumber = build;
    v.ProductType = productType;
    v.SuiteMask = suite;
    v.Architecture = arch;
    v.ServicePack = QString::fromLatin1(servicePack);
    return v;
}

// Works on its own copy and returns it, so calls can be nested inside a table row without changing
// another case.
TWindowsVersion withCode(TWindowsVersion v, quint32 code) {
    v.ProductCode = code;
    return v;
}

TWindowsVersion withR2(TWindowsVersion v) {
    v.ServerR2 = true;
    return v;
}

// The file is closed when the function returns, so the text is on disk before the code under test
// reads it. ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but
// not the test that called it.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(Version, FourNumbersOrTheDefault) {
    const struct { const char* in; const char* out; } cases[] = {
        {"2.0.6.0", "2.0.6.0"}, {"2.0.6", "2.0.6.0"}, {"3", "3.0.0.0"}, {"", "1.0.0.0"},
        {"1.2.3.4.5", "1.0.0.0"}, {"1.x", "1.0.0.0"}, {"1..2", "1.0.0.0"}, {"65536.0", "1.0.0.0"},
        {"007.1", "7.1.0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionTextFrom(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // The expected version is a macro that must be defined when this file is built. It goes
    // through the same conversion, so a version of fewer than four numbers still matches.
    EXPECT_EQ(GetVersionText(), VersionTextFrom(QStringLiteral(PEGU_EXPECTED_VERSION)));
}

TEST(Title, NameVersionNoticeAndATrailingBlank) {
    // The year is passed in, so the expected text does not change with the calendar. GetTitleText
    // below uses the current year and the name of the test binary instead.
    EXPECT_EQ(BuildTitleText(QStringLiteral("Pegu"), QStringLiteral("2.0.6.0"), 2031),
              QStringLiteral("Pegu Vers. 2.0.6.0 ") + GetAuthorshipNotice(2031) + QStringLiteral(" "));
    EXPECT_TRUE(GetAuthorshipNotice(2031).endsWith(QStringLiteral("2003/2031")));
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(GetTitleText().startsWith(QStringLiteral("test_services Vers. ") + GetVersionText() + " "));
    EXPECT_TRUE(GetTitleText().endsWith(QStringLiteral("2003/") + year + QStringLiteral(" ")));
}

// Build number, 64-bit architecture and service pack are all filled in here, to prove that none of
// them gets into the names of these platforms.
TEST(SystemName, OlderPlatformsHaveNoTail) {
    TWindowsVersion v;
    v.PlatformId = 1;
    v.MajorVersion = 4;
    v.BuildNumber = 2222;
    v.Architecture = 9;
    v.ServicePack = QStringLiteral(" A ");
    const struct { quint32 minor; const char* name; } nineX[] = {
        {0, "Windows 95"}, {10, "Windows 98"}, {90, "Windows Millennium Edition"},
        {20, "Unbekannte Windows-Version"}};
    for (const auto& c : nineX) {
        v.MinorVersion = c.minor;
        EXPECT_EQ(GetWindowsName(v), QString::fromLatin1(c.name));
    }
    // Minor version 10 meant Windows 98 under major version 4; under 5 it must not, so both
    // numbers have to be compared.
    v.MajorVersion = 5;
    v.MinorVersion = 10;
    EXPECT_EQ(GetWindowsName(v), QStringLiteral("Unbekannte Windows-Version"));
    // Platform 0 is decided before the version numbers are looked at: 5.10 is still set here.
    v.PlatformId = 0;
    EXPECT_EQ(GetWindowsName(v), QStringLiteral("Win32s"));
    // Platform 2 below major version 5 is unknown and gets no tail either, although a service pack
    // and a build are given. From version 5 on even an unknown name keeps its build, as the 5.3
    // case in the next test shows.
    EXPECT_EQ(GetWindowsName(nt(4, 0, 1381, 1, 0, 0, "Service Pack 6")),
              QStringLiteral("Unbekannte Windows-Version"));
    EXPECT_EQ(GetWindowsName(nt(3, 51, 1057)), QStringLiteral("Unbekannte Windows-Version"));
}

// The text is put together as name, edition, service pack and build; an empty service pack must
// not leave a double blank. Product type 1 selects the workstation names, 2 and 3 the server
// names. Version 5.2 needs the architecture as well: type 1 with architecture 9 is Windows XP x64,
// while type 1 with architecture 0 is Windows Server 2003 without an edition.
TEST(SystemName, Versions5WithEditions) {
    // Several suite bits can be set at once, so the order of the checks decides. 0x0082 holds
    // 0x0080 and 0x0002, and Datacenter wins over Enterprise; 0x4082 adds 0x4000, and Compute
    // Cluster wins over both. Web Edition (0x0400) yields to either, as 0x0482 and 0x0402 show. In
    // 0xA000 the storage bit 0x2000 beats the home server bit 0x8000, but ServerR2 beats the
    // storage bit. Reordering the checks would break these rows.
    const struct { TWindowsVersion v; const char* name; } cases[] = {
        {nt(5, 0, 2195), "Windows 2000 Professional Build: 2195"},
        {nt(5, 0, 2195, 3, 0x0082), "Windows 2000 Datacenter Server Build: 2195"},
        {nt(5, 0, 2195, 2, 0x0002, 0, "Service Pack 4"), "Windows 2000 Advanced Server Service Pack 4 Build: 2195"},
        {nt(5, 0, 2195, 3), "Windows 2000 Server Build: 2195"},
        {nt(5, 1, 2600, 1, 0, 0, "Service Pack 3"), "Windows XP Professional Service Pack 3 Build: 2600"},
        {nt(5, 1, 2600, 1, 0x0200), "Windows XP Home Edition Build: 2600"},
        {nt(5, 1, 2600, 1, 0x0200, 9), "Windows XP Home Edition Build: 2600"}, // no bitness before 6
        {withR2(nt(5, 2, 3790, 3, 0x0002)), "Windows Server 2003 R2 Enterprise Edition Build: 3790"},
        {withR2(nt(5, 2, 3790, 3, 0x2000)), "Windows Server 2003 R2 Standard Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0xA000), "Windows Storage Server 2003 Standard Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x8000), "Windows Home Server Standard Edition Build: 3790"},
        {nt(5, 2, 3790, 1, 0, 9, "Service Pack 2"), "Windows XP Professional x64 Edition Service Pack 2 Build: 3790"},
        {nt(5, 2, 3790, 1, 0x0002, 0), "Windows Server 2003 Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0082, 6), "Windows Server 2003 Datacenter Edition for Itanium - based Systems Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0002, 6), "Windows Server 2003 Enterprise Edition for Itanium - based Systems Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0400, 6), "Windows Server 2003 Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0082, 9), "Windows Server 2003 Datacenter x64 Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0002, 9), "Windows Server 2003 Enterprise x64 Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0400, 9), "Windows Server 2003 Standard x64 Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x4082), "Windows Server 2003 Compute Cluster Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0482), "Windows Server 2003 Datacenter Edition Build: 3790"},
        {nt(5, 2, 3790, 3, 0x0402), "Windows Server 2003 Enterprise Edition Build: 3790"},
        {nt(5, 2, 3790, 2, 0x0400), "Windows Server 2003 Web Edition Build: 3790"},
        {nt(5, 2, 3790, 2, 0x0000, 5), "Windows Server 2003 Standard Edition Build: 3790"},
        {nt(5, 3, 4000, 3, 0x0002), "Unbekannte Windows-Version Build: 4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWindowsName(c.v), QString::fromLatin1(c.name)) << c.name;
}

// Minor version and product type choose the name, the product code chooses the edition, and the
// architecture chooses the bitness: 9 gives 64-Bit, 0 gives 32-Bit, 5 and 6 give none.
TEST(SystemName, Version6ByMinorProductTypeAndCode) {
    // Unknown versions differ in what they keep. 6.3 has no name of its own but still shows the
    // edition for code 48; 10.0 ignores the same code, yet keeps service pack, build and bitness.
    const struct { TWindowsVersion v; const char* name; } cases[] = {
        {withCode(nt(6, 1, 7601, 1, 0, 9, "Service Pack 1"), 3),
         "Windows 7 Home Premium Edition Service Pack 1 Build: 7601 64-Bit"},
        {withCode(nt(6, 0, 6000, 1, 0, 0), 6), "Windows Vista Business Edition Build: 6000 32-Bit"},
        {withCode(nt(6, 0, 6001, 3, 0, 9), 12),
         "Windows Server 2008 Datacenter Edition(core installation) Build: 6001 64-Bit"},
        {withCode(nt(6, 1, 7600, 3, 0, 6), 15),
         "Windows Server 2008 R2 Enterprise Edition for Itanium - based Systems Build: 7600"},
        {withCode(nt(6, 2, 9200, 1, 0, 9), 48), "Windows 8 Professional Build: 9200 64-Bit"},
        {withCode(nt(6, 2, 9200, 3, 0, 9), 7), "Windows Server 2012 Standard Edition Build: 9200 64-Bit"},
        {withCode(nt(6, 3, 9600, 1, 0, 9), 48), "Unbekannte Windows-Version Professional Build: 9600 64-Bit"},
        {withCode(nt(6, 1, 7600, 1, 0, 0), 5), "Windows 7 Build: 7600 32-Bit"},          // unlisted code
        {nt(6, 1, 7600, 1, 0, 0), "Windows 7 Build: 7600 32-Bit"},                       // no product query
        {withCode(nt(6, 1, 7600, 1, 0, 5), 1), "Windows 7 Ultimate Edition Build: 7600"}, // ARM: no bitness
        {withCode(nt(10, 0, 19045, 1, 0, 9, "Service Pack 1"), 48),
         "Unbekannte Windows-Version Service Pack 1 Build: 19045 64-Bit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWindowsName(c.v), QString::fromLatin1(c.name)) << c.name;

    // Version, product type and architecture stay fixed so that the code alone varies. Server
    // editions therefore appear behind "Windows Vista": the edition is not checked against the
    // product type. Codes 4 and 10 share one text, while 0, 16 and 26 are unlisted and add
    // nothing.
    const struct { quint32 code; const char* suffix; } codes[] = {
        {1, " Ultimate Edition"}, {2, " Home Basic Edition"}, {3, " Home Premium Edition"},
        {4, " Enterprise Edition"}, {6, " Business Edition"}, {7, " Standard Edition"},
        {8, " Datacenter Edition"}, {9, " Small Business Server"}, {10, " Enterprise Edition"},
        {11, " Starter Edition"}, {12, " Datacenter Edition(core installation)"},
        {13, " Standard Edition(core installation)"}, {14, " Enterprise Edition(core installation)"},
        {15, " Enterprise Edition for Itanium - based Systems"}, {17, " Web Server Edition"},
        {18, " Cluster Server Edition"}, {25, " Small Business Server Premium Edition"},
        {48, " Professional"}, {0, ""}, {16, ""}, {26, ""}};
    // Suffixes carry their own leading blank, so an empty one leaves exactly one blank before
    // "Build:".
    for (const auto& c : codes)
        EXPECT_EQ(GetWindowsName(withCode(nt(6, 0, 6002, 1, 0, 0), c.code)),
                  QStringLiteral("Windows Vista") + QString::fromLatin1(c.suffix)
                      + QStringLiteral(" Build: 6002 32-Bit")) << c.code;
}

TEST(LinuxName, DistributionBuildAndBitness) {
    EXPECT_EQ(GetLinuxName({QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("6.1.0-18-amd64"), 64}),
              QStringLiteral("Debian GNU/Linux 12 (bookworm) Build: 6.1.0-18-amd64 64-Bit"));
    EXPECT_EQ(GetLinuxName({QStringLiteral("Alpine Linux v3.19"), QStringLiteral("6.6.1"), 32}),
              QStringLiteral("Alpine Linux v3.19 Build: 6.6.1 32-Bit"));
    // An empty distribution name becomes "Linux", and 0 bits means unknown, so the bitness is left
    // out instead of showing "0-Bit".
    EXPECT_EQ(GetLinuxName({QString(), QStringLiteral("6.6.1"), 0}), QStringLiteral("Linux Build: 6.6.1"));

    // PRETTY_NAME wins although NAME stands before it; taking the first match would lose the
    // release number.
    EXPECT_EQ(DistributionNameFromOsRelease(QStringLiteral(
                  "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // Without PRETTY_NAME the plain NAME is used. Comment lines are skipped, and single quotes are
    // removed just like double ones.
    EXPECT_EQ(DistributionNameFromOsRelease(QStringLiteral("# comment\nNAME='Arch Linux'\n")),
              QStringLiteral("Arch Linux"));
    // The file text here is "Say \"hi\"" in outer quotes, ended by CR LF. The CR has to go before
    // the closing quote can be recognised, and the escaped inner quotes must survive as plain
    // ones.
    EXPECT_EQ(DistributionNameFromOsRelease(QStringLiteral("PRETTY_NAME=\"Say \\\"hi\\\"\"\r\n")),
              QStringLiteral("Say \"hi\""));
    EXPECT_EQ(DistributionNameFromOsRelease(QString()), QStringLiteral("Linux"));

    EXPECT_EQ(BitsOfMachine(QStringLiteral("x86_64")), 64);
    EXPECT_EQ(BitsOfMachine(QStringLiteral("aarch64")), 64);
    EXPECT_EQ(BitsOfMachine(QStringLiteral("power64")), 64); // as Qt names a 64-bit PowerPC
    EXPECT_EQ(BitsOfMachine(QStringLiteral("i686")), 32);
    EXPECT_EQ(BitsOfMachine(QStringLiteral("armv7l")), 32);
    // An unknown machine gives 0, the value for which GetLinuxName writes no bitness.
    EXPECT_EQ(BitsOfMachine(QStringLiteral("quantum")), 0);

    // The real name depends on the machine running the test, so just the part common to the
    // expected formats is checked.
    const QString own = GetSystemName();
    EXPECT_TRUE(own.contains(QStringLiteral(" Build: "))) << own.toStdString();
}

TEST(ProcessorName, BlanksCollapsedButNotTrimmed) {
    // A run of blanks shrinks to one, also at the ends: two leading blanks become one, not none.
    // That is why a processor name may begin with a blank in the system information.
    EXPECT_EQ(NormalizeProcessorName(QStringLiteral("  Intel(R)   Core(TM) i7 ")),
              QStringLiteral(" Intel(R) Core(TM) i7 "));
    EXPECT_EQ(NormalizeProcessorName(QStringLiteral("AMD Ryzen 5")), QStringLiteral("AMD Ryzen 5"));
    EXPECT_EQ(NormalizeProcessorName(QString()), QStringLiteral("undefiniert"));
    // Tabs and line ends count as blanks, and a name of nothing else is treated like an empty one.
    EXPECT_EQ(NormalizeProcessorName(QStringLiteral(" \t \r\n")), QStringLiteral("undefiniert"));

    // The first "model name" counts, so further processors are ignored. The double blank inside it
    // stays, because collapsing blanks is the work of NormalizeProcessorName.
    EXPECT_EQ(ProcessorNameFromCpuInfo(QStringLiteral(
                  "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R)  CPU @ 2.20GHz\n"
                  "processor\t: 1\nmodel name\t: other\n")),
              QStringLiteral("Intel(R) Xeon(R)  CPU @ 2.20GHz"));
    // Without a "model name" the "Hardware" entry is used; with neither, as in the next check, the
    // result is empty.
    EXPECT_EQ(ProcessorNameFromCpuInfo(QStringLiteral("processor\t: 0\nHardware\t: BCM2835\n")),
              QStringLiteral("BCM2835"));
    EXPECT_EQ(ProcessorNameFromCpuInfo(QStringLiteral("processor\t: 0\n")), QString());
    EXPECT_FALSE(GetProcessorName().isEmpty());
}

// A charge of 1 to 100 means a notebook. 255 is what BatteryChargeFromPowerSupplies returns when
// it finds no suitable battery, so it must stay outside that range; 0 does not count either.
TEST(Notebook, BatteryChargeDecides) {
    for (const int charge : {1, 50, 100})
        EXPECT_TRUE(IsNotebookCharge(charge)) << charge;
    for (const int charge : {0, 101, 254, 255})
        EXPECT_FALSE(IsNotebookCharge(charge)) << charge;

    // The folder imitates the Linux power supply tree: one subfolder for each supply, with small
    // text files that end in a line feed. The supplies add up from step to step, so the order of
    // the checks matters.
    QTemporaryDir supplies;
    ASSERT_TRUE(supplies.isValid());
    EXPECT_EQ(BatteryChargeFromPowerSupplies(supplies.path()), 255);      // no supply at all
    // A folder that does not exist gives the same answer as an empty one.
    EXPECT_EQ(BatteryChargeFromPowerSupplies(supplies.path() + "/none"), 255);
    QDir dir(supplies.path());
    dir.mkpath(QStringLiteral("AC"));
    writeFile(dir.filePath(QStringLiteral("AC/type")), "Mains\n");
    dir.mkpath(QStringLiteral("hidpp_battery_0"));
    writeFile(dir.filePath(QStringLiteral("hidpp_battery_0/type")), "Battery\n");
    // The scope "Device" marks the battery of an attached device. Its charge of 70 would pass as a
    // notebook's, so a scope that was ignored would show up as 70 instead of 255.
    writeFile(dir.filePath(QStringLiteral("hidpp_battery_0/scope")), "Device\n");
    writeFile(dir.filePath(QStringLiteral("hidpp_battery_0/capacity")), "70\n");
    EXPECT_EQ(BatteryChargeFromPowerSupplies(supplies.path()), 255);      // a mouse is no notebook
    // This battery has no scope file, which must not exclude it. Mains and mouse are still
    // present, so 87 also proves that both are passed over.
    dir.mkpath(QStringLiteral("BAT0"));
    writeFile(dir.filePath(QStringLiteral("BAT0/type")), "Battery\n");
    writeFile(dir.filePath(QStringLiteral("BAT0/capacity")), "87\n");
    EXPECT_EQ(BatteryChargeFromPowerSupplies(supplies.path()), 87);
}

TEST(SystemInformation, FourLinesWithABlankBeforeTheThirdLineEnd) {
    const QString notice = GetAuthorshipNotice(2031);
    // The blank before the third line end belongs to the format. The two blanks after
    // "(PC-System):" are one from the format and one from the processor name, which is inserted
    // untrimmed.
    EXPECT_EQ(BuildSystemInformation(QStringLiteral("Pegu"), QStringLiteral("2.0.6.0"), notice,
                                     QStringLiteral("Windows XP Professional Service Pack 3 Build: 2600"),
                                     false, QStringLiteral(" Intel(R) Pentium(R) 4 CPU 3.00GHz")),
              QStringLiteral("Pegu Version 2.0.6.0\r\n") + notice
                  + QStringLiteral("\r\nSystem: Windows XP Professional Service Pack 3 Build: 2600 \r\n"
                                   "Computer (PC-System):  Intel(R) Pentium(R) 4 CPU 3.00GHz\r\n"));
    EXPECT_TRUE(BuildSystemInformation("a", "1", "n", "s", true, "cpu").endsWith("Computer (Notebook): cpu\r\n"));
    // Names with % signs are copied, not formatted.
    EXPECT_TRUE(BuildSystemInformation("a%1", "1", "n", "s%2", true, "c").startsWith("a%1 Version 1\r\n"));

    const QStringList lines = GetSystemInformation().split(QStringLiteral("\r\n"));
    // Four lines that each end in CR LF split into five parts, the last one empty. ASSERT stops
    // the test here, before the indexes below could run past the list.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("test_services Version ") + GetVersionText());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("2003/") + QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("System: ")) && lines[2].endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Computer (")));
}

TEST(AboutText, HeadingBlockTermsNoticeAndLinkLast) {
    // Shaped like the result of BuildSystemInformation: four lines, the third with its trailing
    // blank, and a line end after the last. The CR LF expected after the block therefore makes an
    // empty line.
    const QString block = QStringLiteral("B1\r\nB2\r\nB3 \r\nB4\r\n");
    const QString text = BuildAboutText(QStringLiteral("Pegu"), QStringLiteral("2.0.6.0"), block, 2031);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Informationen und Nutzungsbedingungen zu Pegu Vers. 2.0.6.0\r\n\r\n")
                                + block + QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Heading, empty line, four block lines and another empty line make seven; at least one line
    // of terms, an empty line, the notice, one more line and the address make twelve.
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("http://")));
    // No line end may follow the address, or the last part of the split would be empty.
    EXPECT_EQ(lines.last(), GetMakerWebAddress());
    // Counted from the end, since the number of lines in the terms is not fixed here.
    EXPECT_EQ(lines[lines.size() - 3], GetAuthorshipNotice(2031));
    EXPECT_TRUE(lines[lines.size() - 4].isEmpty());
    EXPECT_FALSE(lines[lines.size() - 5].isEmpty()); // the terms of use stand above the empty line
    EXPECT_TRUE(GetAboutText().contains(QStringLiteral("\r\n\r\n") + GetSystemInformation() + QStringLiteral("\r\n")));
}
