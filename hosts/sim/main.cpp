// SPDX-License-Identifier: MIT
// lintleaf-sim: runs the game headless at a fixed frame rate with a seeded random source, feeds it
// a script of inputs and prints the trace. Exit status: 0 when the script ran, 2 for a bad command
// line or script line, anything else is a fault.
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "hosts/contract/script.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "hosts/sim/facts.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "hosts/sim/test_app.h"
#include "scenekit/base/allocator.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/random.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFault = 1;

std::string readScript(const std::string& name) {
    if (name == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    return sim::readScriptFile(name);
}

// --follow: each line of standard input runs as soon as it is read, so a player can choose its
// next input from what the trace shows (a `state` line marks where an answer ends).
void followInput(sim::Runner& runner) {
    int lineNumber = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        std::vector<sim::Command> commands;
        try {
            commands = sim::parseScript(line);
        } catch (const sim::ScriptError& e) {
            // Reported with the line's number in the whole input, as a script file would be.
            const std::string what = e.what();
            throw sim::ScriptError(lineNumber, what.substr(what.find(':') + 2));
        }
        for (sim::Command& command : commands) {
            command.line = lineNumber;
            runner.execute(command);
        }
        std::cout.flush();
    }
}

// A fresh folder for the user defaults of one run, removed when the run ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lintleaf-sim-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category());
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    scenekit::tuneAllocatorForFrames();  // as the game's hosts run
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string scriptName = "<stdin>";
    try {
        sim::SimOptions options = sim::parseOptions(args);
        if (options.help) {
            std::cout << sim::usage();
            return 0;
        }
        if (options.facts) {
            for (const sim::Fact& fact : sim::gameFacts())
                std::cout << fact.name << ' ' << fact.value << '\n';
            return 0;
        }
        if (options.script != "-") scriptName = options.script;
        const std::vector<sim::Command> commands =
            options.follow ? std::vector<sim::Command>{}
                           : sim::parseScript(readScript(options.script));

        scenekit::seedRandom(options.seed);
        // The built asset pack may not exist yet; lookups then simply find nothing.
        scenekit::Assets::setRoot(options.assets.empty() ? sim::builtAssetFolder()
                                                         : options.assets);
        std::optional<TempFolder> freshDefaults;
        if (options.defaults.empty()) {
            freshDefaults.emplace();
            options.defaults = freshDefaults->path() / "UserDefault.xml";
        }

        // The real game by default; the host's own test app behind --test-app.
        std::unique_ptr<sim::App> app =
            options.testApp ? sim::makeTestApp() : gamehost::makeGameApp(options.analyticsUrl);
        sim::Runner runner(std::move(app), std::cout, options);
        if (!options.testApp) gamehost::registerJavaSide(runner.platform().bridge());
        runner.start();
        runner.run(commands);
        if (options.follow) followInput(runner);
        std::cout.flush();
        return 0;
    } catch (const sim::OptionError& e) {
        std::cerr << "lintleaf-sim: " << e.what() << '\n' << sim::usage();
        return kBadInput;
    } catch (const sim::ScriptError& e) {
        std::cerr << "lintleaf-sim: " << scriptName << ": " << e.what() << '\n';
        return kBadInput;
    } catch (const sim::RunError& e) {
        std::cout.flush();
        std::cerr << "lintleaf-sim: " << scriptName << ": " << e.what() << '\n';
        return kBadInput;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "lintleaf-sim: fault: " << e.what() << '\n';
        return kFault;
    }
}
