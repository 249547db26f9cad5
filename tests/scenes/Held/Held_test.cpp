// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/ClothTables.h"
#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "Classes/RopeView.h"
#include "tests/scenes/every_play_scene.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"

// What a finger holds, in every scene that holds things: the finger that picked it owns it. A
// second finger starts, moves and drops nothing while the first holds; a lift always lets go,
// whatever the banner squeeze does to the layer.
namespace {

using fronttest::FrontRun;
using scenekit::Vec2;
using scenetest::pointText;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Where a finger can take one of these things: the first of them with a point on top.
Vec2 onTop(const std::vector<LumImage*>& things) {
    std::vector<scenekit::Node*> all(things.begin(), things.end());
    for (LumImage* thing : things)
        if (auto p = scenetest::pointOnTop(thing, all)) return *p;
    ADD_FAILURE() << "nothing to touch";
    return {};
}

template <class A, class B>
std::vector<LumImage*> both(const A& colour, const B& white) {
    std::vector<LumImage*> all(colour.begin(), colour.end());
    all.insert(all.end(), white.begin(), white.end());
    return all;
}

// One scene with a thing a finger can hold.
struct Case {
    const char* name;
    // Enters the scene and brings it to where the thing can be picked.
    std::function<scenekit::Layer*(FrontRun&)> enter;
    std::function<Vec2(scenekit::Layer*)> pick;  // where finger 0 takes it
    std::function<int(scenekit::Layer*)> held;   // the scene's own field: not 0 while held
    std::function<const scenekit::Node*(scenekit::Layer*)> thing;  // what follows the finger
    const char* loop = nullptr;  // the loop that plays while it is held
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

template <class S>
S& as(scenekit::Layer* layer) {
    return *static_cast<S*>(layer);
}

template <class S>
std::function<scenekit::Layer*(FrontRun&)> entering(const char* script = "") {
    return [script](FrontRun& game) -> scenekit::Layer* {
        writeClothTables(gameState());
        gameState().SelectedPair = 2;
        gameState().IronColorCloth = {1, 5, 9};
        gameState().IronWhiteCloth = {3, 6, 10};
        S* scene = game.enter<S>();
        game.run(script);
        return scene;
    };
}

const LumImage* clothOf(int mode, int index, const LumImage* const* colour,
                        const LumImage* const* white) {
    if (index < 0) return nullptr;
    return mode == 1 ? colour[index] : mode == 2 ? white[index] : nullptr;
}

std::vector<Case> cases() {
    return {
        {"sorting", entering<ClothView>(),
         [](scenekit::Layer* l) {
             auto& s = as<ClothView>(l);
             return onTop(both(s.colorCloth, s.whiteCloth));
         },
         [](scenekit::Layer* l) { return as<ClothView>(l).dragMode; },
         [](scenekit::Layer* l) -> const scenekit::Node* {
             auto& s = as<ClothView>(l);
             return clothOf(s.dragMode, s.selectedCloth, s.colorCloth.data(), s.whiteCloth.data());
         }},
        {"washing machine", entering<MachineView>("wait 3.5\ndrag 588 630 423 640 8\ntap 652 274"),
         [](scenekit::Layer* l) {
             auto& s = as<MachineView>(l);
             return onTop(both(s.colorCloth, s.whiteCloth));
         },
         [](scenekit::Layer* l) { return as<MachineView>(l).dragMode; },
         [](scenekit::Layer* l) -> const scenekit::Node* {
             auto& s = as<MachineView>(l);
             return clothOf(s.dragMode, s.selectedCloth, s.colorCloth.data(), s.whiteCloth.data());
         }},
        {"soaking", entering<HandWashView>(),
         [](scenekit::Layer* l) {
             auto& s = as<HandWashView>(l);
             return onTop(both(s.colorCloth, s.whiteCloth));
         },
         [](scenekit::Layer* l) { return as<HandWashView>(l).dragState; },
         [](scenekit::Layer* l) -> const scenekit::Node* {
             auto& s = as<HandWashView>(l);
             return clothOf(s.dragState, s.pickedIndex, s.colorCloth.data(), s.whiteCloth.data());
         }},
        {"scrubbing", entering<HandWashView2>(),
         [](scenekit::Layer* l) {
             auto& s = as<HandWashView2>(l);
             return onTop(both(s.colorCloth, s.whiteCloth));
         },
         [](scenekit::Layer* l) { return as<HandWashView2>(l).dragState; },
         [](scenekit::Layer* l) -> const scenekit::Node* {
             return as<HandWashView2>(l).boardCloth();
         }},
        {"clothesline", entering<RopeView>(),
         [](scenekit::Layer* l) {
             auto& s = as<RopeView>(l);
             return onTop(both(s.colorCloth, s.whiteCloth));
         },
         [](scenekit::Layer* l) { return as<RopeView>(l).dragState; },
         [](scenekit::Layer* l) -> const scenekit::Node* {
             auto& s = as<RopeView>(l);
             return clothOf(s.dragState, s.selectedCloth, s.colorCloth.data(), s.whiteCloth.data());
         }},
        {"ironing", entering<PressView>("wait 1.2"),
         [](scenekit::Layer*) {
             return Vec2{347, 600};
         },
         [](scenekit::Layer* l) { return as<PressView>(l).heldTool; },
         [](scenekit::Layer* l) -> const scenekit::Node* { return as<PressView>(l).sprayMove; },
         "effect play Single Spray.mp3 loop=1"},
    };
}

class HeldTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        scenetest::writePlayScenePictures(game.assets());
        game.start();
        game.frames(1);
        scene = GetParam().enter(game);
        ASSERT_NE(scene, nullptr);
    }

