// SPDX-License-Identifier: MIT
// The screens' picture plan against the game itself: played through from a fresh start on the
// built asset pack, every picture the game loads must be one the plan named for the screen that
// ran when it was loaded; else it would be decoded on the main thread in the middle of play (and
// might be let go at a scene change while still to come). Nor may a picture the plan says is only
// measured be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Classes/AlertView.h"
#include "Classes/ClothTables.h"
#include "Classes/GameState.h"
#include "Classes/ScenePictures.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/random.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/texture.h"

namespace {

bool named(const std::vector<std::string>& plan, const std::string& name) {
    return std::find(plan.begin(), plan.end(), name) != plan.end();
}

// Stands where the renderer would: at each frame's end, the pictures new in the cache since the
// frame before are checked against the plan of the screen that was running when the frame began
// (a screen that starts is built, and its pictures loaded, while the one before still runs).
class PlanWatch : public scenekit::SceneRenderer {
public:
    void render(scenekit::Scene* scene) override {
        std::set<std::string> cached;
        for (const auto& [name, texture] : scenekit::TextureCache::get()->textures()) {
            cached.insert(name);
            loaded.insert(name);
            if (!seen_.count(name) && !named(plan_, name))
                faults.insert(name + " (loaded while " + running_ + " ran)");
        }
        seen_ = std::move(cached);
        if (!scene->isTransition() && scene != current_) {  // compared, never read: may be gone
            current_ = scene;
            running_ = screenName(*scene);
            plan_ = picturesOfScreenAndNext(scene);
        }
        noteMeasuredDrawn(*scene);
    }

    std::set<std::string> faults;
    std::set<std::string> loaded;  // every picture seen in the cache

private:
    // A picture only measured would be read again (on the main thread) if it were drawn.
    void noteMeasuredDrawn(const scenekit::Node& node) {
        if (!node.isVisible()) return;
        if (const auto* sprite = dynamic_cast<const scenekit::Sprite*>(&node))
            if (sprite->texture() && named(onlyMeasured_, sprite->texture()->name()))
                faults.insert(sprite->texture()->name() + " (drawn while " + running_ +
                              " ran, though only measured)");
        for (const scenekit::Node* child : node.children()) noteMeasuredDrawn(*child);
    }

    const std::vector<std::string> onlyMeasured_ = picturesOnlyMeasured();
    const scenekit::Scene* current_ = nullptr;
    std::string running_ = "(start)";
    std::vector<std::string> plan_ = picturesOfScreenAndNext(nullptr);
    std::set<std::string> seen_;
};

// The pictures loaded while not planned, and how many different ones were loaded in all.
std::set<std::string> unplannedLoads(const std::filesystem::path& file, std::size_t& loaded) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::uint32_t seed = 1;
    if (const auto at = text.str().find("# args: --seed "); at != std::string::npos)
        seed = static_cast<std::uint32_t>(std::strtoul(text.str().c_str() + at + 15, nullptr, 10));
    scenekit::seedRandom(seed);
    const std::filesystem::path defaults = std::filesystem::temp_directory_path() /
                                           ("lintleaf-plan-" + std::to_string(::getpid()) + ".xml");
    sim::SimOptions options;
    options.defaults = defaults;
    std::ostringstream trace;
    PlanWatch watch;
    {
        sim::Runner runner(gamehost::makeGameApp(""), trace, options);
        gamehost::registerJavaSide(runner.platform().bridge());
        runner.director().setRenderer(&watch);
        runner.start();
        runner.run(sim::parseScript(text.str()));
        runner.director().setRenderer(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove(defaults, ec);
    loaded = watch.loaded.size();
    return watch.faults;
}

TEST(PicturePlan, NamesEveryPictureTheWholeGameLoadsBeforeItIsLoaded) {
    const std::filesystem::path pack = sim::builtAssetFolder();
    if (!std::filesystem::exists(pack / "cloth_level_bg.png"))
        GTEST_SKIP() << "the asset pack is not built: " << pack;
    scenekit::Assets::setRoot(pack);
    // Every whole game: each cloth set on both paths, the clothesline picking its own six.
    std::set<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(LINTLEAF_E2E_DIR))
        if (entry.path().filename().string().starts_with("whole_") &&
            entry.path().extension() == ".sim")
            scripts.insert(entry.path());
    ASSERT_GE(scripts.size(), 8u);
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        std::size_t loaded = 0;
        const std::set<std::string> faults = unplannedLoads(script, loaded);
        EXPECT_GT(loaded, 200u) << "the game's pictures did not reach the cache";
        std::string list;
        for (const std::string& fault : faults) list += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << "against Classes/ScenePictures.cpp's plan:" << list;
    }
}

