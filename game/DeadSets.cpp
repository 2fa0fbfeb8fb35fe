// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeadSets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pegu::ballset {

namespace {
// A big table is looked up at random, one cache line per move: on large pages the address
// lookups stop missing and the system has far fewer pages to hand out, which took a sixth of the
// time of a long search.
constexpr std::size_t LargePage = std::size_t(2) << 20;
}  // namespace

TDeadSets::TMemory::TMemory(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= LargePage) {
        void* raw = mmap(nullptr, bytes + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + LargePage - 1) & ~std::uintptr_t(LargePage - 1);
        if (aligned > start)
            munmap(raw, aligned - start);
        if (const std::uintptr_t tail = start + bytes + LargePage - (aligned + bytes); tail > 0)
            munmap(reinterpret_cast<void*>(aligned + bytes), tail);
        base_ = reinterpret_cast<void*>(aligned);
        bytes_ = bytes;
        mapped_ = true;
        madvise(base_, bytes_, MADV_HUGEPAGE);  // a hint: the table works without it
        return;
    }
#endif
    // Buckets are cache lines; the size is a whole number of them.
    base_ = std::aligned_alloc(alignof(TBucket), bytes);
    if (!base_)
        throw std::bad_alloc();
    std::memset(base_, 0, bytes);
}

TDeadSets::TMemory& TDeadSets::TMemory::operator=(TMemory&& other) noexcept {
    std::swap(base_, other.base_);
    std::swap(bytes_, other.bytes_);
    std::swap(mapped_, other.mapped_);
    return *this;
}

TDeadSets::TMemory::~TMemory() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (mapped_) {
        munmap(base_, bytes_);
        return;
    }
#endif
    std::free(base_);
}

TDeadSets::TDeadSets(std::size_t maxBytes) {
    maxBuckets_ = 1;
    while (maxBuckets_ * 2 * sizeof(TBucket) <= maxBytes)
        maxBuckets_ *= 2;
    // All of it reserved at once but touched only as the table grows: growing then needs no
    // second copy, and the system zeroes every page once.
    memory_ = TMemory(maxBuckets_ * sizeof(TBucket));
    buckets_ = memory_.Buckets();
    mask_.store(std::min<std::size_t>(maxBuckets_, 1024) - 1, std::memory_order_relaxed);
}

void TDeadSets::Grow(std::size_t count) {
    if (growing_.exchange(true, std::memory_order_acquire))
        return;
    // Another thread may have grown the table since this one looked.
    if (mask_.load(std::memory_order_relaxed) + 1 != count) {
        growing_.store(false, std::memory_order_release);
        return;
    }
    for (std::size_t b = 0; b < count; ++b) {
        TBucket& low = buckets_[b];
        TBucket& high = buckets_[b + count];
        std::uint64_t lowVersion, highVersion;
        while (!Lock(low, lowVersion)) {
        }
        while (!Lock(high, highVersion)) {
        }
        TBallSet kept[3] = {}, moved[3] = {};
        int nKept = 0, nMoved = 0;
        for (const TSlot& slot : low.Slots) {
            const TBallSet key = Read(slot);
            if (key.Empty())
                continue;
            if (HashOf(key) & count)
                moved[nMoved++] = key;
            else
                kept[nKept++] = key;
        }
        for (int k = 0; k < 3; ++k) {
            Write(low.Slots[k], kept[k]);
            if (k < nMoved)
                Write(high.Slots[k], moved[k]);
        }
        Unlock(high, highVersion);
        Unlock(low, lowVersion);
    }
    mask_.store(2 * count - 1, std::memory_order_release);
    growing_.store(false, std::memory_order_release);
}

}  // namespace pegu::ballset
