// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The engine's image cache. Without a director (and so without a cache) every call does nothing.
class LumMemoryManagement {
public:
    LumMemoryManagement() = delete;

    static void releaseAllImageCatch();
    static void releaseUnusedImageCatch();  // the images no node uses any more
    static void releaseImageCatchForName(const std::string& file);
    static void fetchImageCatchMemory();  // the images and their memory use, to the log
};
