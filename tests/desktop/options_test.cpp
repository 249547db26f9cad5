// SPDX-License-Identifier: MIT
#include "hosts/desktop/options.h"
#include "hosts/desktop/settings_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "scenekit/base/log.h"

using namespace desktop;

namespace {

// Runs the command line parser, the URL check, the help and manual texts and the settings file
// helpers through tables of cases and small scratch trees. A short helper passes a list of
// arguments to parseOptions and lets an OptionError out to the test. The settings tests change
// process-wide state, such as environment variables and the log sink, and put it back before they
// end.
DesktopOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(DesktopOptions, ReadsEveryOptionInBothForms) {
    // This source file serves as the script, because --autoplay refuses a path that is not a file.
    // The test therefore needs the source tree in place when it runs.
    const auto self = std::filesystem::path(__FILE__);
    const DesktopOptions o =
        parse({"--size", "800x600", "--assets=/tmp", "--defaults", "/tmp/d.xml", "--analytics",
               "http://127.0.0.1:9/collect", "--seed=7", "--mute", "--autoplay", self.string(),
               "--screenshot", "/tmp/shot.png", "--fullscreen"});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_EQ(o.assets, "/tmp");
    EXPECT_EQ(o.defaults, "/tmp/d.xml");
    EXPECT_EQ(o.analyticsUrl, "http://127.0.0.1:9/collect");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.autoplay, self);
    EXPECT_EQ(o.screenshot, "/tmp/shot.png");

    const DesktopOptions plain = parse({});
    EXPECT_EQ(plain.width, 1024);
    EXPECT_EQ(plain.height, 768);
    EXPECT_FALSE(plain.sizeGiven) << "the remembered size may stand";
    EXPECT_FALSE(plain.fullscreen) << "the remembered mode may stand";
    EXPECT_FALSE(plain.seed);
    EXPECT_EQ(parse({"--windowed"}).fullscreen, false);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(plain.analyticsUrl.empty()) << "no endpoint: no hits leave the machine";
}

