// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "hosts/contract/number_format.h"
#include "hosts/contract/script.h"
#include "hosts/contract/snapshot.h"
#include "hosts/contract/trace.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/log.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

using namespace sim;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
// Tests that build nodes without a director drain the autorelease pool themselves.
class NodeTest : public ::testing::Test {
protected:
    // A test body's own RefPtr locals are gone before this runs, so the drain drops the pool's
    // remaining hold on nodes made by create().
    void TearDown() override { scenekit::AutoreleasePool::current().drain(); }
};
}  // namespace

TEST(FormatNumber, TwoDecimalsAtMostNoTrailingZerosNoNegativeZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {-0.004, "0"},
        {1.5, "1.5"},
        {1.25, "1.25"},
        {2.999, "3"},
        {-3.1, "-3.1"},
        {-0.05, "-0.05"},
        {100, "100"},
        {0.1f, "0.1"},
        {433.175, "433.18"},
        {1e6, "1000000"},
        {1e20, "100000000000000000000"},
        {NAN, "nan"},
        {-INFINITY, "-inf"},
    };
    // Text is compared, not numbers: NaN never equals itself and -0.0 equals 0, so a numeric check
    // would miss both cases.
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(ParseScript, ReadsEveryCommandWithItsDefaults) {
    const auto commands = parseScript(
        "# a comment line\n"
        "\n"
        "wait 0.25   # trailing comment\n"
        "frames 3\r\n"
        "tap 512 384\n"
        "down 10 20 2\n"
        "up 10 20\n"
        "drag 0 0 1024 768\n"
        "stroke 1 2 3 4 7\n"
        "banner  90 percent \n"
        "shot pictures/home screen.png\n"
        "surface-recreated\n");
    // Twelve script lines less one comment and one blank leave ten commands. The assert stops the
    // test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0].op, Op::Wait);
    EXPECT_EQ(commands[0].line, 3);  // lines count from the file, comments and blanks included
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.25);
    // This line of the script ends in \r\n, so the carriage return must not be taken as part of
    // the number.
    EXPECT_EQ(commands[1].count, 3u);
    EXPECT_EQ(commands[2].from, scenekit::Vec2(512, 384));
    EXPECT_EQ(commands[3].touchId, 2);
    // No id was given, so the touch is number 0; the "down" above named 2 as its third argument.
    EXPECT_EQ(commands[4].touchId, 0);
    // A drag without a count makes ten moves, which the frame counts in the Runner tests rely on
    // too.
    EXPECT_EQ(commands[5].count, 10u);
    EXPECT_EQ(commands[5].to, scenekit::Vec2(1024, 768));
    EXPECT_EQ(commands[6].count, 7u);
    // The text runs to the end of the line: blanks around it are dropped, the one inside is kept.
    EXPECT_EQ(commands[7].text, "90 percent");
    EXPECT_EQ(commands[8].text, "pictures/home screen.png");
    EXPECT_EQ(commands[9].op, Op::SurfaceRecreated);
    EXPECT_EQ(commands[9].line, 12);
}

TEST(ParseScript, MalformedLineNamesItsNumberAndTheFault) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        {"wait 1\n# fine\nteleport 1 2\n", 3, "unknown command 'teleport'"},
        {"tap 512\n", 1, "tap: missing a y coordinate (usage: tap X Y)"},
        {"tap 1 2 3\n", 1, "too many arguments ('3')"},
        {"back now\n", 1, "too many arguments ('now')"},
        {"tap 1 two\n", 1, "'two' is not a y coordinate"},
        {"tap 1100 20\n", 1, "outside the design space"},
        {"tap 10 -1\n", 1, "outside the design space"},
        {"wait -1\n", 1, "is not from 0 to"},
        {"wait nan\n", 1, "'nan' is not a number of seconds"},
        {"wait 1e999\n", 1, "is not a number of seconds"},
        {"frames 2.5\n", 1, "'2.5' is not a frame count"},
        {"frames -3\n", 1, "is not a frame count"},
        {"down 1 2 -1\n", 1, "is not a touch id"},
        {"drag 1 2 3 4 0\n", 1, "'0' is not a move count from 1"},
        {"\n\nshot   \n", 3, "shot: missing the file name"},
        {"Tap 1 2\n", 1, "unknown command 'Tap'"},
        // Values are repeated as written: rounded, they would look in range.
        {"tap 1024.0001 768\n", 1, "point (1024.0001, 768) is outside"},
        {"wait 86400.001\n", 1, "86400.001 s is not from 0 to 86400"},
        {"tap 1e308 1\n", 1, "point (1e308, 1) is outside"},
        {"wait 1\n\xEF\xBB\xBFwait 1\n", 2, "a byte-order mark (U+FEFF) stands before 'wait'"},
    };
    for (const Case& c : cases) {
        // The failure below is reached only if the parser accepts the script; a ScriptError is the
        // expected way out.
        try {
            parseScript(c.script);
            ADD_FAILURE() << "parsed: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.script;
            // The number must be in the message as well as in line(). For "\n\nshot   \n" both say
            // 3, since blank lines count.
            EXPECT_THAT(e.what(), HasSubstr("line " + std::to_string(c.line) + ": ")) << c.script;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.script;
        }
    }
}

