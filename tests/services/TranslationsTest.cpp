// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the interface: chosen from the desktop's variables, every text of the sources
// translated in the .ts files, and the translators that carry them, Qt's own German included.
#include "Translations.h"
#include "TsFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

using pegu::ChooseLanguage;
using pegu::TLanguage;
using pegu::test::ReadTsFile;
using pegu::test::TTsMessage;

QString TsPath() { return QStringLiteral(PEGU_SOURCE_DIR "/translations/pegu_en.ts"); }

std::string Show(const TTsMessage& m) {
    QString source = m.Source;
    source.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return (m.Context + QStringLiteral(" \"") + source + QLatin1Char('"')).toStdString();
}

// ---- The choice of language -----------------------------------------------------------------

TEST(ChooseLanguage, FollowsTheDesktopsVariablesAsGettextReadsThem) {
    const struct {
        const char* Language;
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        TLanguage Expected;
    } cases[] = {
        // The usual desktops.
        {"", "", "", "en_US.UTF-8", TLanguage::English},
        {"", "", "", "en_GB.UTF-8", TLanguage::English},
        {"", "", "", "en", TLanguage::English},
        {"", "", "", "de_DE.UTF-8", TLanguage::German},
        {"", "", "", "de_AT@euro", TLanguage::German},
        // No language, or none the program speaks: its own German.
        {"", "", "", "", TLanguage::German},
        {"", "", "", "C", TLanguage::German},
        {"", "", "", "C.UTF-8", TLanguage::German},
        {"", "", "", "POSIX", TLanguage::German},
        {"", "", "", "fr_FR.UTF-8", TLanguage::German},
        {"", "", "", "eo", TLanguage::German},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {"", "en_US.UTF-8", "", "de_DE.UTF-8", TLanguage::English},
        {"", "C", "en_US.UTF-8", "en_US.UTF-8", TLanguage::German},
        {"", "", "de_DE.UTF-8", "en_US.UTF-8", TLanguage::German},
        {"", "", "en_GB.UTF-8", "de_DE.UTF-8", TLanguage::English},
        // LANGUAGE before all of them: its first language the program speaks, else German.
        {"en", "", "", "de_DE.UTF-8", TLanguage::English},
        {"en_GB:de", "de_DE.UTF-8", "", "", TLanguage::English},
        {"fr:en", "", "", "de_DE.UTF-8", TLanguage::English},
        {"fr:de:en", "", "", "en_US.UTF-8", TLanguage::German},
        {"fr", "", "", "en_US.UTF-8", TLanguage::German},
        {"en", "", "", "C.UTF-8", TLanguage::English},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        const std::pair<const char*, const char*> variables[] = {
            {"LANGUAGE", c.Language}, {"LC_ALL", c.LcAll}, {"LC_MESSAGES", c.LcMessages}, {"LANG", c.Lang}};
        for (const auto& [name, value] : variables)
            if (*value || std::string(name) == "LC_ALL")  // an empty LC_ALL stands for one set to ""
                env.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        EXPECT_EQ(ChooseLanguage(env), c.Expected)
            << "LANGUAGE=" << c.Language << " LC_ALL=" << c.LcAll << " LC_MESSAGES=" << c.LcMessages
            << " LANG=" << c.Lang;
    }
}

// ---- The translation files ------------------------------------------------------------------

