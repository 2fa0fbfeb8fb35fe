// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's saves: a German warning with the real reason during play, standard error
// and no box when the system ends the program, nothing saved after that end, and another
// copy's file never overwritten.
#include "FileBytes.h"
#include "MainWindow.h"
#include "PlayerFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace pegu;

namespace {

struct TForm {
    QTemporaryDir Dir;
    QStringList Errors;
    std::unique_ptr<TMainWindow> Form;

    void Create(const QString& playerFile) {
        TMainWindowOptions options;
        options.PlayerFile = playerFile;
        options.ShowError = [this](const QString& message) { Errors << message; };
        Form = std::make_unique<TMainWindow>(options);
    }
};

// Standard error of this process while the object lives, read back as text.
class TCapturedStderr {
public:
    explicit TCapturedStderr(const QString& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    QString Stop() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString file_;
    int saved_ = -1;
};

}  // namespace

TEST(MainWindowSave, FailuresAreToldDuringPlayAndWrittenToStderrAtTheSystemsEnd) {
    TForm f;
    // The folder of the file cannot be made: a file stands in its way.
    QFile plain(f.Dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    f.Create(f.Dir.filePath(QStringLiteral("plain/Pegu/pegu.HSC")));

    f.Form->Flow().Skip();
    ASSERT_EQ(f.Errors.size(), 1);
    EXPECT_TRUE(f.Errors[0].startsWith(QStringLiteral("Die Spielerdatei konnte nicht gespeichert werden:")));
    EXPECT_TRUE(f.Errors[0].contains(QStringLiteral("Ist kein Verzeichnis"))) << f.Errors[0].toStdString();
    EXPECT_FALSE(f.Errors[0].contains(QStringLiteral("No such file"))) << f.Errors[0].toStdString();
    f.Form->Flow().Skip();
    EXPECT_EQ(f.Errors.size(), 1);  // the same failure is not told after every level
    EXPECT_FALSE(f.Form->EndSaveFailed());

    // The end is told all the same, and the program ends with a failure.
    TCapturedStderr err(f.Dir.filePath(QStringLiteral("stderr.txt")));
    f.Form->EndOnRequest();
    const QString written = err.Stop();
    EXPECT_EQ(f.Errors.size(), 1);  // no box
    EXPECT_TRUE(written.contains(QStringLiteral("Die Spielerdatei konnte nicht gespeichert werden"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Ist kein Verzeichnis"))) << written.toStdString();
    EXPECT_FALSE(f.Form->isVisible());
    EXPECT_TRUE(f.Form->EndSaveFailed());
}

TEST(MainWindowSave, AFailureAtCloseIsToldAfterEarlierOnes) {
    TForm f;
    QFile plain(f.Dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    f.Create(f.Dir.filePath(QStringLiteral("plain/pegu.HSC")));
    f.Form->Flow().Skip();
    ASSERT_EQ(f.Errors.size(), 1);
    f.Form->show();
    f.Form->close();
    ASSERT_EQ(f.Errors.size(), 2);
    EXPECT_TRUE(f.Errors[1].contains(QStringLiteral("Ist kein Verzeichnis"))) << f.Errors[1].toStdString();
    EXPECT_TRUE(f.Form->EndSaveFailed());
}

TEST(MainWindowSave, AFileChangedByAnotherCopyIsKeptAndThisWindowSavesBesideIt) {
    TForm f;
    const QString path = f.Dir.filePath(QStringLiteral("pegu.HSC"));
    f.Create(path);
    f.Form->Flow().Skip();
    ASSERT_TRUE(f.Errors.isEmpty());

    // Another copy, started from the same file, saves its own progress.
    {
        TGameState other;
        ASSERT_FALSE(LoadPlayerFile(other, path).Failed);
        other.CurrentPlayer->Points = 180;
        ASSERT_TRUE(SavePlayerFile(other, path));
    }
    const QByteArray theirs = test::FileBytes(path);

    f.Form->Flow().Skip();
    ASSERT_EQ(f.Errors.size(), 1);
    const QString beside = path + QStringLiteral(".konflikt");
    EXPECT_TRUE(f.Errors[0].contains(path + QStringLiteral("\r\n"))) << f.Errors[0].toStdString();
    EXPECT_TRUE(f.Errors[0].contains(beside)) << f.Errors[0].toStdString();
    EXPECT_EQ(test::FileBytes(path), theirs);

    // Closing saves on beside it, without another word.
    f.Form->Flow().Skip();
    f.Form->close();
    EXPECT_EQ(f.Errors.size(), 1);
    EXPECT_FALSE(f.Form->EndSaveFailed());
    EXPECT_EQ(test::FileBytes(path), theirs);
    TGameState mine;
    ASSERT_FALSE(LoadPlayerFile(mine, beside).Failed);
    EXPECT_EQ(mine.CurrentPlayer->Level, 4);
}

TEST(MainWindowSave, NothingIsSavedAfterTheSystemsEnd) {
    TForm f;
    const QString path = f.Dir.filePath(QStringLiteral("pegu.HSC"));
    f.Create(path);
    f.Form->EndOnRequest();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_FALSE(saved.isEmpty());

    // What a box interrupted by the end goes on to do is not written any more.
    f.Form->Flow().Skip();
    f.Form->close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    EXPECT_TRUE(f.Errors.isEmpty());
}
