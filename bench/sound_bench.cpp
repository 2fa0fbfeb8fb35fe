// SPDX-License-Identifier: GPL-3.0-or-later
// How long a sound holds the game, beside outputs that answer at once, stall while opening,
// stall while taking data, or never answer: a plain program that prints a table of the time
// each call held its caller, over several runs. The tests only check that a stalled server never
// holds the game; the figures here say how close it comes to the sound's own length.
#include "Services.h"
#include "Stalls.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace pegu;

namespace {

class TBenchOutput : public TSoundBackend {
public:
    TBenchOutput(test::TStalls& stalls, std::chrono::milliseconds open, std::chrono::milliseconds write, bool hang)
        : stalls_(stalls), open_(open), write_(write), hang_(hang) {}
    bool HasOutput() override {
        if (hang_)
            stalls_.Stall(std::chrono::minutes(1));
        return true;
    }
    bool Open(int, int) override {
        stalls_.Stall(open_);
        return true;
    }
    qint64 BytesFree() override { return 1 << 20; }
    qint64 Write(const char*, qint64 size) override {
        stalls_.Stall(write_);
        return size;
    }
    qint64 BufferSize() override { return 1323; }
    void Close() override {}

private:
    test::TStalls& stalls_;
    std::chrono::milliseconds open_, write_;
    bool hang_;
};

struct TCase {
    const char* What;
    int OpenMs, WriteMs;
    bool Hang;
    std::function<void()> Call;
    const char* Ideal;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else {
            std::fprintf(stderr, "usage: %s [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    const TCase cases[] = {
        {"a 300 ms tone, the output at once", 0, 0, false, [] { PlayTone(1000, 300, 20); }, "300 ms"},
        {"a 5 ms click, the stream 2 s to open", 2000, 0, false, [] { PlayTone(1200, 5, 5); }, "at most 35 ms, skipped"},
        {"a 20 ms move, each write 2 s", 0, 2000, false, [] { PlayTone(900, 20, 20); }, "20 ms, then skipped"},
        {"is there an output? the server never answers", 0, 0, true, [] { HasSoundDevice(); }, "at most 100 ms"},
    };
    std::printf("| call | runs | ideal | min | median | max |\n|---|---|---|---|---|---|\n");
    for (const TCase& c : cases) {
        std::vector<qint64> held;
        for (int run = 0; run < runs; ++run) {
            test::TStalls stalls;
            SetSoundBackend(std::make_unique<TBenchOutput>(stalls, std::chrono::milliseconds(c.OpenMs),
                                                           std::chrono::milliseconds(c.WriteMs), c.Hang));
            if (!c.Hang && c.OpenMs == 0)
                WaitForSoundSystem(10000);  // the stream open before the sound, as the game has it
            QElapsedTimer clock;
            clock.start();
            c.Call();
            held.push_back(clock.elapsed());
            stalls.EndAll();
            SetSoundBackend(nullptr);
            WaitForSoundSystem(10000);
        }
        std::sort(held.begin(), held.end());
        std::printf("| %s | %d | %s | %lld ms | %lld ms | %lld ms |\n", c.What, runs, c.Ideal,
                    static_cast<long long>(held.front()), static_cast<long long>(held[held.size() / 2]),
                    static_cast<long long>(held.back()));
    }
    return EndSoundSystem(0);
}
