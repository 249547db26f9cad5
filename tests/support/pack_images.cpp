// SPDX-License-Identifier: MIT
#include "tests/support/pack_images.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/catalog.h"
#include "tools/assetgen/name_pattern.h"

namespace testing_assets {
namespace {

// Read once per test binary; a broken catalog fails the first test that asks for it.
const assetgen::Catalog& packCatalog() {
    static const assetgen::Catalog catalog = [] {
        try {
            return assetgen::loadCatalog(LINTLEAF_ASSET_CATALOG);
        } catch (const assetgen::CatalogError& e) {
            ADD_FAILURE() << e.what();
            return assetgen::Catalog{};
        }
    }();
    return catalog;
}

// Whether `name` is `pattern` with a number in place of each %d: families are matched by name,
// since the catalog lists some one file a line ("basket_colors1.png", "basket_colors2.png").
bool inFamily(std::string_view pattern, std::string_view name) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd') {
            const std::size_t digits = n;
            while (n < name.size() && name[n] >= '0' && name[n] <= '9') ++n;
            if (n == digits) return false;
            ++p;
            continue;
        }
        if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == '%') ++p;
        if (n >= name.size() || name[n] != pattern[p]) return false;
        ++n;
    }
    return n == name.size();
}

}  // namespace

ImageSize packImageSize(std::string_view name) {
    const assetgen::Entry* entry = packCatalog().find(name);
    if (!entry || entry->kind != assetgen::FileKind::Image) {
        ADD_FAILURE() << "the asset catalog has no image \"" << name << "\"";
        return {1, 1};
    }
    return {entry->width, entry->height};
}

void writePackImages(const AssetFolder& folder, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        const int placeholders = assetgen::countPlaceholders(name);
        if (placeholders <= 0) {
            const ImageSize size = packImageSize(name);
            folder.writeImage(std::string(name), size.width, size.height);
            continue;
        }
        int written = 0;
        for (const assetgen::Entry& entry : packCatalog().entries) {
            if (entry.kind != assetgen::FileKind::Image || !inFamily(name, entry.name)) continue;
            folder.writeImage(entry.name, entry.width, entry.height);
            ++written;
        }
        if (written == 0)
            ADD_FAILURE() << "the asset catalog has no image family \"" << name << "\"";
    }
}

}  // namespace testing_assets
