// Bullet's memory, from pools: every allocation Bullet makes (tree nodes of the broadphase, pair
// arrays, collision algorithms past their preallocated pool, shapes) goes through
// btAlignedAllocSetCustom to free lists of a few block sizes, so steady play never reaches the
// system allocator. The broadphase moves a collider that code moves between its two trees, giving
// back one node and taking another on every such move; with the pools that is a list pop and push.
//
// The free lists only hold what was given back, so the first time play goes past the busiest
// moment so far (one more pair, one more tree node) the block would come from malloc mid-frame.
// TopUpBulletPools, run once a scene has come into the world, leaves a headroom of free blocks in
// every class for play to grow into.
//
// Blocks carry a 16-byte header with their size class, since Bullet's free passes no size. Blocks
// are kept for the life of the process (a free list only grows to the peak of the busiest world);
// blocks above the largest class go to malloc and back. The lists are per thread, so a pop or push
// takes no lock (a mutex here cost 2 % of a busy frame): a block freed on another thread than the
// one that made it joins that thread's lists, and a thread's lists stay behind when it ends.
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "engine/physics/physics_internal.h"

namespace engine::detail {

namespace {
constexpr size_t kHeader = 16;  // keeps the block 16-byte aligned, as malloc's are
constexpr size_t kSmallestClass = 32;
constexpr int kClassCount = 8;  // 32 .. 4096 bytes
constexpr uint32_t kUnpooled = 0xFFFFFFFFu;

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks kept after a top-up: many of the small classes (tree nodes, pairs, shapes, objects),
// a few of the large ones (arrays that double).
constexpr std::array<uint32_t, kClassCount> kHeadroom = {256, 256, 256, 128, 32, 16, 16, 16};

// Plain pointers, no destructor: Bullet may free while the thread's (or the process's) teardown runs.
thread_local std::array<FreeBlock*, kClassCount> tLists{};
thread_local std::array<uint32_t, kClassCount> tFreeCounts{};

int ClassOf(size_t size) {
    size_t capacity = kSmallestClass;
    for (int c = 0; c < kClassCount; ++c, capacity *= 2) {
        if (size <= capacity) return c;
    }
    return -1;
}

size_t CapacityOf(int sizeClass) {
    return kSmallestClass << sizeClass;
}

void* PoolAlloc(size_t size) {
    const int c = ClassOf(size);
    unsigned char* block = nullptr;
    if (c >= 0) {
        if (FreeBlock* head = tLists[static_cast<size_t>(c)]) {
            tLists[static_cast<size_t>(c)] = head->next;
            --tFreeCounts[static_cast<size_t>(c)];
            block = reinterpret_cast<unsigned char*>(head);
        }
        if (!block) block = static_cast<unsigned char*>(std::malloc(kHeader + CapacityOf(c)));
    } else {
        block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    }
    if (!block) return nullptr;
    *reinterpret_cast<uint32_t*>(block) = c >= 0 ? static_cast<uint32_t>(c) : kUnpooled;
    return block + kHeader;
}

void PoolFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    const uint32_t c = *reinterpret_cast<uint32_t*>(block);
    if (c == kUnpooled) {
        std::free(block);
        return;
    }
    auto* free = reinterpret_cast<FreeBlock*>(block);
    free->next = tLists[c];
    tLists[c] = free;
    ++tFreeCounts[c];
}
}  // namespace

void TopUpBulletPools() {
    for (size_t c = 0; c < kClassCount; ++c) {
        while (tFreeCounts[c] < kHeadroom[c]) {
            auto* block = static_cast<unsigned char*>(std::malloc(kHeader + CapacityOf(static_cast<int>(c))));
            if (!block) return;
            *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(c);
            PoolFree(block + kHeader);
        }
    }
}

size_t FreeBulletBlocks(size_t sizeClass) {
    return sizeClass < kClassCount ? tFreeCounts[sizeClass] : 0;
}

void InstallBulletPools() {
    // Before the first Bullet allocation, and once: a block must go back to the allocator it came from.
    static std::once_flag installed;
    std::call_once(installed, [] { btAlignedAllocSetCustom(PoolAlloc, PoolFree); });
}

}  // namespace engine::detail
