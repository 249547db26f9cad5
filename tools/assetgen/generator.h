// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/catalog.h"

namespace assetgen {

struct GenerateOptions {
    std::filesystem::path catalogDir;  // where files that are copied ("copy" painter) live
    std::filesystem::path out;
    std::filesystem::path stamp;    // written after a complete run, when set
    std::vector<std::string> only;  // make just these files (no stamp, no clean-up)
    int jobs = 0;                   // 0: up to 4 at once
};

struct GenerateReport {
    int images = 0, particles = 0, sounds = 0, others = 0;
    std::vector<std::string> errors;  // one line per file that could not be made
};

// What is wrong with a catalog that parsed: unknown painters, presets, recipes, textures, and
// the external programs it needs (festival and its voice, ffmpeg) when they are missing.
std::vector<std::string> checkCatalog(const Catalog& catalog);

// Makes every file of the catalog in `out`, several at once. Files are written whole (to a
// temporary name, then renamed); files of an earlier run that the catalog no longer lists are
// removed.
GenerateReport generatePack(const Catalog& catalog, const GenerateOptions& options);

}  // namespace assetgen
