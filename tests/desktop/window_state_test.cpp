// SPDX-License-Identifier: MIT
// The window as the next launch opens it: from the command line, the remembered state or the
// design size; kept in the settings file, which may be missing, broken or unwritable. And when a
// full-screen game hides a still mouse cursor.
#include "hosts/desktop/window_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "scenekit/base/log.h"
#include "scenekit/storage/file_user_defaults.h"

using namespace desktop;

namespace {

class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "winstate-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        scenekit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        scenekit::setLogSink({});
        std::filesystem::remove_all(folder);
    }
    // A settings file holding `xml` (none when empty), as the game would find it.
    std::filesystem::path settings(const std::string& body) {
        const auto file = folder / "UserDefault.xml";
        if (!body.empty()) std::ofstream(file) << body;
        return file;
    }

    std::filesystem::path folder;
    std::vector<std::string> lines;
};

DesktopOptions options(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST_F(WindowStateTest, OpensAsAskedElseAsRememberedElseAtTheDesignSize) {
    const WindowState design{1024, 768, false};
    const struct {
        const char* name;
        std::optional<WindowState> remembered;
        std::vector<std::string_view> args;
        WindowState want;
    } cases[] = {
        {"nothing remembered", {}, {}, design},
        {"remembered", WindowState{1280, 720, true}, {}, {1280, 720, true}},
        {"the command line wins",
         WindowState{1280, 720, true},
         {"--size", "640x480", "--windowed"},
         {640, 480, false}},
        {"a size given keeps the remembered mode",
         WindowState{1280, 720, true},
         {"--size", "640x480"},
         {640, 480, true}},
        {"too small to be a window", WindowState{10, 720, false}, {}, design},
        {"beyond any surface",
         WindowState{1280, 20000, false},
         {"--fullscreen"},
         {1024, 768, true}},
        {"half a size", WindowState{1280, 0, false}, {}, design},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenekit::FileUserDefaults defaults(folder / (std::string(c.name) + ".xml"));
        if (c.remembered) rememberWindow(defaults, *c.remembered);
        EXPECT_EQ(startingWindow(options(c.args), defaults), c.want);
    }
}

TEST_F(WindowStateTest, TheStateOutlivesTheRunAndABrokenFileCostsOneLine) {
    const auto file = settings("");
    {
        scenekit::FileUserDefaults defaults(file);
        rememberWindow(defaults, {900, 700, true});
        ASSERT_TRUE(defaults.flush());
    }
    EXPECT_EQ(startingWindow(options({}), scenekit::FileUserDefaults(file)),
              (WindowState{900, 700, true}));
    EXPECT_TRUE(lines.empty());

    // Values of the wrong kind are as good as none.
    {
        std::ofstream(file) << "";
        scenekit::FileUserDefaults defaults(file);
        defaults.setString("DesktopWindowWidth", "wide");
        defaults.setString("DesktopWindowFullscreen", "yes");
        defaults.setInt("DesktopWindowHeight", 700);
    }
    EXPECT_EQ(startingWindow(options({}), scenekit::FileUserDefaults(file)), WindowState{});

    std::ofstream(file, std::ios::trunc) << "\x01garbage<<<";
    lines.clear();
    EXPECT_EQ(startingWindow(options({}), scenekit::FileUserDefaults(file)), WindowState{});
    EXPECT_EQ(lines.size(), 1u);
}

// The settings "folder" is a file: nothing can be read or written there, even by root. The window
// state says nothing of its own: the store's line when it fails to write is all.
TEST_F(WindowStateTest, AnUnusableSettingsFolderLosesTheStateAndNothingElse) {
    std::ofstream(folder / "lintleaf") << "not a folder";
    scenekit::FileUserDefaults defaults(folder / "lintleaf" / "UserDefault.xml");
    EXPECT_EQ(startingWindow(options({}), defaults), WindowState{});
    const std::size_t atOpen = lines.size();
    rememberWindow(defaults, {800, 600, false});
    EXPECT_EQ(lines.size(), atOpen);
    EXPECT_FALSE(defaults.flush());
    EXPECT_EQ(lines.size(), atOpen + 1);
    EXPECT_EQ(startingWindow(options({}), defaults), (WindowState{800, 600, false}))
        << "this run keeps what it cannot save";
}

TEST(CursorHider, HidesAStillCursorInFullScreenOnly) {
    CursorHider cursor;
    EXPECT_TRUE(cursor.visible(100)) << "in a window it always shows";
    cursor.setFullscreen(true, 100);
    EXPECT_TRUE(cursor.visible(100 + CursorHider::kHideAfter - 0.01))
        << "going full screen shows it first";
    EXPECT_FALSE(cursor.visible(100 + CursorHider::kHideAfter));
    cursor.moved(110);
    EXPECT_TRUE(cursor.visible(111));
    EXPECT_FALSE(cursor.visible(114));
    cursor.setFullscreen(false, 114);
    EXPECT_TRUE(cursor.visible(1000));
}

}  // namespace
