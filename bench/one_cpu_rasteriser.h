// SPDX-License-Identifier: MIT
#pragma once

// Pinned to one CPU (taskset -c N), llvmpipe starts no rasteriser thread and rasterises on the
// main thread, so a frame's main-thread CPU would be mostly rasterising. Unless LP_NUM_THREADS is
// set already, this gives llvmpipe one rasteriser thread of its own (on the same CPU), so that
// the main thread's work and the wait for the rasteriser are told apart. Call it before the
// first GL context is made: llvmpipe reads it when it starts. True when it was set here.
#include <sched.h>
#include <stdlib.h>

inline bool rasteriseApartOnOneCpu() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof cpus, &cpus) != 0 ||
        CPU_COUNT(&cpus) != 1)
        return false;
    return setenv("LP_NUM_THREADS", "1", 0) == 0;
}
