// SPDX-License-Identifier: GPL-3.0-or-later
// How quickly the real game answers on the screen, under Xvfb with openbox (and, with --sound,
// beside a PulseAudio in its default configuration): the hint's first move after "Tipp", a
// click that stops a hint, a click's ring, and the start, a ring and the end beside a sound
// server that sleeps or has stopped answering. A plain program that prints a table; every
// figure is the time from the click (or the start) until the screen shows the answer, over
// several runs. Times include starting xdotool for the button's release, about 10 ms.
#include "KnownPlayerFile.h"
#include "XSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace pegu;
using namespace pegu::test;
using TPixels = std::vector<std::uint32_t>;

namespace {

constexpr int NotSeen = -1;

class TBenchSession : public TXSession {
public:
    // Starts the server (openbox too, where it is installed); false with a reason on stderr.
    bool Begin(bool sound) {
        for (const QString& error : {Missing(), Prepare(QStringLiteral(PEGU_EXECUTABLE)), StartServer()})
            if (!error.isEmpty())
                return Fail(error);
        if (WindowManagerMissing().isEmpty())
            if (const QString error = StartWindowManager(); !error.isEmpty())
                return Fail(error);
        if (sound)
            if (const QString error = StartPulseAudio(); !error.isEmpty())
                return Fail(error);
        return true;
    }

    QString PlayerFile() const { return folder_.filePath(QStringLiteral("pegu.HSC")); }

    // Starts the game; the time until its main window stands, and then waits for the curtain.
    qint64 StartGame() {
        QElapsedTimer clock;
        clock.start();
        if (!StartProgram(game_))
            return NotSeen;
        qint64 shown = NotSeen;
        WaitUntil([&] {
            main_ = WindowOfSize(game_, QSize(places::MainWidth, places::MainHeight));
            if (!main_.isEmpty() && shown < 0)
                shown = clock.elapsed();
            return !main_.isEmpty() || game_.state() == QProcess::NotRunning;
        }, 60000);
        if (main_.isEmpty()) {
            Fail(QStringLiteral("no main window") + QString::fromStdString(Report(game_)));
            return NotSeen;
        }
        origin_ = Geometry(main_).topLeft();
        if (!WaitUntil([&] { return CurtainUp(origin_); }, 20000))
            Fail(QStringLiteral("the curtain did not go up"));
        return shown;
    }

    // Ends the game by its close button; the time until the process has ended.
    qint64 EndGame() {
        QElapsedTimer clock;
        clock.start();
        ClickAt(origin_ + places::Close);
        return game_.waitForFinished(20000) ? clock.elapsed() : NotSeen;
    }

    TPixels Board() const { return BoardPixels(origin_); }
    // The board once it stands still with the curtain up: two looks 100 ms apart agree.
    TPixels SteadyBoard() const {
        TPixels now = Board();
        WaitUntil([&] {
            QThread::msleep(100);
            TPixels next = Board();
            const bool same = next == now && CurtainUp(origin_);
            now = std::move(next);
            return same;
        }, 20000);
        return now;
    }

