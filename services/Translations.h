// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the user interface: German, the language the program is written in, or English.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QProcessEnvironment;

namespace pegu {

enum class TLanguage { German, English };

// The desktop's language for messages, read as gettext reads it: LANGUAGE (a list of languages,
// the first one the program speaks wins), else the first set of LC_ALL, LC_MESSAGES and LANG.
// English for English; German for German, "C", "POSIX" and every language without a translation.
TLanguage ChooseLanguage(const QProcessEnvironment& environment);

// What InstallTranslators loaded, for tests and for a look at a user's problem.
struct TInstalledTranslations {
    QStringList Loaded;   // the translation files in use
    QStringList Missing;  // the ones looked for and not found
};

// Installs the program's translation for `language` and, for German, Qt's own German texts
// (context menus, standard dialogs) from Qt's translations folder. Call before any window is
// made. Calling it again replaces what an earlier call installed.
TInstalledTranslations InstallTranslators(QCoreApplication& app, TLanguage language);

}  // namespace pegu