// The mark is skipped only at the very start and does not shift line numbers; the malformed cases
// show that one on a later line is refused.
TEST(ParseScript, AByteOrderMarkMayStartTheScript) {
    const auto commands = parseScript("\xEF\xBB\xBFwait 1\ntap 2 3\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].op, Op::Wait);
    EXPECT_EQ(commands[0].line, 1);
}

// A node inside a moved, turned and scaled parent: its box must be in the scene's space, not its
// parent's, and children listed in drawing order after their parent.
TEST_F(NodeTest, SnapshotBoxesAreInTheScenesSpaceAndChildrenInDrawingOrder) {
    scenekit::RefPtr<scenekit::Scene> scene = scenekit::Scene::create();
    auto* layer = scenekit::Layer::create();
    layer->setPosition(10, 0);
    auto* parent = scenekit::Node::create();
    parent->setContentSize({10, 20});
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise: the content's up becomes the scene's right
    parent->setScale(2);
    auto* child = scenekit::Node::create();
    child->setContentSize({2, 2});
    child->setPosition(5, 0);
    child->setOpacity(128);
    // A hidden node is still listed, with visible=0 and its box worked out as usual.
    child->setVisible(false);
    auto* under = scenekit::Node::create();
    parent->addChild(child);
    layer->addChild(parent);
    // Added last but with z -1, so it is drawn before its sibling and becomes node 0.0, pushing
    // the parent to 0.1.
    layer->addChild(under, -1);
    scene->addChild(layer);

    // Boxes read left, bottom, right, top. The parent's origin lands at 10+100, 50; its 10x20
    // content doubles to 20x40 and, turned, reaches 40 right and 20 down: 110,30,150,50. The
    // child's x of 5 becomes 10 down, to y 40, and its 2x2 size becomes 4x4: 110,36,114,40.
    EXPECT_THAT(
        snapshot(*scene),
        ElementsAre(
            "node 0 layer - pos=10,0 scale=1,1 rot=0 alpha=255 visible=1 z=0 box=10,0,1034,768",
            "node 0.0 node - pos=0,0 scale=1,1 rot=0 alpha=255 visible=1 z=-1 box=10,0,10,0",
            "node 0.1 node - pos=100,50 scale=2,2 rot=90 alpha=255 visible=1 z=0 "
            "box=110,30,150,50",
            "node 0.1.0 node - pos=5,0 scale=1,1 rot=0 alpha=128 visible=0 z=0 "
            "box=110,36,114,40"));
}

TEST(Trace, StampsTheClockAndKeepsEachEventOnOneLine) {
    std::ostringstream out;
    SimClock clock(60);
    {
        // The trace receives the log and printed output only while it lives, so the inner block
        // sets where capture ends.
        Trace trace(out, clock);
        scenekit::log("first\n");
        // Three frames at 60 a second make 50 ms, the stamp on each later event.
        for (int i = 0; i < 3; ++i) clock.advance();
        scenekit::logLine("two\nlines");
        // An empty detail must leave no space after the event's name.
        trace.event("notify", "");
        // The NUL is added as a char because a C string literal would be cut short there. Control
        // bytes come out as escapes, while the two UTF-8 bytes of the accented letter pass
        // unchanged.
        scenekit::logLine(std::string("tab\tescape\x1b[2J nul") + '\0' + "del\x7f caf\xc3\xa9");
        // Written with no stamp or event name, yet its line break is still escaped.
        trace.print("node 0 label \"two\nlines\"");
        // The second line looks like a trace event; escaping the break keeps printed text from
        // passing for one.
        scenekit::printOutput("printed\n12 scene PressView\n");
        // Five bytes over the limit: the output is cut at kMaxOutputBytes and the rest is given as
        // a count.
        scenekit::printOutput(std::string(kMaxOutputBytes + 5, 'y'));
    }
    scenekit::logLine("after the trace is gone");  // back on stderr, not in the trace
    EXPECT_EQ(out.str(),
              "0 log first\n50 log two\\nlines\n50 notify\n"
              "50 log tab\\tescape\\x1b[2J nul\\x00del\\x7f caf\xc3\xa9\n"
              "node 0 label \"two\\nlines\"\n"
              "50 log printed\\n12 scene PressView\n"
              "50 log " +
                  std::string(kMaxOutputBytes, 'y') + "... (5 more bytes)\n");
}

TEST_F(NodeTest, TraceNamesTheSceneByItsFirstLayer) {
    struct Menu : scenekit::Layer {};
    scenekit::RefPtr<scenekit::Scene> withLayer = scenekit::Scene::create();
    // A plain node comes first, so taking the first child whatever its type would give the wrong
    // name.
    withLayer->addChild(scenekit::Node::create());
    withLayer->addChild(scenekit::makeAutoreleased<Menu>());
    withLayer->addChild(scenekit::Layer::create());
    scenekit::RefPtr<scenekit::Scene> bare = scenekit::Scene::create();
    EXPECT_EQ(Trace::sceneName(*withLayer), "Menu");
    // With no layer to name it, the scene falls back to "Scene".
    EXPECT_EQ(Trace::sceneName(*bare), "Scene");
}

namespace {

// Records what the host calls on the game.
class RecordingApp : public App {
public:
    // Holds a reference, so the list must outlive the app, which the runner owns.
    explicit RecordingApp(std::vector<std::string>& calls) : calls_(calls) {}
    void rendererInit(int w, int h) override {
        calls_.push_back("init " + std::to_string(w) + "x" + std::to_string(h));
    }
    void bannerRoom(const std::string& percent) override { calls_.push_back("banner " + percent); }
    void adAvailable() override { calls_.push_back("ad-available"); }
    void adShown() override { calls_.push_back("ad-shown"); }
    void enteredBackground() override { calls_.push_back("background"); }
    void enteringForeground() override { calls_.push_back("foreground"); }
    std::string stateLine() const override { return "state fake=1"; }

private:
    std::vector<std::string>& calls_;
};

struct RunResult {
    std::vector<std::string> calls;
    std::uint64_t frames = 0;
    std::string out;
};

RunResult runScript(const std::string& script, SimOptions options = {}) {
    // Declared before the runner so that the call list is still there when the app is destroyed.
    RunResult result;
    std::ostringstream out;
    {
        // The inner block destroys the runner before the output is read, so the frame count has to
        // be copied out inside it.
        Runner runner(std::make_unique<RecordingApp>(result.calls), out, options);
        runner.start();
        runner.run(parseScript(script));
        result.frames = runner.clock().frames();
    }
    result.out = out.str();
    return result;
}

}  // namespace

TEST(Runner, StartsLikeTheJavaSideAndForwardsPlatformCalls) {
    SimOptions options;
    options.surfaceWidth = 800;
    options.surfaceHeight = 600;
    const RunResult r = runScript(
        "banner 50\nad-available\nad-shown\nbackground\nforeground\nsurface-recreated\nstate\n",
        options);
    // "banner 99" comes from start() and not from the script; with bannerReport off, as below,
    // only the init call remains.
    EXPECT_THAT(r.calls, ElementsAre("init 800x600", "banner 99", "banner 50", "ad-available",
                                     "ad-shown", "background", "foreground", "init 800x600"));
    // Seven commands but six frames: "state" prints its line without advancing the clock.
    EXPECT_EQ(r.frames, 1u + 6u);  // the start-up frame, then one after each call
    EXPECT_EQ(r.out, "state fake=1\n");

    options.bannerReport = false;
    EXPECT_THAT(runScript("", options).calls, ElementsAre("init 800x600"));
}

TEST(Runner, CountsFramesForEachCommand) {
    struct Case {
        const char* script;
        int fps;
        std::uint64_t frames;  // after the start-up frame
    } cases[] = {
        {"wait 0.5", 60, 30},     {"wait 0.5", 25, 13},  // rounded to the nearest frame
        {"wait 0.001", 60, 0},    {"wait 0.01", 60, 1},       {"wait 0", 60, 0},
        {"frames 7", 60, 7},      {"tap 1 1", 60, 2},         {"down 1 1\nmove 2 2\nup 2 2", 60, 3},
        {"drag 0 0 9 9", 60, 12}, {"drag 0 0 9 9 3", 60, 5},  {"stroke 0 0 9 9 4", 60, 4},
        {"back", 60, 1},          {"snapshot\nstate", 60, 0},
    };
    for (const Case& c : cases) {
        SimOptions options;
        options.fps = c.fps;
        // The 1 is the start-up frame. Half a second at 25 fps is 12.5 frames, counted as 13; 0.01
        // s at 60 fps is 0.6, counted as 1. A drag takes its moves plus two, so 3 moves give 5,
        // while a stroke of 4 takes just 4.
        EXPECT_EQ(runScript(c.script, options).frames, 1 + c.frames) << c.script;
    }
}

TEST(Runner, ShotThatCannotBeWrittenFailsAtItsLine) {
    try {
        runScript("frames 1\n\nshot /no/such/folder/out.png\n");
        ADD_FAILURE() << "shot ran";
    } catch (const RunError& e) {
        EXPECT_THAT(e.what(), HasSubstr("line 3: shot /no/such/folder/out.png: cannot write it: "
                                        "'/no/such/folder' is not a folder"));
    }
}
