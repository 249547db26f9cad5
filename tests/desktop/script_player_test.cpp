// SPDX-License-Identifier: MIT
#include "hosts/desktop/script_player.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace desktop;
using scenekit::TouchPhase;

namespace {

// Writes down what the script asks for, and "|" for every frame.
class Recorder : public ScriptTarget {
public:
    std::ostringstream log;
    // A press with id 3 at (1, 2) is logged as "down3(1,2) ". The trailing space matters, because
    // the expected strings are compared character by character.
    void touch(TouchPhase phase, int id, scenekit::Vec2 at) override {
        // Indexed by the phase's numeric value, so the order of these names has to follow the
        // order of TouchPhase's enumerators.
        const char* names[] = {"down", "move", "up", "cancel"};
        log << names[static_cast<int>(phase)] << id << "(" << at.x << "," << at.y << ") ";
    }
    void back() override { log << "back "; }
    void banner(const std::string& text) override { log << "banner:" << text << " "; }
    void adAvailable() override { log << "ad-available "; }
    void adShown() override { log << "ad-shown "; }
    void background() override { log << "background "; }
    void foreground() override { log << "foreground "; }
    void surfaceRecreated() override { log << "surface "; }
    void snapshot() override { log << "snapshot "; }
    void state() override { log << "state "; }
    void shot(const std::filesystem::path& file) override {
        // The one name that makes a command fail. It throws before anything is logged, so a test
        // can see how the player behaves when a target throws.
        if (file == "fail.png") throw std::runtime_error("no");
        log << "shot:" << file.string() << " ";
    }
};

// Each true from beforeFrame stands for one frame to draw and adds a bar. Commands that take no
// frame are logged with no bar of their own, and those run by the last call, which returns false,
// still reach the log.
std::string play(const std::string& script, Recorder& recorder, int fps = 60) {
    ScriptPlayer player(sim::parseScript(script), fps);
    while (player.beforeFrame(recorder)) recorder.log << "| ";
    return recorder.log.str();
}

struct Case {
    const char* script;
    const char* frames;
};

// The frames are the simulator's: an input and then one frame, waits rounded to whole frames,
// prints and pictures in between frames, and nothing after the last command.
TEST(ScriptPlayer, PlaysCommandsFrameByFrameAsTheSimulatorCountsThem) {
    const Case cases[] = {
        {"tap 10 20", "down0(10,20) | up0(10,20) | "},
        {"wait 0.05\nframes 2", "| | | | | "},
        {"wait 0", ""},
        {"down 1 2 3\nmove 4 5 3\nup 6 7 3", "down3(1,2) | move3(4,5) | up3(6,7) | "},
        {"drag 0 0 30 60 3",
         "down0(0,0) | move0(10,20) | move0(20,40) | move0(30,60) | up0(30,60) | "},
        {"stroke 0 0 10 10 2", "move0(5,5) | move0(10,10) | "},
        {"back\nbanner 42\nad-available\nad-shown",
         "back | banner:42 | ad-available | ad-shown | "},
        {"background\nforeground\nsurface-recreated", "background | foreground | surface | "},
        {"frames 1\nsnapshot\nstate\nshot a.png\nframes 1", "| snapshot state shot:a.png | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new recorder for each case, since its log only grows.
        Recorder recorder;
        EXPECT_EQ(play(c.script, recorder), c.frames);
    }
    // The rate is what turns seconds into frames: half a second is 2 frames at 4 per second, but
    // would be 30 at the default 60.
    Recorder slow;
    EXPECT_EQ(play("wait 0.5", slow, 4), "| | ") << "round(0.5 × 4) frames";
}

TEST(ScriptPlayer, KnowsTheLineOfTheCommandThatFailed) {
    ScriptPlayer player(sim::parseScript("# start\ntap 1 1\n\nshot fail.png\nwait 1"));
    Recorder recorder;
    EXPECT_TRUE(player.beforeFrame(recorder));
    EXPECT_TRUE(player.beforeFrame(recorder));
    EXPECT_THROW(player.beforeFrame(recorder), std::runtime_error);
    EXPECT_EQ(player.line(), 4);
}

}  // namespace
