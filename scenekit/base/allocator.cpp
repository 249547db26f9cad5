// SPDX-License-Identifier: MIT
#include "scenekit/base/allocator.h"

#include <cstdlib>  // first: a C library header says which library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace scenekit {

#if defined(__GLIBC__)
namespace {

// Blocks this large are mapped on their own and unmapped when freed: pictures (a 128 x 128 one
// is 64 KiB, a background 3 MiB), not a frame's vertex and command buffers. Fixed, so that it no
// longer creeps up (glibc raises it to each mapped block freed, up to 32 MiB) and keeps freed
// pictures' memory in the heap.
constexpr int kMapThreshold = 256 * 1024;
// Free memory at the top of the heap is kept up to this much, so a frame that needs a little more
// than the last takes no fresh pages.
constexpr int kTrimThreshold = 8 * 1024 * 1024;
// One heap for every thread. glibc gives each thread that allocates a heap of its own (up to 8
// a core), and each keeps its own free memory, up to the trim threshold above: at the most
// resident moment of a whole play 14 MiB lay free in the heaps, 7 with one. The game's threads
// allocate seldom (a few blocks a picture decoded), so sharing one heap costs the frames nothing
// measurable.
constexpr int kHeaps = 1;

}  // namespace

void tuneAllocatorForFrames() {
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_ARENA_MAX, kHeaps);
}

void returnFreedMemory() {
    malloc_trim(0);
}
#else
void tuneAllocatorForFrames() {}
void returnFreedMemory() {}
#endif

}  // namespace scenekit
