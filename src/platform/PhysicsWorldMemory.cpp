#include "platform/PhysicsWorldMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// Address space only: pages are taken as chunks are first touched. Past it chunks come from the
// general heap like any other memory.
constexpr std::size_t kRegionBytes = std::size_t(1) << 30;

// The pool behind Box2D's one allocation hook (see the header).
struct Pool {
    std::mutex lock;
    char* base = nullptr;
    bool unavailable = false;  // the region could not be mapped
    std::size_t used = 0;      // bytes of the region handed out at least once
    std::size_t inUse = 0;
    void* free = nullptr;      // chunks given back, each holding the next one's address

    bool owns(const void* p) const {
        auto* c = static_cast<const char*>(p);
        return base && c >= base && c < base + kRegionBytes;
    }

    // Maps the region on first use, aligned so that it can be backed by large pages.
    bool ready() {
        if (base) return true;
        if (unavailable) return false;
        void* m = mmap(nullptr, kRegionBytes + kLargePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (m == MAP_FAILED) {
            unavailable = true;
            return false;
        }
        auto start = reinterpret_cast<std::uintptr_t>(m);
        auto aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
        base = reinterpret_cast<char*>(aligned);
        madvise(base, kRegionBytes, MADV_HUGEPAGE);  // a hint: without large pages it still works
        return true;
    }

    void* take() {
        std::lock_guard<std::mutex> hold(lock);
        if (free) {
            void* c = free;
            free = *static_cast<void**>(c);
            inUse += PhysicsWorldMemory::kChunkBytes;
            return c;
        }
        if (!ready() || used + PhysicsWorldMemory::kChunkBytes > kRegionBytes) return nullptr;
        void* c = base + used;
        used += PhysicsWorldMemory::kChunkBytes;
        inUse += PhysicsWorldMemory::kChunkBytes;
        return c;
    }

    bool giveBack(void* c) {
        std::lock_guard<std::mutex> hold(lock);
        if (!owns(c)) return false;
        *static_cast<void**>(c) = free;
        free = c;
        inUse -= PhysicsWorldMemory::kChunkBytes;
        return true;
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void* PhysicsWorldMemory::allocate(std::size_t bytes) {
    if (bytes == kChunkBytes)
        if (void* c = pool().take()) return c;
    return std::malloc(bytes);
}

void PhysicsWorldMemory::release(void* memory) {
    if (!memory) return;
    if (!pool().giveBack(memory)) std::free(memory);
}

std::size_t PhysicsWorldMemory::reservedBytes() {
    std::lock_guard<std::mutex> hold(pool().lock);
    return pool().used;
}

std::size_t PhysicsWorldMemory::inUseBytes() {
    std::lock_guard<std::mutex> hold(pool().lock);
    return pool().inUse;
}

}  // namespace engine