    // Finger 0 takes the thing and moves it a little, so it lies under the finger.
    void takeAt(Vec2 at) {
        game.run("down " + pointText(at) + "\nmove " + pointText({at.x + 5, at.y + 5}));
        ASSERT_NE(GetParam().held(scene), 0) << "nothing picked at " << pointText(at);
    }
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const std::string& e : game.takeEvents())
            if (e.rfind("effect", 0) == 0) out.push_back(e);
        return out;
    }

    FrontRun game;
    scenekit::Layer* scene = nullptr;
};

// The second finger goes down elsewhere, slides and lifts: nothing of it reaches what the first
// finger holds, which stays held, where that finger left it, until that finger lifts.
TEST_P(HeldTest, ASecondFingerIsInertWhileAThingIsHeld) {
    const Case& c = GetParam();
    const Vec2 at = c.pick(scene);
    takeAt(at);
    const int held = c.held(scene);
    const scenekit::Node* thing = c.thing(scene);
    ASSERT_NE(thing, nullptr);
    const Vec2 where = thing->position();
    effects();

    game.run("down 60 60 1");
    EXPECT_EQ(c.held(scene), held);
    game.run("move 90 80 1\nmove 120 100 1");
    EXPECT_EQ(thing->position(), where) << "moved by the second finger";
    game.run("up 120 100 1\nwait 0.5");
    EXPECT_EQ(c.held(scene), held) << "dropped by the second finger";
    EXPECT_EQ(c.thing(scene), thing);
    EXPECT_EQ(thing->position(), where);
    EXPECT_THAT(effects(), Not(Contains(HasSubstr("effect play"))))
        << "a sound of the second finger";

    game.run("up " + pointText({at.x + 5, at.y + 5}));
    EXPECT_EQ(c.held(scene), 0);
}

// Squeezed flat by a banner report of "-1" while held, the lift still puts the thing down; its
// loop ends and the next touch anywhere picks nothing up again.
TEST_P(HeldTest, ALiftUnderAFlatSqueezeLetsGo) {
    const Case& c = GetParam();
    const Vec2 at = c.pick(scene);
    takeAt(at);
    game.run("banner -1\nwait 0.6");
    effects();
    game.run("up " + pointText({at.x + 5, at.y + 5}));
    EXPECT_EQ(c.held(scene), 0);
    if (c.loop) {
        EXPECT_THAT(effects(), Contains("effect stop-all"));
    }
    game.run("banner 99\nwait 0.6\ntap 60 60");
    EXPECT_EQ(c.held(scene), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, HeldTest, ::testing::ValuesIn(cases()),
                         scenetest::caseName<Case>);

}  // namespace
