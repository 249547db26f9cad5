// SPDX-License-Identifier: MIT
// What the pictures must show for the game to read right: stains on dirty clothes and none on
// clean ones, white clothes white and coloured ones coloured, invisible hit areas, equal sizes
// for pictures the game swaps on one sprite, and a finish burst that delights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenekit/base/assets.h"
#include "scenekit/base/ref.h"
#include "scenekit/particles/particle_system.h"
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/name_pattern.h"

using namespace assettest;

namespace {

struct Look {
    double stained = 0;   // share of solid pixels inside a patch of stain brown
    double white = 0;     // share of solid pixels that are white (light and unsaturated)
    double coloured = 0;  // share of solid pixels of a strong colour
    double maxAlpha = 0;
};

bool isBrown(const Pixel* p) {
    if (!p || p->a < 0.8) return false;
    const double hi = std::max({p->r, p->g, p->b});
    const double lo = std::min({p->r, p->g, p->b});
    if (hi <= lo || hi < 0.2 || hi > 0.68 || (hi - lo) / hi < 0.35 || hi != p->r) return false;
    const double hue = 60 * std::fmod((p->g - p->b) / (hi - lo) + 6, 6.0);
    return hue >= 15 && hue <= 45;
}

Look lookOf(const std::string& name) {
    const Picture pic = readPicture(packDir() / name);
    Look look;
    int solid = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const Pixel& p = *pic.at(x, y);
            look.maxAlpha = std::max(look.maxAlpha, p.a);
            if (p.a < 0.8) continue;
            ++solid;
            const double hi = std::max({p.r, p.g, p.b});
            const double lo = std::min({p.r, p.g, p.b});
            const double sat = hi > 0 ? (hi - lo) / hi : 0;
            if ((hi + lo) / 2 > 0.88 && sat < 0.1) look.white += 1;
            if (sat > 0.4 && hi > 0.4) look.coloured += 1;
            // A stain is a patch: brown all around, not the thin blend of an outline and an
            // orange or yellow fill.
            if (isBrown(&p) && isBrown(pic.at(x - 2, y)) && isBrown(pic.at(x + 2, y)) &&
                isBrown(pic.at(x, y - 2)) && isBrown(pic.at(x, y + 2))) {
                look.stained += 1;
            }
        }
    }
    if (solid > 0) {
        look.stained /= solid;
        look.white /= solid;
        look.coloured /= solid;
    }
    return look;
}

std::vector<std::string> names(const char* pattern, const char* numbers) {
    return assetgen::expandNames(pattern, numbers);
}

TEST(AssetArt, DirtyClothesShowStainsAndCleanOnesDoNot) {
    const struct {
        const char* pattern;
        const char* numbers;
        bool dirty;
    } cases[] = {
        {"color_dirty_cloth%d.png", "1..14", true},
        {"white_dirty_cloth%d.png", "1..15", true},
        {"hand_color_dirty_cloth%d.png", "1..14", true},
        {"hand_white_dirty_cloth%d.png", "1..14", true},
        {"handWashDirt_color_dirty_cloth%d.png", "1..14", true},
        {"colors_Clean_cloth%d.png", "1..14", false},
        {"white_clean_cloth%d.png", "1..15", false},
        {"handWash_color_dirty_cloth%d.png", "1..14", false},  // clean under its dirt layer
        {"rope_colorsCloth%d.png", "1..14", false},
        {"Press_WhiteCloth%d_1.png", "1..14", false},
    };
    for (const auto& c : cases) {
        for (const std::string& name : names(c.pattern, c.numbers)) {
            const double stained = lookOf(name).stained;
            if (c.dirty) {
                EXPECT_GT(stained, 0.03) << name << " shows too little dirt";
            } else {
                EXPECT_EQ(stained, 0) << name << " looks stained";
            }
        }
    }
}