// Finished, and carrying what the program fills in: a translation that loses a %1 or the &
// of an Alt key, or the CR of the line ends the boxes split at, breaks its window.
TEST(TranslationFiles, EveryMessageIsTranslatedWithItsPlaceholdersKeysAndLineEnds) {
    QString error;
    const std::vector<TTsMessage> messages = ReadTsFile(TsPath(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(messages.size(), 100u);

    static const QRegularExpression placeholder(QStringLiteral("%(\\d|s)"));
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    auto mnemonics = [](const QString& text) { return text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&")); };
    auto bareLineEnds = [](const QString& text) {
        return text.count(QLatin1Char('\n')) - text.count(QStringLiteral("\r\n"));
    };
    for (const TTsMessage& m : messages) {
        EXPECT_TRUE(m.Type.isEmpty()) << Show(m) << " is marked " << m.Type.toStdString();
        EXPECT_FALSE(m.Translation.trimmed().isEmpty()) << Show(m) << " has no translation";
        EXPECT_EQ(placeholders(m.Translation), placeholders(m.Source)) << Show(m);
        EXPECT_EQ(mnemonics(m.Translation), mnemonics(m.Source)) << Show(m);
        if (m.Source.contains(QLatin1Char('\r'))) {
            EXPECT_EQ(bareLineEnds(m.Translation), 0) << Show(m) << " lost the CR of a line end";
        }
    }
}

// A text added to the sources without a translation, or one whose German changed, fails here:
// the file is brought up to date with the sources as the update target does, into a copy, and
// must come out with the same messages, none left unfinished.
TEST(TranslationFiles, HoldEveryTextOfTheSources) {
    const QString lupdate = QStringLiteral(PEGU_LUPDATE);
    if (lupdate.isEmpty() || !QFile::exists(lupdate))
        GTEST_SKIP() << "lupdate (Debian's qt6-l10n-tools) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("pegu_en.ts"));
    ASSERT_TRUE(QFile::copy(TsPath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QStringList args{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                     QStringLiteral("none"), QStringLiteral("-source-language"), QStringLiteral("de"),
                     QStringLiteral("-target-language"), QStringLiteral("en")};
    for (const QString& folder : QStringLiteral(PEGU_TRANSLATED_DIRS).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        args << QStringLiteral(PEGU_SOURCE_DIR "/") + folder;
    args << QStringLiteral("-ts") << copy;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(lupdate, args);
    ASSERT_TRUE(run.waitForFinished(50000)) << "lupdate did not finish";
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

    QString error;
    const auto committed = ReadTsFile(TsPath(), &error);
    const auto updated = ReadTsFile(copy, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QSet<QString> inFile;
    for (const TTsMessage& m : committed)
        inFile.insert(m.Context + QChar(0) + m.Source);
    QSet<QString> inSources;
    for (const TTsMessage& m : updated) {
        inSources.insert(m.Context + QChar(0) + m.Source);
        EXPECT_TRUE(m.Type.isEmpty() && !m.Translation.isEmpty())
            << Show(m) << " has no translation in pegu_en.ts: run `cmake --build build --target "
                          "pegu_translations_update` and translate it";
    }
    for (const TTsMessage& m : committed)
        EXPECT_TRUE(inSources.contains(m.Context + QChar(0) + m.Source))
            << Show(m) << " is in pegu_en.ts but no longer in the sources: run the update target";
    EXPECT_EQ(inSources.size(), inFile.size());
}

// ---- The translators ------------------------------------------------------------------------

class Translators : public ::testing::Test {
protected:
    // The next test finds the program as it starts: German, with no translator of its own.
    void TearDown() override { pegu::InstallTranslators(*qApp, TLanguage::German); }

    static QStringList ContextMenuOfALineEdit() {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);
        return texts;
    }
};

// English: the program's own translation, carried in the program, and Qt's own English.
TEST_F(Translators, EnglishCarriesTheProgramsTranslation) {
    const pegu::TInstalledTranslations installed = pegu::InstallTranslators(*qApp, TLanguage::English);
    EXPECT_TRUE(installed.Missing.isEmpty()) << installed.Missing.join(' ').toStdString();
    EXPECT_EQ(QCoreApplication::translate("pegu::TInfoBox", "&Ja"), QStringLiteral("&Yes"));
    EXPECT_EQ(QCoreApplication::translate("pegu::TGameFlow", "Tolle Leistung!.."), QStringLiteral("Well done!.."));
    EXPECT_TRUE(ContextMenuOfALineEdit().contains(QStringLiteral("&Undo")));
}

// German: the program's texts as written, and Qt's own German from Qt's translations folder, so
// that a text field's menu says what the game says. A later switch replaces, never piles up.
TEST_F(Translators, GermanLoadsQtsOwnGermanAndSwitchesCleanly) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTranslator qtGerman;
    if (!qtGerman.load(QStringLiteral("qtbase_de"), folder))
        GTEST_SKIP() << "Qt's German translation (Debian's qt6-translations-l10n) is not installed in "
                     << folder.toStdString();
    const QString undo = qtGerman.translate("QLineEdit", "&Undo");
    const QString paste = qtGerman.translate("QLineEdit", "&Paste");
    ASSERT_FALSE(undo.isEmpty());
    ASSERT_NE(undo, QStringLiteral("&Undo"));

    pegu::InstallTranslators(*qApp, TLanguage::English);
    const pegu::TInstalledTranslations installed = pegu::InstallTranslators(*qApp, TLanguage::German);
    EXPECT_TRUE(installed.Loaded.contains(QDir(folder).filePath(QStringLiteral("qtbase_de.qm"))))
        << installed.Loaded.join(' ').toStdString();
    const QStringList menu = ContextMenuOfALineEdit();
    EXPECT_TRUE(menu.contains(undo)) << menu.join('|').toStdString();
    EXPECT_TRUE(menu.contains(paste)) << menu.join('|').toStdString();
    EXPECT_FALSE(menu.contains(QStringLiteral("&Undo"))) << menu.join('|').toStdString();
    // The English of the first call is gone.
    EXPECT_EQ(QCoreApplication::translate("pegu::TInfoBox", "&Ja"), QStringLiteral("&Ja"));

    pegu::InstallTranslators(*qApp, TLanguage::English);
    EXPECT_TRUE(ContextMenuOfALineEdit().contains(QStringLiteral("&Undo")));
}

}  // namespace
