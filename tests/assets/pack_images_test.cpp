// SPDX-License-Identifier: MIT
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/assets/pack_fixture.h"
#include "tests/support/pack_images.h"

namespace testing_assets {
void PrintTo(const ImageSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}
}  // namespace testing_assets

namespace {

using testing_assets::AssetFolder;
using testing_assets::ImageSize;
using testing_assets::packImageSize;
using testing_assets::writePackImages;

// Every file in the folder with the size its PNG header gives.
std::map<std::string, ImageSize> writtenImages(const AssetFolder& folder) {
    std::map<std::string, ImageSize> images;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        const auto size = assettest::pngSize(assettest::readBytes(file.path()));
        images[file.path().filename().string()] =
            size ? ImageSize{size->width, size->height} : ImageSize{};
    }
    return images;
}

// The scene fixtures' images come from here, so a family has to mean exactly its catalogued
// members: whether the catalog gives them on one line or one a line, whatever their kind's size.
TEST(PackImages, AFamilyIsEveryCataloguedImageWithNumbersInItsPlaces) {
    struct Case {
        const char* family;
        std::size_t count;                      // 0: not counted
        std::map<std::string, ImageSize> some;  // members and their sizes
        std::vector<std::string> others;        // near names that are not members
    };
    const Case cases[] = {
        // One file a line in the catalog.
        {"basket_colors%d.png", 3, {{"basket_colors3.png", {240, 190}}}, {}},
        // One line, sizes from each cloth's kind in the rope view.
        {"rope_colorsCloth%d.png",
         14,
         {{"rope_colorsCloth1.png", {124, 112}},
          {"rope_colorsCloth5.png", {92, 140}},
          {"rope_colorsCloth14.png", {124, 96}}},
         {}},
        // Two numbers; the crease layers share the prefix but not the shape.
        {"Press_ColorCloth%d_%d.png",
         0,
         {{"Press_ColorCloth1_1.png", {290, 250}},
          {"Press_ColorCloth1_3.png", {290, 250}},
          {"Press_ColorCloth12_2.png", {300, 220}}},
         {"Press_ColorCloth1_curv.png", "Press_ColorCloth9_2.png",
          "Touch_Press_ColorCloth1_1.png"}},
        // A number is needed where %d stands.
        {"cloth_mainScreen_sound%d.png",
         2,
         {{"cloth_mainScreen_sound2.png", {70, 90}}},
         {"cloth_mainScreen_sound.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        AssetFolder folder;
        writePackImages(folder, {c.family});
        const auto images = writtenImages(folder);
        if (c.count > 0) {
            EXPECT_EQ(images.size(), c.count);
        }
        for (const auto& [name, size] : c.some) {
            const auto found = images.find(name);
            if (found == images.end()) {
                ADD_FAILURE() << name << " is missing";
            } else {
                EXPECT_EQ(found->second, size) << name;
            }
        }
        for (const std::string& name : c.others) EXPECT_FALSE(images.contains(name)) << name;
    }
}

TEST(PackImages, PlainNamesAreWrittenAtTheirSizeAndUnknownOnesFailTheTest) {
    AssetFolder folder;
    writePackImages(folder, {"alert_body.png", "BasketTouch.png"});
    EXPECT_EQ(writtenImages(folder), (std::map<std::string, ImageSize>{
                                         {"alert_body.png", {520, 320}},
                                         {"BasketTouch.png", {50, 40}},
                                     }));
    EXPECT_NONFATAL_FAILURE(packImageSize("no_such_picture.png"),
                            "no image \"no_such_picture.png\"");
    // A sound is catalogued, but has no size.
    EXPECT_NONFATAL_FAILURE(packImageSize("Button.mp3"), "no image");
    EXPECT_NONFATAL_FAILURE(writePackImages(folder, {"no_such_family%d.png"}),
                            "no image family \"no_such_family%d.png\"");
}

}  // namespace
