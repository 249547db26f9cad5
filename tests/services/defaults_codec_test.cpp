// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/storage/defaults_codec.h"

using namespace scenekit;

namespace {

// A text refused part-way keeps nothing of the good lines before the bad one.
TEST(DefaultsCodec, ARefusedTextLeavesNoValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"scenekit-defaults 1\ni\ta\t1\ni\tb\t2", "line 3 is cut short"},
        {"scenekit-defaults 1\ni\ta\t1\nb\tb\tmaybe\n", "line 3: bad value"},
        {"scenekit-defaults 1\ni\ta\t1\ni\ta\t2\n", "line 3: key repeated"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        DefaultsMap values{{"stale", 1}};
        std::string error;
        EXPECT_FALSE(decodeDefaults(text, values, error));
        EXPECT_EQ(error, reason);
        EXPECT_TRUE(values.empty());
    }
}

}  // namespace
