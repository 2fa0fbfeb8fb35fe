// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the user interface and the translators that give it.
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTranslator>

#include <optional>

namespace pegu {

namespace {

// The language of one locale name ("en_GB.UTF-8@euro" is English); nothing for a language the
// program does not speak, so that a LANGUAGE list goes on to its next entry.
std::optional<TLanguage> LanguageOfLocale(const QString& locale) {
    QString name = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return TLanguage::German;  // no translation: the program's own texts
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    if (language == QLatin1String("de"))
        return TLanguage::German;
    if (language == QLatin1String("en"))
        return TLanguage::English;
    return std::nullopt;
}

// What the last call installed, so that a second call replaces rather than piles up.
QList<QPointer<QTranslator>>& Installed() {
    static QList<QPointer<QTranslator>> installed;
    return installed;
}

void Install(QCoreApplication& app, const QString& name, const QString& folder,
             TInstalledTranslations& result) {
    auto* translator = new QTranslator(&app);
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) {
        Installed().append(translator);
        result.Loaded.append(translator->filePath());
    } else {
        delete translator;
        result.Missing.append(folder + QLatin1Char('/') + name + QStringLiteral(".qm"));
    }
}

// Qt's own translation files the German interface loads, without folder and ".qm".
QStringList QtGermanCatalogues() { return {QStringLiteral("qtbase_de"), QStringLiteral("qtmultimedia_de")}; }

}  // namespace

TLanguage ChooseLanguage(const QProcessEnvironment& environment) {
    // LANGUAGE is a list of preferences; an entry the program cannot speak is passed over.
    const QString list = environment.value(QStringLiteral("LANGUAGE"));
    if (!list.isEmpty()) {
        for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (const auto language = LanguageOfLocale(entry))
                return *language;
        return TLanguage::German;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment.value(QString::fromLatin1(variable));
        if (!locale.isEmpty())
            return LanguageOfLocale(locale).value_or(TLanguage::German);
    }
    return TLanguage::German;
}

TInstalledTranslations InstallTranslators(QCoreApplication& app, TLanguage language) {
    for (const QPointer<QTranslator>& translator : Installed()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator.data();
        }
    }
    Installed().clear();

    TInstalledTranslations result;
    if (language == TLanguage::English) {
        // Compiled into the program; Qt's own texts are English already.
        Install(app, QStringLiteral("pegu_en"), QStringLiteral(":/i18n"), result);
    } else {
        // The program speaks German by itself; Qt's dialogs and menus need Qt's translation.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const QString& catalogue : QtGermanCatalogues())
            Install(app, catalogue, folder, result);
    }
    return result;
}

}  // namespace pegu
