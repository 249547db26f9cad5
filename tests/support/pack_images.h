// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string_view>

#include "tests/support/asset_fixture.h"

// Images at the sizes the asset pack's catalog (tools/assetgen/catalog.tsv) gives them, read with
// the generator's own parser: hit areas are image boxes, so a copied size that drifts from the
// pack would test another game than the one that ships.
namespace testing_assets {

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// An image's catalogued size; a test failure and 1 x 1 for a name the catalog has no image of.
ImageSize packImageSize(std::string_view name);

// Writes each image at its catalogued size. A name with %d placeholders stands for every
// catalogued image of that family ("rope_colorsCloth%d.png" writes all fourteen).
void writePackImages(const AssetFolder& folder, std::initializer_list<std::string_view> names);

}  // namespace testing_assets
