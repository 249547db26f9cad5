// SPDX-License-Identifier: MIT
#include "LumString.h"

#include <cstdarg>
#include <cstdio>

// Makes LumString objects in two ways: printf-style arguments are measured first and then written
// at that size, with empty text for a null format, while finished text is copied.
LumString* LumString::stringWithFormat(const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        // The measuring pass uses up its argument list, so it works on this copy and `args` is
        // left fresh for the real write.
        va_list measure;
        va_copy(measure, args);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0) {
            text.resize(static_cast<std::size_t>(length));
            std::vsnprintf(text.data(), text.size() + 1, format, args);
        }
        va_end(args);
    }
    return scenekit::makeAutoreleased<LumString>(std::move(text));
}

scenekit::RefPtr<LumString> LumString::string(const std::string& text) {
    return scenekit::RefPtr<LumString>::adopt(new LumString(text));
}
