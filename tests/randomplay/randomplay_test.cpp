// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/randomplay/player.h"

using namespace randomplay;

namespace {

// A stand-in for lintleaf-sim that speaks its protocol (a node line for `snapshot`, a state line
// for `state`) and misbehaves, as its first argument after the options says, at the third tap.
constexpr const char* kFakeSim = R"(#!/usr/bin/env bash
mode=ok follow=0
for a in "$@"; do case $a in --follow) follow=1 ;; ok|crash|sanitizer|hang|exit|errorline) mode=$a ;; esac; done
taps=0
while IFS= read -r line; do
    case $line in
        snapshot) echo 'node 0 layer - pos=0,0 scale=1,1 rot=0 alpha=255 visible=1 z=0 box=0,0,1024,768'
                  echo 'node 0.0 item my button.png pos=5,5 scale=1,1 rot=0 alpha=255 visible=1 z=0 box=10,10,90,60' ;;
        state) echo 'state fake=1' ;;
        tap*) taps=$((taps + 1)) ;;
        "banner "[A-Z]*) echo "7 scene ${line#banner }" ;;
    esac
    if [ $taps -ge 3 ]; then
        case $mode in
            crash) kill -SEGV $$ ;;
            sanitizer) echo '==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x1' >&2; exit 1 ;;
            exit) echo 'lintleaf-sim: fault: broken' >&2; exit 3 ;;
            errorline) echo '100 log cannot load "x.png"'; taps=-1000 ;;
            hang) [ $follow = 1 ] && exec sleep 60 ;;
        esac
    fi
done
)";

class RandomPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "randomplay-XXXXXX");
        folder_ = ::mkdtemp(pattern.data());
        options.sim = (folder_ / "fake-sim").string();
        std::ofstream(options.sim) << kFakeSim;
        std::filesystem::permissions(options.sim, std::filesystem::perms::owner_all);
        options.actions = 60;
        options.patience = std::chrono::milliseconds(1500);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    PlayOptions options;
};

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// Each way a run can go wrong is told apart, and a failing run that replays is cut down to the
// lines that matter (here the three taps).
TEST_F(RandomPlayTest, JudgesEachRunAndMinimisesTheFailingOnes) {
    const struct {
        const char* mode;
        Verdict verdict;
        const char* detail;
        bool minimised;  // false: it does not fail as a plain script, and is kept whole
    } cases[] = {
        {"ok", Verdict::Ok, "", false},
        {"crash", Verdict::Crash, "signal 11", true},
        {"sanitizer", Verdict::Sanitizer, "heap-use-after-free", true},
        {"exit", Verdict::ExitCode, "exit status 3: lintleaf-sim: fault: broken", true},
        {"errorline", Verdict::ErrorLines, "log cannot load \"x.png\"", true},
        {"hang", Verdict::Hang, "no answer in time", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        options.simArgs = {c.mode};
        const RunReport r = playOnce(options, 5);
        EXPECT_EQ(r.outcome.verdict, c.verdict) << r.outcome.detail;
        EXPECT_NE(r.outcome.detail.find(c.detail), std::string::npos) << r.outcome.detail;
        if (c.verdict == Verdict::Ok) {
            EXPECT_EQ(r.events, options.actions);
            EXPECT_TRUE(r.minimised.empty());
        } else if (c.minimised) {
            EXPECT_EQ(r.minimised.substr(0, 4), "tap ");
            EXPECT_EQ(lineCount(r.minimised), 3) << r.minimised;
        } else {
            EXPECT_EQ(r.minimised, r.script);
        }
    }
}

// Seeded: the same seed plays the same script; another seed another one.
TEST_F(RandomPlayTest, ASeedAlwaysPlaysTheSameScript) {
    const RunReport a = playOnce(options, 11), b = playOnce(options, 11), c = playOnce(options, 12);
    EXPECT_EQ(a.script, b.script);
    EXPECT_NE(a.script, c.script);
    EXPECT_GT(lineCount(a.script), options.actions);  // some actions take several lines
}

// A whole-game script gives its commands and seed; a run of it with a `state` after each command
// tells which scene each one leaves running.
TEST(WholeScript, ReadsCommandsSeedAndTheSceneAfterEachCommand) {
    const WholeScript w = readWholeScript("whole.sim",
                                          "# args: --seed 10\n"
                                          "# a comment\n"
                                          "wait 0.5\n"
                                          "\n"
                                          "tap 538 203  # the play picture\n"
                                          "state\n"
                                          "snapshot\n"
                                          "drag 1 2 3 4 5\n");
    EXPECT_EQ(w.seed, 10u);
    EXPECT_EQ(w.commands,
              (std::vector<std::string>{"wait 0.5\n", "tap 538 203  \n", "drag 1 2 3 4 5\n"}));
    const std::vector<std::string> trace = {"0 scene SplashActivity", "state a=1", "533 log x",
                                            "533 scene HelloWorld",   "state a=1", "state a=1",
                                            "900 scene LevelScreen"};
    EXPECT_EQ(scenesAfterEachCommand(trace, 3),
              (std::vector<std::string>{"SplashActivity", "HelloWorld", "HelloWorld"}));
}

// A deep run plays its start's commands with the start's seed first; the scenes the child played
// in are the one it was left in and those it reached, not those the start passed through.
TEST_F(RandomPlayTest, ADeepRunPlaysItsStartFirstAndCountsOnlyTheChildsScenes) {
    WholeScript whole;
    whole.name = "whole.sim";
    whole.seed = 77;
    whole.commands = {"banner Shallow\n", "wait 1\n", "banner Deep\n", "wait 1\n",
                      "banner Deeper\n"};
    const Start start{&whole, 4};
    EXPECT_EQ(start.label(), "whole.sim:4");
    const RunReport r = playOnce(options, 5, start);
    EXPECT_EQ(r.outcome.verdict, Verdict::Ok) << r.outcome.detail;
    EXPECT_EQ(r.simSeed, 77u);
    EXPECT_EQ(r.script.rfind(start.prefix(), 0), 0u) << r.script;
    EXPECT_EQ(r.events, options.actions);
    EXPECT_TRUE(r.scenes.contains("Deep"));
    EXPECT_FALSE(r.scenes.contains("Shallow"));
    EXPECT_FALSE(r.scenes.contains("Deeper"));
}

// What the child sees: shown nodes with an area on screen, not hidden ones nor what they hold;
// names may hold spaces.
TEST(Snapshot, OnlyShownNodesWithAnAreaOnScreenAreSeen) {
    const std::vector<std::string> lines = {
        "node 0 layer - pos=0,0 scale=1,1 rot=0 alpha=255 visible=1 z=0 box=0,0,1024,768",
        "node 0.0 sprite washing_machine_inar view.png pos=1,2 scale=1,1 rot=0 alpha=255 "
        "visible=1 z=1 box=10,20,110,220",
        "node 0.1 sprite BasketTouch.png pos=1,2 scale=1,1 rot=0 alpha=255 visible=0 z=0 "
        "box=10,20,110,220",
        "node 0.1.0 sprite inside.png pos=1,2 scale=1,1 rot=0 alpha=255 visible=1 z=0 "
        "box=10,20,110,220",
        "node 0.2 sprite parked.png pos=1,2 scale=1,1 rot=0 alpha=255 visible=1 z=0 "
        "box=10000,10000,10100,10100",
        "node 0.3 sprite squeezed.png pos=1,2 scale=0,0 rot=0 alpha=255 visible=1 z=0 "
        "box=50,50,50,50",
        "node 0.4 label \"Hi there\" pos=1,2 scale=1,1 rot=0 alpha=0 visible=1 z=0 box=0,0,90,40",
        "state fake=1",
    };
    const std::vector<Target> nodes = parseSnapshot(lines);
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[1].name, "washing_machine_inar view.png");
    EXPECT_EQ(nodes[1].x1, 110);
    EXPECT_EQ(nodes[6].name, "\"Hi there\"");
    const bool shown[] = {true, true, false, false, false, false, false};
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i].shown, shown[i]) << i;
}
