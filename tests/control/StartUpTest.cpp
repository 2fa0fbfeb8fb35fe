// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the display decision and the one-copy guard with its lock and socket.
#include "GuardAsker.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pegu;

namespace {

TEST(StartUp, DisplayCheckFirstFailureDecides) {
    const struct {
        bool dpi96;
        QSize screen;
        const QString& expected;
    } cases[] = {
        {true, {1024, 768}, QString()},
        {true, {1280, 1024}, QString()},
        {true, {1023, 768}, ScreenStartError},
        {true, {1024, 767}, ScreenStartError},
        {true, {0, 0}, ScreenStartError},
        {false, {1920, 1080}, DpiStartError},
        {false, {800, 600}, DpiStartError},  // 120 dpi on a small screen: the density speaks
    };
    static const QString empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi96 << " " << c.screen.width() << "x" << c.screen.height());
        EXPECT_EQ(CheckDisplay(c.dpi96, c.screen), c.expected.isNull() ? empty : c.expected);
    }
}

TEST(StartUp, MessageTexts) {
    EXPECT_EQ(StartErrorMessage(ScreenStartError),
              QStringLiteral("Programm wird nicht ausgeführt.\r\n\r\nSie benötigen eine "
                             "Bildschirmauflösung \r\nvon mindestens 1024 x 768 Bildpunkten!\r\n"
                             "Bitte ändern Sie diese in den Einstellungen der Systemsteuerung!"));
    EXPECT_TRUE(DpiStartError.startsWith(
        QStringLiteral("Das Programm läuft optimal bei einer DPI-Einstellung von \"96\"!\r\n")));
    EXPECT_TRUE(DpiStartError.endsWith(QStringLiteral("- dpi-einstellung)")));
}

TEST(StartUp, InstanceNamesArePerUser) {
    EXPECT_EQ(TInstanceGuard::InstanceName(), QStringLiteral("TPeguForm-%1").arg(::getuid()));
    TInstanceGuard guard(QStringLiteral("/some/folder"));
    EXPECT_EQ(guard.LockPath(), QStringLiteral("/some/folder/%1.lock").arg(TInstanceGuard::InstanceName()));
    EXPECT_EQ(guard.ServerPath(), QStringLiteral("/some/folder/%1.socket").arg(TInstanceGuard::InstanceName()));
}

TEST(StartUp, SecondGuardFindsTheFirstAndAsksItForward) {
    QTemporaryDir dir;
    TInstanceGuard first(dir.path());
    int activations = 0;
    first.OnActivate = [&] { ++activations; };
    ASSERT_EQ(first.Acquire(), TInstanceGuard::TAcquire::First);

    TInstanceGuard second(dir.path());
    EXPECT_EQ(second.Acquire(), TInstanceGuard::TAcquire::Other);
    EXPECT_TRUE(test::AskFromAnotherThread(second));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 10000));
}

// A process id that belonged to a process which has ended.
qint64 DeadProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"));
    process.waitForFinished();
    return process.processId() ? process.processId() : 0x3ffffe;
}

TEST(StartUp, LockAndSocketLeftByAKilledCopyAreTakenOver) {
    QTemporaryDir dir;
    TInstanceGuard probe(dir.path());

    // The lock file of a copy that died, with its process id.
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(DeadProcessId()) + "\ntest_control\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    // Its socket, bound but never removed.
    const QByteArray socketPath = QFile::encodeName(probe.ServerPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(probe.ServerPath()));

    TInstanceGuard next(dir.path());
    int activations = 0;
    next.OnActivate = [&] { ++activations; };
    ASSERT_EQ(next.Acquire(), TInstanceGuard::TAcquire::First);
    TInstanceGuard later(dir.path());
    EXPECT_EQ(later.Acquire(), TInstanceGuard::TAcquire::Other);
    EXPECT_TRUE(test::AskFromAnotherThread(later));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 10000));
}

TEST(StartUp, LockWhoseProcessIdWasTakenByALiveProcessIsTakenOver) {
    // A killed copy's process id can already belong to another process of the same name by the
    // time the next copy starts (a small id space on a busy machine); here it is our own. No
    // process holds the file's kernel lock, so the copy that wrote it is gone.
    QTemporaryDir dir;
    TInstanceGuard probe(dir.path());
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
               QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    TInstanceGuard next(dir.path());
    ASSERT_EQ(next.Acquire(), TInstanceGuard::TAcquire::First);
    // Now held for real: a later copy finds it taken.
    TInstanceGuard later(dir.path());
    EXPECT_EQ(later.Acquire(), TInstanceGuard::TAcquire::Other);
}

TEST(StartUp, NoRunningCopyToAskReportsFailureQuickly) {
    QTemporaryDir dir;
    TInstanceGuard lonely(dir.path());
    EXPECT_FALSE(lonely.AskRunningToActivate(200));
}

TEST(StartUp, UnwritableFolderRunsUnguarded) {
    TInstanceGuard guard(QStringLiteral("/nonexistent/folder/for/pegu"));
    EXPECT_EQ(guard.Acquire(), TInstanceGuard::TAcquire::Unguarded);
}

}  // namespace
