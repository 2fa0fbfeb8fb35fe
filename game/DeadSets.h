// SPDX-License-Identifier: GPL-3.0-or-later
// The table of positions proven dead that every search keeps, shared by the threads of one
// search for big positions.
#pragma once

#include "BallSet.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace pegu::ballset {

// Memory for a search's table of dead positions. Taken from the system lazily, so a quick answer
// touches little of it.
inline constexpr std::size_t DefaultDeadTableBytes = std::size_t(128) << 20;

// Dead positions in buckets of three (one cache line), keyed by the whole ball set, shared by the
// searching threads. A full bucket gives an entry away: the table forgets, it never answers
// wrongly. The empty set marks a free slot. It starts small and doubles up to its limit, so a
// quick answer costs little memory.
//
// Each bucket carries a version, odd while a writer changes it. A reader that sees the version
// change, or a writer at work, counts the bucket as not holding the key, and a writer that finds
// the bucket busy drops its entry: both only forget, so lookups and inserts never wait for
// another thread, and no torn key can ever be read as dead. Only growing waits: the one thread
// that doubles the table takes each bucket's lock in turn, spinning while a writer is at work
// there, which takes a few stores.
class TDeadSets {
public:
    // At most maxBytes of memory, rounded down to a power of two buckets.
    explicit TDeadSets(std::size_t maxBytes);

    bool Contains(const TBallSet& key) const {
        if (key.Empty())
            return false;  // the mark of a free slot, never an entry
        const TBucket& bucket = buckets_[HashOf(key) & mask_.load(std::memory_order_acquire)];
        const std::uint64_t version = Word(bucket.Version).load(std::memory_order_acquire);
        if (version & 1)
            return false;
        bool found = false;
        for (const TSlot& slot : bucket.Slots)
            found |= Read(slot) == key;
        std::atomic_thread_fence(std::memory_order_acquire);
        return found && Word(bucket.Version).load(std::memory_order_relaxed) == version;
    }

    // Asks the memory for the key's bucket early: the moves are scored and sorted meanwhile.
    void Prefetch(const TBallSet& key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&buckets_[HashOf(key) & mask_.load(std::memory_order_relaxed)]);
#else
        (void)key;
#endif
    }

    // `added` counts this thread's new entries, handed to the shared count now and then: one
    // count written by every insert of both threads would bounce between their caches.
    void Insert(const TBallSet& key, std::size_t& added) {
        if (Place(key) && ++added == CountBatch) {
            added = 0;
            const std::size_t used = used_.fetch_add(CountBatch, std::memory_order_relaxed) + CountBatch;
            const std::size_t buckets = mask_.load(std::memory_order_relaxed) + 1;
            if (used >= buckets && buckets < maxBuckets_)
                Grow(buckets);
        }
    }

private:
    // Plain words, so zeroed memory is a valid empty table; every access is atomic.
    struct TSlot {
        std::uint64_t Lo;
        std::uint64_t Hi;
    };
    struct alignas(64) TBucket {
        std::uint64_t Version;
        TSlot Slots[3];
    };
    static_assert(sizeof(TBucket) == 64);
    static constexpr std::size_t CountBatch = 64;

    // Zeroed memory for the buckets, on large pages where the system has them.
    class TMemory {
    public:
        TMemory() = default;
        explicit TMemory(std::size_t bytes);
        TMemory(const TMemory&) = delete;
        TMemory& operator=(const TMemory&) = delete;
        TMemory& operator=(TMemory&& other) noexcept;
        TMemory(TMemory&& other) noexcept { *this = std::move(other); }
        ~TMemory();
        TBucket* Buckets() const { return static_cast<TBucket*>(base_); }

    private:
        void* base_ = nullptr;
        std::size_t bytes_ = 0;
        bool mapped_ = false;
    };


    static std::atomic_ref<std::uint64_t> Word(const std::uint64_t& word) {
        return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(word));
    }
    static bool Lock(TBucket& bucket, std::uint64_t& version) {
        version = Word(bucket.Version).load(std::memory_order_relaxed);
        if ((version & 1) || !Word(bucket.Version).compare_exchange_strong(version, version + 1, std::memory_order_relaxed))
            return false;
        std::atomic_thread_fence(std::memory_order_release);
        return true;
    }
    static void Unlock(TBucket& bucket, std::uint64_t version) {
        Word(bucket.Version).store(version + 2, std::memory_order_release);
    }
    static TBallSet Read(const TSlot& slot) {
        return {Word(slot.Lo).load(std::memory_order_relaxed), Word(slot.Hi).load(std::memory_order_relaxed)};
    }
    static void Write(TSlot& slot, const TBallSet& key) {
        Word(slot.Lo).store(key.Lo, std::memory_order_relaxed);
        Word(slot.Hi).store(key.Hi, std::memory_order_relaxed);
    }

    // True when the key took a free slot.
    bool Place(const TBallSet& key) {
        const std::uint64_t h = HashOf(key);
        TBucket& bucket = buckets_[h & mask_.load(std::memory_order_acquire)];
        std::uint64_t version;
        if (!Lock(bucket, version))
            return false;
        bool added = false;
        int k = 0;
        for (; k < 3; ++k) {
            const TBallSet slot = Read(bucket.Slots[k]);
            if (slot.Empty()) {
                Write(bucket.Slots[k], key);
                added = true;
                break;
            }
            if (slot == key)
                break;
        }
        if (k == 3)
            Write(bucket.Slots[(h >> 60) % 3], key);
        Unlock(bucket, version);
        return added;
    }

    // Doubles in place, by one thread at a time: a key of bucket b stays there or moves to the new
    // bucket b + count, by the next bit of its hash. Meanwhile another thread may look in the old
    // place or the new and miss a key, or put one where it will not be looked for: it only forgets.
    void Grow(std::size_t count);

    TMemory memory_;
    TBucket* buckets_ = nullptr;
    std::atomic<std::size_t> mask_{0};
    std::atomic<std::size_t> used_{0};
    std::atomic<bool> growing_{false};
    std::size_t maxBuckets_ = 0;
};

}  // namespace pegu::ballset
