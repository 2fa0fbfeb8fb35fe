// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Pegu's pictures into a folder: pegu-assetgen [folder] [name...]
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

// Draws the listed pictures one by one and saves them under an existing folder, by default the
// current one. Further arguments pick pictures by exact fileName. A failed save does not stop the
// rest, but turns the exit code to 1.
int main(int argc, char** argv) {
    // Must come before QGuiApplication, which loads the platform plugin; offscreen needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    const QDir out(args.isEmpty() ? QStringLiteral(".") : args.first());
    const QStringList only = args.mid(1);
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(out.path()));
        return 2;
    }

    int failures = 0;
    for (const auto& picture : pegu::assets::AllPictures()) {
        if (!only.isEmpty() && !only.contains(picture.fileName))
            continue;
        const QString path = out.filePath(picture.fileName);
        // Makes subfolders such as icons, which save would not create.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (picture.draw().save(path)) {
            std::printf("wrote %s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
