// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's keys under Xvfb: Backspace takes a move back for the price of a reset, and
// after M and a new start the game does not even contact the sound server.
#include "KnownPlayerFile.h"
#include "XvfbTest.h"

#include <QDir>

#include <cstring>
#include <vector>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;

// A socket where a sound server would listen: it counts who connects and answers nobody.
class TSoundServerSocket {
public:
    explicit TSoundServerSocket(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || name.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd_, 16) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~TSoundServerSocket() {
        for (int fd : accepted_)
            ::close(fd);
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Listening() const { return fd_ >= 0; }
    // Everyone who has connected so far.
    int Connections() {
        for (int fd; (fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            accepted_.push_back(fd);
        return static_cast<int>(accepted_.size());
    }

private:
    int fd_ = -1;
    std::vector<int> accepted_;
};

class KeysXvfb : public pegu::test::XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        moves_ = pegu::test::WriteKnownPlayerFile(PlayerFile());
        ASSERT_EQ(moves_.size(), 8u);
    }

    QString PlayerFile() const { return folder_.filePath(QStringLiteral("pegu.HSC")); }

    void StartGame() {
        StartProgram(game_);
        ASSERT_TRUE(WaitUntil([&] {
            main_ = WindowOfSize(game_, QSize(places::MainWidth, places::MainHeight));
            return !main_.isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000) && !main_.isEmpty()) << "no main window" << Report(game_);
        origin_ = Geometry(main_).topLeft();
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin_) && Focus() == main_; }, 20000))
            << "the window did not stand ready";
    }

    void PlayMove(const pegu::TMove& m) {
        const std::vector<std::uint32_t> before = BoardPixels(origin_);
        ClickAt(origin_ + places::Square(m.From.Row, m.From.Col));
        ClickAt(origin_ + places::Square(m.To.Row, m.To.Col));
        ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) != before; }, 20000)) << "the move was not drawn";
    }

    // The board, once two looks 100 ms apart agree.
    std::vector<std::uint32_t> SteadyBoard() {
        std::vector<std::uint32_t> now = BoardPixels(origin_);
        WaitUntil([&] {
            QThread::msleep(100);
            std::vector<std::uint32_t> next = BoardPixels(origin_);
            const bool same = next == now;
            now = std::move(next);
            return same;
        }, 20000);
        return now;
    }

    void Key(const QString& keys) const { XDo({QStringLiteral("key"), keys}); }

    void EndGame() {
        ClickAt(origin_ + places::Close);
        ASSERT_TRUE(game_.waitForFinished(20000)) << "the game did not end" << Report(game_);
    }

    QProcess game_;
    QString main_;
    QPoint origin_;
    pegu::TMoveArray moves_;
};

}  // namespace

TEST_F(KeysXvfb, BackspaceTakesAMoveBackForTheResetPrice) {
    StartX();
    StartGame();
    const std::vector<std::uint32_t> start = SteadyBoard();
    PlayMove(moves_[0]);
    PlayMove(moves_[1]);
    Key(QStringLiteral("BackSpace"));
    Key(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(WaitUntil([&] { return BoardPixels(origin_) == start; }, 20000)) << "the board did not come back";
    EndGame();
    // Two take-backs at the reset price of the first band.
    EXPECT_EQ(pegu::test::SavedPlayer(PlayerFile()), "Tester 1 -36 0");
    // No sound server here, which is nothing to tell the player's terminal about.
    EXPECT_EQ(Log(QStringLiteral("pegu.err")).find("PulseAudio"), std::string::npos) << Log(QStringLiteral("pegu.err"));
}

TEST_F(KeysXvfb, AfterMTheNextStartDoesNotContactTheSoundServer) {
    StartX();
    const QString socket = folder_.filePath(QStringLiteral("sound"));
    TSoundServerSocket server(socket);
    ASSERT_TRUE(server.Listening()) << "no socket at " << socket.toStdString();
    env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);

    // Sound on, as on a first start: the game looks for the server at once.
    StartGame();
    ASSERT_TRUE(WaitUntil([&] { return server.Connections() > 0; }, 20000)) << "the game never asked the server";
    Key(QStringLiteral("m"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder_.filePath(QStringLiteral("config/Pegu/Pegu.conf"))); }, 20000))
        << "the choice was not kept";
    EndGame();

    // Sound off: a whole start, a click and a move reach no sound server.
    const int before = server.Connections();
    StartGame();
    PlayMove(moves_[0]);
    SteadyBoard();
    EXPECT_EQ(server.Connections(), before);
    EndGame();
    EXPECT_EQ(game_.exitCode(), 0) << Report(game_);
}