TEST(AssetArt, WhiteClothesAreWhiteAndColouredOnesAreColoured) {
    const struct {
        const char* pattern;
        const char* numbers;
        bool white;
    } cases[] = {
        {"white_clean_cloth%d.png", "1..15", true},
        {"rope_whiteCloth%d.png", "1..14", true},
        {"Press_WhiteCloth%d_1.png", "1..14", true},
        {"handWash_white_dirty_cloth%d.png", "1..14", true},
        {"colors_Clean_cloth%d.png", "1..14", false},
        {"rope_colorsCloth%d.png", "1..14", false},
        {"Press_ColorCloth%d_1.png", "1..14", false},
    };
    for (const auto& c : cases) {
        for (const std::string& name : names(c.pattern, c.numbers)) {
            const Look look = lookOf(name);
            if (c.white) {
                EXPECT_GT(look.white, 0.6) << name << " is not white enough";
                EXPECT_LT(look.coloured, 0.05) << name << " is coloured";
            } else {
                EXPECT_GT(look.coloured, 0.5) << name << " is not coloured enough";
            }
        }
    }
}

TEST(AssetArt, HitAreasAreNeverSeen) {
    std::vector<std::string> areas = {"BasketTouch.png", "ClothTouch.png", "iron_Touch.png",
                                      "washing_door close_Touch.png",
                                      "washing_machine_inar view_hiddenTouch.png"};
    for (const char* p : {"Touch_Press_ColorCloth%d_1.png", "Touch_Press_WhiteCloth%d_1.png"}) {
        for (const std::string& n : names(p, "1..14")) areas.push_back(n);
    }
    for (const std::string& name : areas) EXPECT_LT(lookOf(name).maxAlpha, 0.15) << name;
}

TEST(AssetArt, PicturesSwappedOnOneSpriteShareTheirSize) {
    // A sprite keeps its first picture's rectangle when the game changes its image, so each
    // group must have one size: door, drawer, switch, tap, peg, sound button, drum load, the
    // dirty and clean pictures of one cloth, its folding stages, and every animation's frames.
    std::vector<std::vector<std::string>> groups = {
        {"washing_door close.png", "washing_door opan.png"},
        {"washing_boxclose.png", "washing_boxopen.png"},
        {"washing_off.png", "washing_on.png"},
        {"water cock1.png", "water cock2.png"},
        {"Clothes-Pegs-1.png", "Clothes-Pegs-2.png"},
        {"cloth_btn_sound-on.png", "cloth_btn_sound-off.png"},
        {"washing_colors_clothe.png", "cleane-clothesColor.png", "washing_whaite_clothe.png",
         "cleane-clothesWhite.png"},
        names("WaterDrop_Animation%d.png", "1..12"),
        names("WaterAnimation%d.png", "1..7"),
        names("colors_ani%d.png", "1..17"),
        names("white_ani%d.png", "1..17"),
        names("powder_ANI%d.png", "1..18"),
        names("hit_animatrinp_animtion%d.png", "1..5"),
    };
    for (int n = 1; n <= 15; ++n) {
        const std::string i = std::to_string(n);
        groups.push_back({"white_dirty_cloth" + i + ".png", "white_clean_cloth" + i + ".png"});
        if (n <= 14) {
            groups.push_back({"color_dirty_cloth" + i + ".png", "colors_Clean_cloth" + i + ".png"});
            groups.push_back({"handWash_color_dirty_cloth" + i + ".png",
                              "handWashDirt_color_dirty_cloth" + i + ".png"});
            for (const char* set : {"Color", "White"}) {
                std::vector<std::string> press = {
                    "Press_" + std::string(set) + "Cloth" + i + "_curv.png",
                    "Touch_Press_" + std::string(set) + "Cloth" + i + "_1.png"};
                for (int stage = 1; stage <= 4; ++stage) {
                    const std::string name = "Press_" + std::string(set) + "Cloth" + i + "_" +
                                             std::to_string(stage) + ".png";
                    if (catalog().find(name)) press.push_back(name);
                }
                groups.push_back(press);
            }
        }
    }
    for (const auto& group : groups) {
        const auto first = pngSize(readBytes(packDir() / group[0]));
        ASSERT_TRUE(first) << group[0];
        for (const std::string& name : group) {
            const auto size = pngSize(readBytes(packDir() / name));
            ASSERT_TRUE(size) << name;
            EXPECT_TRUE(size->width == first->width && size->height == first->height)
                << name << " differs in size from " << group[0];
        }
    }
}

