// SPDX-License-Identifier: GPL-3.0-or-later
// The update window in the game's own fonts: its label fits at every stage, also with the
// longest version text a server may send.
#include "TextFitCheck.h"
#include "UpdateTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace pegu;
using namespace pegu::test;

namespace {

class UpdateTextFit : public TUpdateFlowFixture {
protected:
    void SetUp() override {
        if (!MeasuringWithTheGamesFonts())
            GTEST_SKIP() << "needs the game's fonts (DejaVu) alone";
        TUpdateFlowFixture::SetUp();
    }
};

}  // namespace

TEST_F(UpdateTextFit, TheLabelFitsWhileCheckingAndDownloading) {
    const QString version(MaxNewVersionLength, QLatin1Char('W'));
    const QByteArray installer(64 * 1024, 'i');
    // Both files come slowly, so the window can be looked at meanwhile.
    server.Set("/downloads/Spiele/pegu.ini",
               {200, Ini("Version=2070\r\nNewVersion=" + version + "\r\nSha256=" + Sha256Hex(installer)), {}, 16, 5});
    server.Set("/downloads/Spiele/Pegu.exe", {200, installer, {}, 4096, 5});
    QStringList labels, faults;
    QObject::connect(&server, &TestHttpServer::ChunkSent, &server, [&](int) {
        if (TUpdateWindow* form = RunningUpdateWindow()) {
            if (!labels.contains(form->UpdateLabel->text()))
                labels << form->UpdateLabel->text();
            faults << TextsThatDoNotFit(form);
        }
    });
    answer = false;
    UpdateButtonClick(box, env);
    ASSERT_EQ(labels.size(), 2) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(labels.last().startsWith(QStringLiteral("Neuere Version WWW"))) << labels.last().toStdString();
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
