// SPDX-License-Identifier: GPL-3.0-or-later
// What the update tests share: the information file's text, digests, the update window found,
// and a fixture that runs the update button's flow against the local server and records what
// the player would have been asked and told.
#pragma once

#include "FileBytes.h"
#include "InternetUpdate.h"
#include "TestHttpServer.h"

#include "InfoBox.h"
#include "KeyPress.h"
#include "WindowWaiter.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pegu::test {

inline QByteArray Ini(const QString& lines) { return ("[BRASK]\r\n" + lines).toUtf8(); }

inline QString Sha256Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

inline TUpdateWindow* RunningUpdateWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("UpdateWindow") && w->isVisible())
            return static_cast<TUpdateWindow*>(w);
    return nullptr;
}

// The update button's flow on 127.0.0.1, with the questions answered by `answer` and the
// installer's start by `shellAccepts`.
class TUpdateFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listen());
        Reset();
    }

    // A fresh start for one more run against the same server.
    void Reset() {
        server.Clear();
        server.Requests.clear();
        questions.clear();
        messages.clear();
        opened.clear();
        terminated = 0;
        env = TUpdateEnvironment();
        env.BaseAddress = server.BaseUrl();
        env.VersionText = "2.0.6.0";
        env.ProgramName = "Pegu";
        env.ExecutableFileName = "Pegu.exe";
        env.TempDirectory = temp.path() + "/";
        env.Download.StallTimeoutMs = 10000;
        env.IsConnected = [] { return true; };
        env.Ask = [this](const QString& text) {
            questions << text;
            return answer;
        };
        env.Inform = [this](const QString& text) { messages << text; };
        env.Open = [this](const QString& file) {
            opened << file;
            openedContent = FileBytes(file);
            return shellAccepts;
        };
        env.Terminate = [this] { ++terminated; };
        box.Prepare("Regeln", "Text", dbClose);
    }

    QStringList Leftovers() const { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden); }

    TestHttpServer server;
    QTemporaryDir temp;
    TUpdateEnvironment env;
    TInfoBox box;
    bool answer = true;
    bool shellAccepts = true;
    QStringList questions, messages, opened;
    QByteArray openedContent;
    int terminated = 0;
};

}  // namespace pegu::test
