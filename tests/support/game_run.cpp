// SPDX-License-Identifier: MIT
#include "tests/support/game_run.h"

#include <chrono>
#include <thread>

#include "Classes/JavaClasses.h"
#include "hosts/contract/script.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "tests/support/pack_images.h"

namespace shelltest {

using testing_assets::writePackImages;

// Drives one game through a simulator runner that writes its trace into a string stream, and hands
// that trace to tests piece by piece. The constructor prepares images and options before it builds
// the runner; scripts then advance the game and the stream grows. takeEvents() and waitForEvent()
// share the offset taken_, which marks how much of the stream has been handed out.
GameRun::GameRun(const Setup& setup) {
    writePackImages(assets_, {"splash_orlavo_landscape.png", "play_portrait.png", "alertbg.png",
                              "alert_body.png", "alert_button1.png"});
    defaults_ = assets_.path() / "UserDefault.xml";

    sim::SimOptions options;
    options.surfaceWidth = setup.width;
    options.surfaceHeight = setup.height;
    options.bannerReport = setup.bannerReport;
    options.defaults = defaults_;
    options.analyticsUrl = setup.analyticsUrl;
    // The runner writes to out_, which is declared before it in the class and so is destroyed
    // after it.
    runner_ =
        std::make_unique<sim::Runner>(gamehost::makeGameApp(setup.analyticsUrl), out_, options);
    if (setup.javaSide) gamehost::registerJavaSide(runner_->platform().bridge());
}

void GameRun::run(std::string_view script) {
    runner_->run(sim::parseScript(script));
}

std::vector<std::string> GameRun::takeEvents() {
    const std::string text = out_.str();
    std::vector<std::string> events;
    std::istringstream lines(text.substr(taken_));
    taken_ = text.size();
    for (std::string line; std::getline(lines, line);) {
        // "T KIND DETAILS": drop the time; untimed lines (snapshot, state) stay whole.
        const std::size_t space = line.find(' ');
        // Timed means that the first character other than a digit is the first space: "120 scene
        // SplashActivity" gives "scene SplashActivity".
        const bool timed = space != std::string::npos && space > 0 &&
                           line.find_first_not_of("0123456789") == space;
        events.push_back(timed ? line.substr(space + 1) : line);
    }
    return events;
}

bool GameRun::waitForEvent(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // Searching from taken_ skips events already taken. A match is not consumed, so the next
        // takeEvents() still returns it.
        if (out_.str().find(text, taken_) != std::string::npos) return true;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more look, for an event that the last frame brought just as the deadline passed.
    return out_.str().find(text, taken_) != std::string::npos;
}

std::string activityCall(std::string_view method) {
    return std::string("java ") + java_classes::kGameActivity + " " + std::string(method) + " " +
           java_classes::kReturnsActivity;
}

}  // namespace shelltest
