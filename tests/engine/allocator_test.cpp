// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenekit/base/allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = false;  // the sanitizer's allocator takes no settings
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif
#else
constexpr bool kOwnAllocator = true;
#endif

// glibc on its own raises its mapping threshold to each mapped block freed, so after a large
// picture is let go the next one stays in the heap (and its memory with it). Tuned, a picture
// freed goes back to the system whatever came before.
TEST(Allocator, PicturesAreMappedApartAfterALargerOneWasFreed) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    if (!kOwnAllocator) GTEST_SKIP() << "not glibc's allocator";
    scenekit::tuneAllocatorForFrames();
    constexpr std::size_t kLarge = 8 << 20, kPicture = 1 << 20;
    // Through volatile pointers, so that the compiler keeps each allocation.
    char* volatile large = static_cast<char*>(std::malloc(kLarge));
    std::free(large);
    const std::size_t mappedBefore = mallinfo2().hblks;
    char* volatile picture = static_cast<char*>(std::malloc(kPicture));
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(picture);
    scenekit::returnFreedMemory();  // callable at any time
#else
    GTEST_SKIP() << "not glibc";
#endif
}

}  // namespace
