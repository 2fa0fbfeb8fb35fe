// SPDX-License-Identifier: GPL-3.0-or-later
// The one-copy guard never keeps the user out: stale, foreign and unanswered locks.
#include "GuardAsker.h"
#include "StartUp.h"

#include "../players/Tmpfs.h"

#include <QCloseEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace pegu;

namespace {

void WriteLock(const QString& path, qint64 pid, const char* program) {
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
}

qint64 LockOwner(const QString& path) {
    QFile lock(path);
    return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
}

// A window that can refuse to close.
class TWindow : public QWidget {
public:
    bool Refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override { Refuse ? event->ignore() : event->accept(); }
};

}  // namespace

TEST(InstanceGuard, ACopyThatDoesNotAnswerKeepsNobodyOut) {
    QTemporaryDir dir;
    // Holds lock and socket but never runs its event loop while the next copy asks: a copy
    // that hangs.
    TInstanceGuard hanging(dir.path());
    ASSERT_EQ(hanging.Acquire(), TInstanceGuard::TAcquire::First);

    TInstanceGuard next(dir.path());
    EXPECT_EQ(next.AcquireOrHandOver(), TInstanceGuard::TAcquire::Unguarded);
    // The hanging copy's lock is still its own.
    EXPECT_EQ(LockOwner(hanging.LockPath()), QCoreApplication::applicationPid());
}

TEST(InstanceGuard, ALockWhoseProcessIdNowBelongsToAnotherProgramIsTakenOver) {
    QTemporaryDir dir;
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted(5000));
    TInstanceGuard probe(dir.path());
    // The pid lives and carries the name written in the lock, yet no process holds it.
    WriteLock(probe.LockPath(), other.processId(), "sleep");

    TInstanceGuard next(dir.path());
    int activations = 0;
    next.OnActivate = [&] { ++activations; };
    EXPECT_EQ(next.AcquireOrHandOver(), TInstanceGuard::TAcquire::First);
    EXPECT_EQ(LockOwner(next.LockPath()), QCoreApplication::applicationPid());

    // And it answers the copy after it.
    TInstanceGuard later(dir.path());
    EXPECT_EQ(later.Acquire(), TInstanceGuard::TAcquire::Other);
    EXPECT_TRUE(test::AskFromAnotherThread(later));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 10000));
    other.kill();
    other.waitForFinished(5000);
}

TEST(InstanceGuard, ALockNobodyCanRemoveStartsTheCopyWithoutTheGuard) {
    // A stale lock that cannot be removed, like one of another user in a shared folder.
    fixtures::TTmpfs fs;
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    TInstanceGuard probe(fs.Path());
    QProcess gone;
    gone.start(QStringLiteral("true"));
    gone.waitForFinished();
    WriteLock(probe.LockPath(), gone.processId(), "pegu");
    ASSERT_TRUE(fs.MakeReadOnly());

    TInstanceGuard next(fs.Path());
    EXPECT_EQ(next.AcquireOrHandOver(), TInstanceGuard::TAcquire::Unguarded);
}

TEST(InstanceGuard, TheGuardGoesAsSoonAsTheWindowHasClosed) {
    QTemporaryDir dir;
    TWindow window;
    TInstanceGuard guard(dir.path());
    ASSERT_EQ(guard.Acquire(), TInstanceGuard::TAcquire::First);
    guard.ReleaseWhenClosed(&window);
    window.show();

    // A refused close keeps it.
    window.Refuse = true;
    window.close();
    QTest::qWait(50);
    TInstanceGuard early(dir.path());
    EXPECT_EQ(early.Acquire(), TInstanceGuard::TAcquire::Other);

    window.Refuse = false;
    window.close();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        TInstanceGuard next(dir.path());
        return next.Acquire() == TInstanceGuard::TAcquire::First;
    }, 5000));
}
