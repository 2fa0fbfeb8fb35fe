// SPDX-License-Identifier: GPL-3.0-or-later
// The shared table of dead positions: what goes in is found while there is room, and what never
// went in is never found, also while another thread writes or the table grows.
#include "DeadSets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

using pegu::ballset::TBallSet;
using pegu::ballset::TDeadSets;

namespace {

// Distinct keys, none of them empty, spread over both words.
TBallSet Key(std::uint64_t i) { return {i + 1, (i * 0x9E3779B97F4A7C15ull) & TBallSet::HighMask}; }

constexpr std::uint64_t NeverInserted = 1'000'000;

// Puts keys 0 to n - 1 in and counts how many are found afterwards.
int InsertAndCount(TDeadSets& table, std::uint64_t n) {
    std::size_t added = 0;
    for (std::uint64_t i = 0; i < n; ++i)
        table.Insert(Key(i), added);
    int found = 0;
    for (std::uint64_t i = 0; i < n; ++i)
        found += table.Contains(Key(i));
    return found;
}

}  // namespace

TEST(DeadSets, FindsWhatWentInAndGrowsForMore) {
    // 1 MiB: starts at 1024 buckets of three and doubles up to 16384 of them. 20,000 keys fit
    // only if it grows; a few may fall out of a full bucket.
    TDeadSets table(std::size_t(1) << 20);
    EXPECT_GE(InsertAndCount(table, 20'000), 18'000);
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
    EXPECT_GE(InsertAndCount(table, 20'000), 18'000);
}

namespace {
// A line "Name: N kB" of /proc/self/status, or -1 where the system does not say.
long StatusKiB(const char* name) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            kib = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    std::fclose(status);
    return kib;
}
}  // namespace

TEST(DeadSets, GivesItsMemoryBack) {
    // Tables of 4 MiB and more take their memory from the system directly, smaller ones from the
    // heap; each one made and dropped must leave the address space as it was, alignment slack
    // included.
    if (StatusKiB("VmSize") < 0)
        GTEST_SKIP() << "no /proc/self/status here to read the address space from";
    for (const std::size_t bytes : {std::size_t(4) << 20, std::size_t(1) << 20}) {
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer holds freed heap blocks back on purpose, to catch late uses.
        if (bytes < (std::size_t(2) << 20))
            continue;
#endif
        { TDeadSets warm(bytes); }
        const long before = StatusKiB("VmSize");
        for (int i = 0; i < 500; ++i) {
            TDeadSets table(bytes);
            std::size_t added = 0;
            table.Insert(Key(static_cast<std::uint64_t>(i)), added);
        }
        EXPECT_LT(StatusKiB("VmSize") - before, 64 * 1024) << "KiB kept after 500 tables of " << bytes << " bytes";
    }
}

TEST(DeadSets, AQuickSearchTouchesLittleMemory) {
    // The whole table is reserved, but 1000 entries fit the 1024 buckets it starts with: the
    // system must not hand out more than the one large page (or the few small ones) they lie on.
    if (StatusKiB("VmRSS") < 0)
        GTEST_SKIP() << "no /proc/self/status here to read the resident memory from";
    const long before = StatusKiB("VmRSS");
    TDeadSets table(std::size_t(64) << 20);
    std::size_t added = 0;
    for (std::uint64_t i = 0; i < 1000; ++i)
        table.Insert(Key(i), added);
    EXPECT_LT(StatusKiB("VmRSS") - before, 3 * 1024) << "KiB made resident by 1000 entries";
}