// The plan names the clothes this run shows and no other: the hand wash's ten of the set in play,
// the clothesline's (before it picks) any of those ten, then the six it picked, on the ironing
// board too; reached without the clothesline, the board's stand-ins from the first set.
TEST(PicturePlan, NamesOnlyTheClothesThisRunShows) {
    struct Case {
        const char* running;
        const char* pattern;
        std::vector<int> numbers;  // every cloth number (1..15) the plan names for the pattern
    };
    const std::vector<int> pairTwo = {1, 2, 6, 7, 9, 10, 11, 13, 14};  // 2 6 10 13 7 | 1 6 11 14 9
    const Case picked[] = {
        {"LevelScreen", "hand_color_dirty_cloth%d.png", {2, 6, 7, 10, 13}},
        {"LevelScreen", "hand_white_dirty_cloth%d.png", {1, 6, 9, 11, 14}},
        {"HandWashView2", "handWashDirt_color_dirty_cloth%d.png", {2, 6, 7, 10, 13}},
        {"HandWashView2", "handWash_white_dirty_cloth%d.png", {1, 6, 9, 11, 14}},
        {"HandWashView2", "rope_colorsCloth%d.png", pairTwo},
        {"MachineView", "rope_whiteCloth%d.png", pairTwo},
        {"MachineView", "Press_ColorCloth%d_1.png", {}},
        {"RopeView", "rope_colorsCloth%d.png", {1, 6, 13}},
        {"RopeView", "rope_whiteCloth%d.png", {2, 6, 9}},
        {"RopeView", "Press_ColorCloth%d_curv.png", {1, 6, 13}},
        {"RopeView", "Touch_Press_WhiteCloth%d_1.png", {2, 6, 9}},
        {"PressView", "Press_WhiteCloth%d_3.png", {2, 6, 9}},
        {"PressView", "hand_color_dirty_cloth%d.png", {}},
    };
    // Ironing reached without the clothesline: the first set's 1 5 9 and 3 6 10.
    const Case standIns[] = {
        {"PressView", "Press_ColorCloth%d_1.png", {1, 5, 9}},
        {"PressView", "Press_WhiteCloth%d_curv.png", {3, 6, 10}},
    };
    auto check = [](const Case& c) {
        SCOPED_TRACE(std::string(c.running) + " " + c.pattern);
        const std::vector<std::string> plan = picturesOfScreenAndNext(std::string_view(c.running));
        std::vector<int> numbers;
        for (int n = 1; n <= 15; ++n) {
            char name[96];
            std::snprintf(name, sizeof name, c.pattern, n);
            if (named(plan, name)) numbers.push_back(n);
        }
        EXPECT_EQ(numbers, c.numbers);
    };

    resetGameState();
    for (const Case& c : standIns) check(c);
    GameState& state = gameState();
    writeClothTables(state);
    state.SelectedPair = 2;
    state.IronColorCloth = {6, 13, 1};
    state.IronWhiteCloth = {9, 2, 6};
    for (const Case& c : picked) check(c);
    resetGameState();
}

// The alert dialog's pictures are the plan's pictures shown on demand.
TEST(PicturePlan, KnowsTheAlertDialogsPictures) {
    const std::filesystem::path pack = sim::builtAssetFolder();
    if (!std::filesystem::exists(pack / "alertbg.png"))
        GTEST_SKIP() << "the asset pack is not built: " << pack;
    scenekit::Assets::setRoot(pack);
    scenekit::Director director;
    scenekit::RefPtr<AlertView> alert(
        AlertView::create("Title", "Message", "Yes", "No", nullptr, nullptr, nullptr));
    ASSERT_NE(alert.get(), nullptr);
    const std::vector<std::string> onDemand = picturesShownOnDemand();
    std::size_t loaded = 0;
    for (const auto& [name, texture] : scenekit::TextureCache::get()->textures()) {
        EXPECT_TRUE(named(onDemand, name)) << name << " is not in Classes/ScenePictures.cpp";
        ++loaded;
    }
    EXPECT_EQ(loaded, onDemand.size());
}

}  // namespace
