// SPDX-License-Identifier: MIT
// lintleaf-assetgen: draws, writes and synthesises the game's asset pack from the catalog.
//   lintleaf-assetgen --catalog FILE --out DIR [--stamp FILE] [--jobs N] [--only NAME]...
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assetgen/catalog.h"
#include "tools/assetgen/generator.h"

namespace {

// Turns the command line into a catalog path and options, loads and checks the catalog, has the
// pack generated and reports the outcome as text and an exit status. Status 2 means the run
// stopped before generation: bad arguments, a CatalogError or problems found by the check. Status
// 1 means generation ran but reported errors, 0 that it reported none. usage() returns that 2
// itself, so main can pass its result straight on.
int usage(const char* why) {
    std::fprintf(stderr,
                 "lintleaf-assetgen: %s\n"
                 "usage: lintleaf-assetgen --catalog FILE --out DIR [--stamp FILE] [--jobs N] "
                 "[--only NAME]...\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path catalogPath;
    assetgen::GenerateOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options come in pairs, so the value is required before the name is looked at: a lone
        // "--help" is reported as a missing value, not as an unknown option.
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--catalog") {
            catalogPath = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--stamp") {
            options.stamp = value;
        } else if (arg == "--only") {
            options.only.push_back(value);
        } else if (arg == "--jobs") {
            // atoi gives 0 for text that does not start with a number, so the check below turns
            // away "abc" along with 0 and negatives.
            options.jobs = std::atoi(value.c_str());
            if (options.jobs <= 0) return usage("--jobs takes a positive number");
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (catalogPath.empty() || options.out.empty()) return usage("--catalog and --out are needed");
    options.catalogDir = catalogPath.parent_path();

    const auto start = std::chrono::steady_clock::now();
    assetgen::Catalog catalog;
    try {
        catalog = assetgen::loadCatalog(catalogPath);
    } catch (const assetgen::CatalogError& e) {
        std::fprintf(stderr, "lintleaf-assetgen: %s\n", e.what());
        return 2;
    }
    const std::vector<std::string> problems = assetgen::checkCatalog(catalog);
    // The whole list is printed before stopping, so one run shows every problem the check
    // returned.
    for (const std::string& p : problems)
        std::fprintf(stderr, "lintleaf-assetgen: %s\n", p.c_str());
    if (!problems.empty()) return 2;

    const assetgen::GenerateReport report = assetgen::generatePack(catalog, options);
    for (const std::string& e : report.errors) {
        std::fprintf(stderr, "lintleaf-assetgen: %s\n", e.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "lintleaf-assetgen: %d images, %d particle files, %d sounds, %d other in %s "
        "(%.1f s)\n",
        report.images, report.particles, report.sounds, report.others, options.out.string().c_str(),
        seconds);
    // Let cairo and fontconfig drop their caches, so a leak checker sees only real leaks.
    cairo_debug_reset_static_data();
    // Follows cairo's reset, because cairo's font caches can hold fontconfig objects until then.
    FcFini();
    return report.errors.empty() ? 0 : 1;
}
