// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/sim/runner.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "tests/support/asset_fixture.h"

namespace shelltest {

// One run of the real game in the simulator's runner: its own asset folder holding the shell's
// images (at the asset pack's sizes), its own user-default file, the Java side registered, and
// the trace kept for the test to read.
class GameRun {
public:
    struct Setup {
        int width = 1024;
        int height = 768;
        bool bannerReport = true;
        bool javaSide = true;  // register the activity's methods on the bridge
        std::string analyticsUrl;

        static Setup surface(int w, int h) {
            Setup s;
            s.width = w;
            s.height = h;
            return s;
        }
        static Setup withoutBanner() {
            Setup s;
            s.bannerReport = false;
            return s;
        }
        static Setup withoutJavaSide() {
            Setup s;
            s.javaSide = false;
            return s;
        }
        static Setup analytics(std::string url) {
            Setup s;
            s.analyticsUrl = std::move(url);
            return s;
        }
    };

    GameRun() : GameRun(Setup{}) {}
    explicit GameRun(const Setup& setup);

    void start() { runner_->start(); }
    // Runs script lines, as the simulator reads them.
    void run(std::string_view script);
    void frames(int count) { run("frames " + std::to_string(count)); }

    // The trace events since the last take, without their times: "scene SplashActivity".
    std::vector<std::string> takeEvents();
    // Frames (at real-time pace) until an event containing `text` arrives; false after ~10 s.
    bool waitForEvent(std::string_view text);

    sim::Runner& runner() { return *runner_; }
    scenekit::Director& director() { return runner_->director(); }
    const std::filesystem::path& defaultsFile() const { return defaults_; }
    // The run's asset folder, for tests that need further images before start().
    const testing_assets::AssetFolder& assets() const { return assets_; }
    // The running scene's first layer as T, or null.
    template <class T>
    T* runningLayer() {
        scenekit::Scene* scene = director().runningScene();
        if (!scene) return nullptr;
        for (scenekit::Node* child : scene->children())
            if (auto* layer = dynamic_cast<scenekit::Layer*>(child)) return dynamic_cast<T*>(layer);
        return nullptr;
    }

private:
    testing_assets::AssetFolder assets_;
    std::filesystem::path defaults_;
    std::ostringstream out_;
    std::size_t taken_ = 0;
    std::unique_ptr<sim::Runner> runner_;
};

// The game activity's class and the signature of its methods, as the trace shows a call.
std::string activityCall(std::string_view method);

}  // namespace shelltest
