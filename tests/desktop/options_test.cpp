#include "hosts/desktop/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

using namespace desktop;

namespace {

DesktopOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(DesktopOptions, ReadsEveryOptionInBothForms) {
    const auto self = std::filesystem::path(__FILE__);
    const DesktopOptions o =
        parse({"--size", "800x600", "--assets=/tmp", "--defaults", "/tmp/d.xml", "--analytics",
               "http://127.0.0.1:9/collect", "--seed=7", "--mute", "--autoplay", self.string(),
               "--screenshot", "/tmp/shot.png"});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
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
    EXPECT_FALSE(plain.seed);
    EXPECT_TRUE(plain.analyticsUrl.empty()) << "no endpoint: no hits leave the machine";
}

TEST(DesktopOptions, RefusesBadInputWithTheReason) {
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
        {{"--autoplay", "/no/such.sim"}, "--autoplay: '/no/such.sim' is not a script file"},
        {{"--screenshot", "/tmp/x.png"}, "--screenshot needs --autoplay"},
        {{"--mute=1"}, "--mute takes no value"},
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

TEST(DesktopOptions, KeepsTheUserDefaultsWhereTheDesktopKeepsData) {
    const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(userDefaultsFile(), "/data/lintleaf/UserDefault.xml");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/child", 1);
    EXPECT_EQ(userDefaultsFile(), "/home/child/.local/share/lintleaf/UserDefault.xml");
    setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
