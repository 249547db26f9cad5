// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/base/ref.h"

// A reference-counted string object: one text, as the toolkit's arrays hold it (frame file names).
class LumString : public scenekit::Ref {
public:
    explicit LumString(std::string text) : text_(std::move(text)) {}

    // printf-style; the result is autoreleased.
    static LumString* stringWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    // A new string whose one reference the caller holds (the handle releases it).
    static scenekit::RefPtr<LumString> string(const std::string& text);

    const char* fetchstring() const { return text_.c_str(); }
    void applystring(const std::string& text) { text_ = text; }

private:
    std::string text_;
};
