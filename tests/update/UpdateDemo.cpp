// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the update button against a slow server on 127.0.0.1, to look at it as a player would.
#include "InternetUpdate.h"
#include "TestHttpServer.h"

#include "InfoBox.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pegu::test::TestHttpServer server;
    if (!server.Listen())
        return 1;
    const QByteArray installer(2 * 1024 * 1024, 'i');
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());
    server.Set("/downloads/Spiele/pegu.ini",
               {200, ("[BRASK]\r\nVersion=2070\r\nNewVersion=2.0.7.0\r\nSha256=" + hash).toUtf8(), {}, 0, 0});
    // 2 MiB in pieces of 16 KiB makes 128 chunks, and one every 40 ms stretches the download to
    // about five seconds.
    server.Set("/downloads/Spiele/Pegu.exe", {200, installer, {}, 16 * 1024, 40});

    QTemporaryDir temp;
    pegu::TUpdateEnvironment env;
    env.BaseAddress = server.BaseUrl();
    env.VersionText = "2.0.6.0";
    env.ProgramName = "Pegu";
    env.ExecutableFileName = "Pegu.exe";
    env.TempDirectory = temp.path() + "/";
    env.Open = [](const QString&) { return false; }; // never start anything here
    pegu::InstallInternetUpdate(env);

    QTimer::singleShot(1500, [] {
        if (pegu::TInfoBox* box = pegu::InfoBox())
            box->UpdateButton->click();
    });
    pegu::ShowInfoBox("Spielregeln", "Springe mit einer Kugel über eine andere\r\nin ein leeres Loch.",
                      pegu::dbClose);
    return 0;
}
