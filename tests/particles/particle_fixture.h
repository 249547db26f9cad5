// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A scratch asset folder, the log lines of the test and a seeded random source.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void writeAsset(const std::string& name, const std::string& content) const;
    void writeAsset(const std::string& name, const Bytes& content) const;
    bool logged(const std::string& fragment) const;  // some line holds the fragment

    std::filesystem::path folder;
    std::filesystem::path previousRoot;
    std::vector<std::string> logLines;
};

// A plist document whose dict holds `entries` (already written as <key>…</key><value>).
std::string plistDocument(const std::string& entries);
std::string realEntry(const std::string& key, double value);
std::string stringEntry(const std::string& key, const std::string& value);

// An RGBA PNG of one colour, written with zlib alone.
Bytes makePNG(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a);
Bytes compress(const Bytes& data, bool gzip);
std::string encodeBase64(const Bytes& data);
