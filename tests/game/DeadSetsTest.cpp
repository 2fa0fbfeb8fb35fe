// SPDX-License-Identifier: GPL-3.0-or-later
// The shared table of dead positions: what goes in is found while there is room, and what never
// went in is never found, also while another thread writes or the table grows.
#include "DeadSets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using pegu::ballset::TBallSet;
using pegu::ballset::TDeadSets;

namespace {

// Distinct keys, none of them empty, spread over both words.
TBallSet Key(std::uint64_t i) { return {i + 1, (i * 0x9E3779B97F4A7C15ull) & TBallSet::HighMask}; }

constexpr std::uint64_t NeverInserted = 1'000'000;

}  // namespace

TEST(DeadSets, FindsWhatWentInAndGrowsForMore) {
    // 1 MiB: starts at 1024 buckets of three and doubles up to 16384 of them. 20,000 keys fit
    // only if it grows; a few may fall out of a full bucket.
    TDeadSets table(std::size_t(1) << 20);
    std::size_t added = 0;
    for (std::uint64_t i = 0; i < 20'000; ++i)
        table.Insert(Key(i), added);
    int found = 0;
    for (std::uint64_t i = 0; i < 20'000; ++i)
        found += table.Contains(Key(i));
    EXPECT_GE(found, 18'000);
    for (std::uint64_t i = 0; i < 20'000; ++i)
        ASSERT_FALSE(table.Contains(Key(NeverInserted + i))) << i;
    // The empty set marks a free slot: it is never a dead position.
    EXPECT_FALSE(table.Contains(TBallSet{}));
}

TEST(DeadSets, AFullTableForgetsButNeverLies) {
    TDeadSets table(64);  // a single bucket
    std::size_t added = 0;
    for (std::uint64_t i = 0; i < 1000; ++i) {
        table.Insert(Key(i), added);
        ASSERT_TRUE(table.Contains(Key(i))) << i;  // the newest always has a place
    }
    int found = 0;
    for (std::uint64_t i = 0; i < 1000; ++i)
        found += table.Contains(Key(i));
    EXPECT_EQ(found, 3);
    for (std::uint64_t i = 0; i < 1000; ++i)
        ASSERT_FALSE(table.Contains(Key(NeverInserted + i))) << i;
}

TEST(DeadSets, AReaderNeverSeesAKeyThatWasNotInserted) {
    // One bucket, one thread writing into it without pause, another looking up keys that were
    // never inserted: halves of two inserted keys put together, and keys never seen. Whatever
    // the interleaving, none of them may be found.
    TDeadSets table(64);
    std::atomic<bool> readerDone{false};
    std::thread writer([&] {
        std::size_t added = 0;
        for (std::uint64_t i = 0; !readerDone.load(std::memory_order_relaxed) && i < 50'000'000; ++i)
            table.Insert(Key(i % 64), added);
    });
    int wrong = 0;
    for (std::uint64_t i = 0; i < 300'000; ++i) {
        const TBallSet mixed{Key(i % 64).Lo, Key((i + 1) % 64).Hi};
        wrong += table.Contains(mixed) + table.Contains(Key(NeverInserted + i % 64));
    }
    readerDone = true;
    writer.join();
    EXPECT_EQ(wrong, 0);
}

TEST(DeadSets, TwoWritersWhileItGrows) {
    // Both threads insert their own keys into a table that doubles under them. A writer that
    // meets the growing may lose its entry, which only costs a search again; but nothing else
    // may appear, and afterwards the table must work as before.
    TDeadSets table(std::size_t(1) << 20);
    const auto write = [&](std::uint64_t first) {
        std::size_t added = 0;
        for (std::uint64_t i = first; i < first + 10'000; ++i)
            table.Insert(Key(i), added);
    };
    std::thread other(write, 10'000);
    write(0);
    other.join();
    for (std::uint64_t i = 0; i < 20'000; ++i)
        ASSERT_FALSE(table.Contains(Key(NeverInserted + i))) << i;
    std::size_t added = 0;
    for (std::uint64_t i = 0; i < 20'000; ++i)
        table.Insert(Key(i), added);
    int found = 0;
    for (std::uint64_t i = 0; i < 20'000; ++i)
        found += table.Contains(Key(i));
    EXPECT_GE(found, 18'000);
}

namespace {
// Address space of this process in KiB, or -1 where the system does not say.
long VirtualKiB() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmSize: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}
}  // namespace

TEST(DeadSets, GivesItsMemoryBack) {
    // A table of 4 MiB and more takes its memory from the system directly; each one made and
    // dropped must leave the address space as it was, alignment slack included.
    if (VirtualKiB() < 0)
        GTEST_SKIP() << "no /proc/self/status here to read the address space from";
    { TDeadSets warm(std::size_t(4) << 20); }
    const long before = VirtualKiB();
    for (int i = 0; i < 500; ++i) {
        TDeadSets table(std::size_t(4) << 20);
        std::size_t added = 0;
        table.Insert(Key(static_cast<std::uint64_t>(i)), added);
    }
    EXPECT_LT(VirtualKiB() - before, 64 * 1024) << "KiB of address space kept after 500 tables";
}