// The iron irons where its silver sole is drawn: the ironing board puts iron_Touch.png over the
// sole's inside at x 6..182, y 106..120 of iron.png, so a redrawn iron must keep its sole there.
TEST(AssetArt, TheIronsTouchAreaIsItsSilverSole) {
    const Picture iron = readPicture(packDir() / "iron.png");
    int x0 = iron.width, x1 = -1, y0 = iron.height, y1 = -1;
    for (int y = iron.height * 3 / 4; y < iron.height; ++y) {
        for (int x = 0; x < iron.width; ++x) {
            const Pixel& p = *iron.at(x, y);
            const double hi = std::max({p.r, p.g, p.b});
            const double lo = std::min({p.r, p.g, p.b});
            if (p.a < 0.8 || hi < 0.6 || (hi - lo) / hi > 0.15) continue;  // not silver
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    }
    EXPECT_EQ(x0, 6);
    EXPECT_EQ(x1, 182);
    EXPECT_EQ(y0, 106);
    EXPECT_EQ(y1, 120);
    const auto touch = pngSize(readBytes(packDir() / "iron_Touch.png"));
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->width, x1 - x0);
    EXPECT_EQ(touch->height, y1 - y0);
}

}  // namespace

// The finish burst as a child sees it: about a second of confetti in strong colours (the
// palette's, never a grey or a muddy mix), bursting over the screen and falling off it at full
// opacity, so no piece fades out in view.
TEST(AssetArt, TheCelebrationIsASecondOfBrightConfettiThatFallsOutOfSight) {
    const Picture confetti = readPicture(packDir() / "fx_confetti.png");
    int coloured = 0, grey = 0;
    for (const Pixel& p : confetti.pixels) {
        if (p.a < 0.9) continue;
        const double hi = std::max({p.r, p.g, p.b});
        const double lo = std::min({p.r, p.g, p.b});
        const bool outline = hi < 0.35;
        if (!outline && (hi - lo) / hi < 0.4) ++grey;
        if (!outline) ++coloured;
    }
    EXPECT_GT(coloured, 500);
    // (a pixel or two where an outline blends into a fill may come out dull)
    EXPECT_LT(grey, coloured / 100) << "grey or washed-out pixels in the confetti";

    const std::filesystem::path previousRoot = scenekit::Assets::root();
    scenekit::Assets::setRoot(packDir());
    scenekit::ParticleSystem* burst =
        scenekit::ParticleSystem::create("PressView_Finish1Par.plist");
    const scenekit::Vec2 centre(512, 384);  // where every scene puts it
    burst->setPosition(centre);
    burst->resetSystem();
    const scenekit::ParticleConfig& c = burst->config();
    EXPECT_EQ(c.startColorVariance.r + c.startColorVariance.g + c.startColorVariance.b, 0)
        << "the confetti keeps its own colours";
    std::size_t emitted = 0;
    double lastEmission = 0;
    int fadedInView = 0;
    for (int frame = 1; frame <= 60 * 4; ++frame) {
        const std::size_t before = burst->particleCount();
        burst->update(1 / 60.0f);
        if (burst->particleCount() > before) {
            emitted += burst->particleCount() - before;
            lastEmission = frame / 60.0;
        }
        for (const scenekit::Particle& p : burst->particles()) {
            const scenekit::Vec2 at = centre + p.drawPosition;
            const bool inView = at.x > -p.size / 2 && at.x < 1024 + p.size / 2 &&
                                at.y > -p.size / 2 && at.y < 768 + p.size / 2;
            if (inView && (p.color.a < 0.99 || std::min({p.color.r, p.color.g, p.color.b}) < 0.99))
                ++fadedInView;
        }
    }
    EXPECT_NEAR(lastEmission, 1.0, 0.1);
    EXPECT_GE(emitted, 60u);  // each with its handful of pieces
    EXPECT_EQ(fadedInView, 0) << "pieces tinted or faded while in view";
    EXPECT_EQ(burst->particleCount(), 0u) << "every piece has fallen out of sight and ended";
    scenekit::AutoreleasePool::current().drain();
    scenekit::Assets::setRoot(previousRoot);
}
