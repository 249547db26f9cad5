// SPDX-License-Identifier: MIT
#pragma once

namespace scenekit {

// Sets the C allocator up for a game's steady frames (glibc; elsewhere nothing): a frame's
// temporaries, the driver's included, come from memory kept between frames instead of being
// given back and faulted in again each frame, while pictures' pixels (large blocks) go back to
// the system as soon as they are freed; all threads share one heap, so that no worker's keeps
// what it freed. Every host calls it once at start, before any thread exists where it can (a
// library loaded into a JVM: when it is loaded).
void tuneAllocatorForFrames();

// Gives the system back the free memory the allocator keeps (at a scene change, after pictures
// were released). Nothing where the allocator cannot.
void returnFreedMemory();

}  // namespace scenekit
