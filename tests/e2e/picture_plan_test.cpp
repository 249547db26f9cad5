// SPDX-License-Identifier: MIT
// The screens' picture plan against the game itself: played through from a fresh start on the
// built asset pack, every picture the game loads must be one the plan named for the screen that
// ran when it was loaded; else it would be decoded on the main thread in the middle of play (and
// might be let go at a scene change while still to come).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Classes/ScenePictures.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/random.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/texture.h"

namespace {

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
            if (!seen_.count(name) && std::find(plan_.begin(), plan_.end(), name) == plan_.end())
                faults.insert(name + " (loaded while " + running_ + " ran)");
        }
        seen_ = std::move(cached);
        if (!scene->isTransition() && scene != current_) {  // compared, never read: may be gone
            current_ = scene;
            running_ = screenName(*scene);
            plan_ = picturesOfScreenAndNext(scene);
        }
    }

    std::set<std::string> faults;
    std::set<std::string> loaded;  // every picture seen in the cache

private:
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
    for (const char* script :
         {"whole_machine_then_hand_pair1.sim", "whole_hand_then_machine_pair2.sim"}) {
        SCOPED_TRACE(script);
        std::size_t loaded = 0;
        const std::set<std::string> faults =
            unplannedLoads(std::filesystem::path(LINTLEAF_E2E_DIR) / script, loaded);
        EXPECT_GT(loaded, 200u) << "the game's pictures did not reach the cache";
        std::string list;
        for (const std::string& fault : faults) list += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << "not in Classes/ScenePictures.cpp's plan:" << list;
    }
}

}  // namespace