    // Clicks a point of the main window and times until `seen` holds, looking as often as the
    // screen can be read.
    qint64 ClickAndTime(const QPoint& at, const std::function<bool()>& seen) const {
        // The pointer is there and the button down first, so the release alone is timed: a
        // click acts when the button comes up, and xdotool's own click waits 100 ms between.
        XDo({QStringLiteral("mousemove"), QString::number(origin_.x() + at.x()), QString::number(origin_.y() + at.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
        QElapsedTimer clock;
        clock.start();
        XDo({QStringLiteral("mouseup"), QStringLiteral("1")});
        while (clock.elapsed() < 20000)
            if (seen())
                return clock.elapsed();
        return NotSeen;
    }

    void Click(const QPoint& at) const { ClickAt(origin_ + at); }
    void PlayMove(const TMove& m) const {
        const TPixels before = Board();
        Click(places::Square(m.From.Row, m.From.Col));
        Click(places::Square(m.To.Row, m.To.Col));
        WaitUntil([&] { return Board() != before; }, 20000);
    }

    QProcess game_;
    QString main_;
    QPoint origin_;

private:
    bool Fail(const QString& why) const {
        std::fprintf(stderr, "window_bench: %s\n", qPrintable(why));
        return false;
    }
};

struct TFigure {
    std::string What;
    std::vector<qint64> Ms;
};

void Print(const std::vector<TFigure>& figures) {
    std::printf("| what | runs | min | median | max |\n|---|---|---|---|---|\n");
    for (const TFigure& f : figures) {
        std::vector<qint64> ms = f.Ms;
        const auto missing = std::count(ms.begin(), ms.end(), NotSeen);
        ms.erase(std::remove(ms.begin(), ms.end(), NotSeen), ms.end());
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) {
            std::printf("| %s | %zu | never seen | | |\n", f.What.c_str(), f.Ms.size());
            continue;
        }
        std::printf("| %s | %zu%s | %lld ms | %lld ms | %lld ms |\n", f.What.c_str(), f.Ms.size(),
                    missing ? " (some never seen)" : "", static_cast<long long>(ms.front()),
                    static_cast<long long>(ms[ms.size() / 2]), static_cast<long long>(ms.back()));
    }
}

// Hints in one game: from the start of a 9-ball level, after one move, and above 15 balls after
// one move; a click on the board that stops a hint; a plain click's ring.
void MeasureHints(int runs, std::vector<TFigure>& out) {
    TFigure atStart{"Tipp at a level's start: its first move on the screen", {}};
    TFigure afterMove{"Tipp after a move, 8 balls (exact search): first move", {}};
    TFigure big{"Tipp after a move, 19 balls (big search): first move", {}};
    TFigure stop{"a click on the board during a hint: the player's position back", {}};
    TFigure ring{"a click on a ball: its ring", {}};
    for (int level : {1, 20}) {
        TBenchSession s;
        if (!s.Begin(false))
            return;
        const int balls = level == 1 ? 9 : 20;
        const TMoveArray moves = WriteKnownPlayerFile(s.PlayerFile(), QStringLiteral("Bench"), level, balls, 2201);
        if (moves.empty() || s.StartGame() == NotSeen)
            return;
        const auto hint = [&](TFigure& figure) {
            const TPixels before = s.SteadyBoard();
            figure.Ms.push_back(s.ClickAndTime(places::Hint, [&] { return s.Board() != before; }));
            WaitUntil([&] { return s.CurtainUp(s.origin_) && s.Board() == before; }, 120000);
        };
        if (level == 1) {
            for (int i = 0; i < runs; ++i)
                hint(atStart);
            for (int i = 0; i < runs; ++i) {
                const TPixels before = s.SteadyBoard();
                s.Click(places::Hint);
                WaitUntil([&] { return s.Board() != before; }, 20000);
                stop.Ms.push_back(s.ClickAndTime(places::Square(6, 6), [&] { return s.Board() == before; }));
                s.SteadyBoard();
            }
            for (int i = 0; i < runs; ++i) {
                const TPixels before = s.SteadyBoard();
                const TMove& first = moves[0];
                ring.Ms.push_back(s.ClickAndTime(places::Square(first.From.Row, first.From.Col),
                                                 [&] { return s.Board() != before; }));
                // Escape drops the selection again.
                s.XDo({QStringLiteral("key"), QStringLiteral("Escape")});
                s.SteadyBoard();
            }
            s.PlayMove(moves[0]);
            for (int i = 0; i < runs; ++i)
                hint(afterMove);
        } else {
            s.PlayMove(moves[0]);
            for (int i = 0; i < runs; ++i)
                hint(big);
        }
    }
    for (TFigure* f : {&atStart, &afterMove, &big, &stop, &ring})
        out.push_back(*f);
}

// Beside a real PulseAudio: a click after long silence (the idle sink suspended), and a server
// stopped where it stands: the start, a ring and the end.
void MeasureSound(int runs, std::vector<TFigure>& out) {
    TFigure silence{"a click's ring after 15 s of silence (sleeping sink)", {}};
    TFigure start{"the main window, the sound server stopped", {}};
    TFigure stoppedRing{"a click's ring, the sound server stopped", {}};
    TFigure end{"the end after the close button, the sound server stopped", {}};
    for (int i = 0; i < runs; ++i) {
        {
            TBenchSession s;
            if (!s.Begin(true))
                return;
            const TMoveArray moves = WriteKnownPlayerFile(s.PlayerFile());
            if (moves.empty() || s.StartGame() == NotSeen)
                return;
            QThread::sleep(15);
            const TPixels before = s.SteadyBoard();
            silence.Ms.push_back(s.ClickAndTime(places::Square(moves[0].From.Row, moves[0].From.Col),
                                                [&] { return s.Board() != before; }));
        }
        TBenchSession s;
        if (!s.Begin(true))
            return;
        const TMoveArray moves = WriteKnownPlayerFile(s.PlayerFile());
        if (moves.empty() || !s.StopPulseAudio())
            return;
        start.Ms.push_back(s.StartGame());
        const TPixels before = s.SteadyBoard();
        stoppedRing.Ms.push_back(s.ClickAndTime(places::Square(moves[0].From.Row, moves[0].From.Col),
                                                [&] { return s.Board() != before; }));
        end.Ms.push_back(s.EndGame());
    }
    for (TFigure* f : {&silence, &start, &stoppedRing, &end})
        out.push_back(*f);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    bool sound = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strcmp(argv[i], "--sound") == 0)
            sound = true;
        else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--sound]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    std::vector<TFigure> figures;
    MeasureHints(runs, figures);
    if (sound)
        MeasureSound(runs, figures);
    Print(figures);
    return figures.empty() ? 1 : 0;
}
