// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenekit/base/log.h"
#include "scenekit/base/ref.h"
#include "scenekit/text/font_cache.h"

// A font cache for the test and the log lines it produced.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenekit::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        scenekit::AutoreleasePool::current().drain();
        scenekit::setLogSink({});
    }

    scenekit::FontCache fonts;
    std::vector<std::string> logLines;
};