TEST(DesktopOptions, RefusesBadInputWithTheReason) {
    // The message is looked for as a part of the thrown text, so wording around it may change.
    // Each row breaks one rule; the screenshot row fails for the missing --autoplay, not for its
    // path.
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"script.sim"}, "unexpected argument 'script.sim'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "0x768"}, "--size: '0x768' is not a window size"},
        {{"--size", "1024by768"}, "--size: '1024by768' is not a window size"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--assets", "/no/such/folder"}, "--assets: '/no/such/folder' is not a folder"},
        {{"--defaults", "/no/such/folder/d.xml"}, "is not a file in an existing folder"},
        {{"--analytics", "collect.example"}, "is not an http:// or https:// URL"},
        {{"--analytics", "http://[::1"}, "--analytics: 'http://[::1' is not an http://"},
        {{"--autoplay", "/no/such.sim"}, "--autoplay: '/no/such.sim' is not a script file"},
        {{"--screenshot", "/tmp/x.png"}, "--screenshot needs --autoplay"},
        {{"--mute=1"}, "--mute takes no value"},
        {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed cannot both be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DesktopOptions, AnAnalyticsEndpointMustBeAWellFormedUrl) {
    // Ports must lie in 1 to 65535: 8080 passes, while 0, 65536 and an empty port do not. The
    // scheme may be in capitals. A percent escape such as a%20b is fine in the path, while %zz is
    // no valid escape. Brackets must be closed and hold an IPv6 address.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:9/collect?v=1", true},
        {"HTTPS://collect.example", true},
        {"http://[::1]:8080/collect", true},
        {"http://[::1]", true},
        {"https://user:pw@collect.example/c#top", true},
        {"http://collect.example/a%20b", true},
        {"http://[::1", false},
        {"http://[::1]x/", false},
        {"http://[not-an-address]/", false},
        {"http://collect.example:/c", false},
        {"http://collect.example:0/c", false},
        {"http://collect.example:65536/c", false},
        {"http://collect.example:80x/c", false},
        {"http://a b/", false},
        {"http://collect.example/\x7f", false},
        {"http://@/c", false},
        {"http://%zz/", false},
        {"http://", false},
        {"http:///path", false},
        {"ftp://collect.example", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(sim::isHttpUrl(url), accepted) << url;
}

// Every option the parser takes and every input the window handles is in the help and the manual.
TEST(DesktopOptions, TheHelpAndTheManualListEveryOptionAndInput) {
    const std::string help = usage();
    const std::string man = manPage("1.2.3");
    const auto troffed = [](std::string text) {
        // A man page writes a hyphen as \-. After the insertion, at is on the backslash and the
        // hyphen is one further, so the step of 2 passes both; with 1 the same hyphen would be
        // found for ever. --size becomes \-\-size.
        for (std::size_t at = 0; (at = text.find('-', at)) != std::string::npos; at += 2)
            text.insert(at, "\\");
        return text;
    };
    for (const OptionDoc& o : kOptionDocs) {
        SCOPED_TRACE(o.name);
        EXPECT_NE(help.find(std::string("  ") + o.name), std::string::npos) << help;
        // An option with a value is set with .BI and an opening quote, one without with .B and a
        // space, so a valueless --mute is looked for as .B \-\-mute at the start of a line.
        EXPECT_NE(man.find("\n.B" + std::string(*o.value ? "I \"" : " ") + troffed(o.name)),
                  std::string::npos)
            << man;
        std::vector<std::string_view> args{o.name};
        // x need not be a valid value, and a complaint about it is accepted. What must not happen
        // is the parser not knowing an option that the table documents.
        if (*o.value) args.push_back("x");
        try {
            parse(args);
        } catch (const OptionError& e) {
            EXPECT_EQ(std::string(e.what()).find("unknown option"), std::string::npos) << e.what();
        }
    }
    for (const char* input : {"left mouse button", "Escape", "F11, Alt+Enter", "Ctrl+C"}) {
        EXPECT_NE(help.find(input), std::string::npos) << input;
        EXPECT_NE(man.find(troffed(input)), std::string::npos) << input;
    }
    // rfind with position 0 can match only at the start, so this checks that the page begins with
    // its title line.
    EXPECT_EQ(man.rfind(".TH LINTLEAF 6 \"\" \"lintleaf 1.2.3\"", 0), 0u) << man;
    for (const std::string& line : {help, man}) EXPECT_EQ(line.find("\n\n\n"), std::string::npos);
}

// XDG: settings under $XDG_CONFIG_HOME (absolute paths only), else ~/.config; older versions kept
// the file under the data folder.
TEST(DesktopOptions, KeepsTheSettingsWhereXdgSays) {
    // A null variable is unset, an empty one is set to nothing. The third row shows that a
    // relative config path and an empty data path are passed over for the folders under home. A
    // null settings marks the row without a home, where the file goes under the temporary folder
    // and there is no old place.
    struct Env {
        const char* config;
        const char* data;
        const char* home;
        const char* settings;
        const char* old;
    } cases[] = {
        {"/cfg", "/data", "/home/child", "/cfg/lintleaf/UserDefault.xml",
         "/data/lintleaf/UserDefault.xml"},
        {nullptr, nullptr, "/home/child", "/home/child/.config/lintleaf/UserDefault.xml",
         "/home/child/.local/share/lintleaf/UserDefault.xml"},
        {"relative/cfg", "", "/home/child", "/home/child/.config/lintleaf/UserDefault.xml",
         "/home/child/.local/share/lintleaf/UserDefault.xml"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    // Copies the value, since a later setenv may overwrite what getenv points to, and keeps unset
    // apart from empty so that put can restore either.
    const auto keep = [](const char* name) {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto config = keep("XDG_CONFIG_HOME"), data = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const Env& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no home");
        put("XDG_CONFIG_HOME", c.config ? std::optional<std::string>(c.config) : std::nullopt);
        put("XDG_DATA_HOME", c.data ? std::optional<std::string>(c.data) : std::nullopt);
        put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        if (c.settings)
            EXPECT_EQ(userDefaultsFile(), c.settings);
        else
            EXPECT_EQ(userDefaultsFile(),
                      std::filesystem::temp_directory_path() / "lintleaf/UserDefault.xml");
        EXPECT_EQ(oldUserDefaultsFile(), c.old);
    }
    put("XDG_CONFIG_HOME", config);
    put("XDG_DATA_HOME", data);
    put("HOME", home);
}

TEST(DesktopOptions, TheFirstLaunchAfterAnUpdateMovesTheOldSettingsFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    const auto old = root / "data/lintleaf/UserDefault.xml";
    const auto file = root / "config/lintleaf/UserDefault.xml";
    // Makes the parent folders, but is used here for the old place only; the folder of the new
    // file is left for adoptOldSettings to create.
    const auto write = [](const std::filesystem::path& f, const std::string& text) {
        std::filesystem::create_directories(f.parent_path());
        std::ofstream(f) << text;
    };
    const auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::string> lines;
    scenekit::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });

    write(old, "old");
    adoptOldSettings(old, file);
    EXPECT_EQ(read(file), "old") << "the folder is made and the file moved";
    EXPECT_FALSE(std::filesystem::exists(old));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings: moved"), std::string::npos) << lines[0];

    write(old, "older");
    adoptOldSettings(old, file);
    EXPECT_EQ(read(file), "old") << "a file in the new place is never replaced";
    EXPECT_EQ(read(old), "older");
    adoptOldSettings(root / "none.xml", root / "config/other.xml");
    EXPECT_FALSE(std::filesystem::exists(root / "config/other.xml"));
    EXPECT_EQ(lines.size(), 1u) << "nothing to move is nothing to say";

    // The sink holds a reference to lines and has to go before lines does.
    scenekit::setLogSink({});
    std::filesystem::remove_all(root);
}

// A settings folder that cannot hold the file is told apart before the game starts, so it can
// play on with settings of its own for the run.
TEST(DesktopOptions, TellsASettingsFolderThatCannotBeUsed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    // A plain file where a folder is needed. No folder can be made beneath it, even by root, which
    // permission bits would not stop.
    std::ofstream(root / "file") << "x";
    // An empty string means no problem. The check makes the missing folders itself, which the next
    // line relies on.
    EXPECT_EQ(settingsFolderProblem(root / "new/lintleaf/UserDefault.xml"), "");
    EXPECT_TRUE(std::filesystem::is_directory(root / "new/lintleaf")) << "a first launch makes it";
    EXPECT_NE(settingsFolderProblem(root / "file/UserDefault.xml"), "");
    EXPECT_NE(settingsFolderProblem(root / "file/lintleaf/UserDefault.xml"), "");

    std::filesystem::path scratchFile;
    {
        const ScratchSettings scratch;
        scratchFile = scratch.file();
        EXPECT_EQ(settingsFolderProblem(scratchFile), "");
        // Puts a file in the folder, so that the clean-up has to remove one that is not empty.
        std::ofstream(scratchFile) << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(scratchFile.parent_path())) << "gone with the run";
    std::filesystem::remove_all(root);
}
}  // namespace
