// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "LumArray.h"
#include "LumString.h"

// File names made from a format and numbers: "color_dirty_cloth%d.png" with 3, or
// "Press_ColorCloth%d_%d.png" with a cloth number and a folding stage.
inline std::string numbered(const char* format, int a, int b = 0) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// The frame list format(first) .. format(last) of a frame animation.
inline LumArray* numberedFrames(const char* format, int first, int last) {
    LumArray* frames = LumArray::create();
    for (int i = first; i <= last; ++i) frames->setObject(LumString::stringWithFormat(format, i));
    return frames;
}

// The frame list of format(n) for the numbers in the order given.
inline LumArray* numberedFrames(const char* format, std::initializer_list<int> numbers) {
    LumArray* frames = LumArray::create();
    for (int n : numbers) frames->setObject(LumString::stringWithFormat(format, n));
    return frames;
}
