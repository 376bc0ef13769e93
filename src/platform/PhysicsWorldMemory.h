#pragma once
#include <cstddef>

namespace engine {

// Where Box2D keeps its bodies, fixtures and contacts: the 16 KiB chunks its block allocator cuts
// them from, laid side by side in one region backed by large pages where the system offers them.
// A heap of a few thousand units has tens of thousands of contacts (every pair of units whose
// boxes overlap), and each step walks them by pointer several times; spread over the program's
// heap, each of those visits also missed the processor's page cache. Chunks a world gives back
// are kept for the next world, so a run of levels reuses the same memory.
//
// Box2D takes memory through one process-wide hook, so this pool is process-wide too; it only
// decides where the bytes lie, never what Box2D does with them, so the simulation is the same.
class PhysicsWorldMemory {
public:
    static constexpr std::size_t kChunkBytes = 16 * 1024;  // the size of Box2D's block chunks

    // Memory for Box2D: chunks come from the pool, other sizes from the general heap.
    static void* allocate(std::size_t bytes);
    static void release(void* memory);

    // Bytes of the region handed out so far (chunks in use or kept for reuse), and in use now.
    static std::size_t reservedBytes();
    static std::size_t inUseBytes();
};

}  // namespace engine
