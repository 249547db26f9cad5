// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenekit {

// The asset folder: every image, particle description and sound is looked up here by file name
// (names keep their spaces).
class Assets {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // Full path of an asset, or nothing when the name is empty or the file does not exist.
    static std::optional<std::filesystem::path> locate(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> read(std::string_view name);
};

}  // namespace scenekit
