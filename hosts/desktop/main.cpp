// SPDX-License-Identifier: MIT
// lintleaf: the game in a desktop window. The mouse is one finger, Escape (or the Android back
// key) the back key, closing the window (or Ctrl+C, or SIGTERM) the end. Exit status: 0 when the
// game ended, 2 for a bad command line or script, 3 when there is no display to play on, anything
// else is a fault.
#include <iostream>
#include <optional>
#include <random>

#include "hosts/contract/script.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/install_layout.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/quit_signals.h"
#include "hosts/desktop/settings_folder.h"
#include "hosts/game/game_app.h"
#include "scenekit/base/allocator.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

constexpr int kFault = 1;
constexpr int kBadInput = 2;
constexpr int kNoDisplay = 3;

}  // namespace

int main(int argc, char** argv) {
    scenekit::tuneAllocatorForFrames();
    const desktop::QuitSignals quitSignals;  // before any other thread
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string scriptName;
    try {
        desktop::DesktopOptions options = desktop::parseOptions(args);
        if (options.help) {
            std::cout << desktop::usage();
            return 0;
        }
        if (options.version) {
            std::cout << "lintleaf " LINTLEAF_VERSION "\n";
            return 0;
        }
        std::vector<sim::Command> script;
        if (!options.autoplay.empty()) {
            scriptName = options.autoplay.string();
            script = sim::parseScript(sim::readScriptFile(options.autoplay));
        }
        // A script replays exactly with its seed; a person gets a new game each time.
        scenekit::seedRandom(
            options.seed.value_or(options.autoplay.empty() ? std::random_device{}() : 1));
        const std::filesystem::path assets =
            desktop::assetFolder(options.assets, desktop::programFile(), LINTLEAF_INSTALLED_ASSETS,
                                 LINTLEAF_DESKTOP_DEFAULT_ASSETS);
        std::error_code ec;
        if (std::filesystem::is_directory(assets, ec)) {
            scenekit::log("assets: %s", assets.string().c_str());
        } else {
            scenekit::log(
                "no asset pack in '%s': build it with the 'assets' target, or install "
                "the game",
                assets.string().c_str());
        }
        scenekit::Assets::setRoot(assets);
        const bool ownSettings = options.defaults.empty();
        if (ownSettings) options.defaults = desktop::userDefaultsFile();
        // A settings folder that cannot be used costs this one line; the game plays on with
        // settings that last as long as it does.
        std::optional<desktop::ScratchSettings> scratch;
        if (const std::string problem = desktop::settingsFolderProblem(options.defaults);
            !problem.empty()) {
            try {
                options.defaults = scratch.emplace().file();
                scenekit::log(
                    "settings: %s; playing with the defaults, nothing is kept for the "
                    "next game",
                    problem.c_str());
            } catch (const std::filesystem::filesystem_error&) {
                // Nowhere better: the settings store says what fails as it goes.
            }
        } else if (ownSettings) {
            desktop::adoptOldSettings(desktop::oldUserDefaultsFile(), options.defaults);
        }

        desktop::DesktopHost host(options, gamehost::makeGameApp(options.analyticsUrl), std::cout);
        if (options.autoplay.empty())
            host.run();
        else
            host.play(std::move(script));
        return 0;
    } catch (const desktop::OptionError& e) {
        std::cerr << "lintleaf: " << e.what() << '\n' << desktop::usage();
        return kBadInput;
    } catch (const sim::ScriptError& e) {
        std::cerr << "lintleaf: " << scriptName << ": " << e.what() << '\n';
        return kBadInput;
    } catch (const desktop::AutoplayError& e) {
        std::cerr << "lintleaf: " << scriptName << ": " << e.what() << '\n';
        return kBadInput;
    } catch (const desktop::WindowError& e) {
        std::cerr << "lintleaf: " << e.what() << '\n';
        return kNoDisplay;
    } catch (const std::exception& e) {
        std::cerr << "lintleaf: fault: " << e.what() << '\n';
        return kFault;
    }
}
