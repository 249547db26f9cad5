// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/ChromeLayer.h"
#include "Classes/ClothTables.h"
#include "Classes/ClothView.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/HintArrow.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "Classes/RopeView.h"
#include "tests/scenes/every_play_scene.h"
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"

// A hint arrow never covers a button: a child who taps the arrow's own picture must not be sent
// to another screen. Every pose of every scene's arrows, with its bob, against the tap areas of
// the chrome buttons the scene shows.
namespace {

using fronttest::FrontRun;
using scenekit::Rect;
using scenekit::Vec2;

// One scene under test. `arrow` must be handed the layer that this same case's `enter` returned,
// because it casts without checking the type.
struct Case {
    const char* name;
    std::function<SceneLayer*(FrontRun&)> enter;
    std::function<LumImage*(SceneLayer*)> arrow;
    std::vector<hint_arrow::Pose> poses;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of Case; a
// failing case then shows its name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The tables and the chosen pair go into the game state before the scene is entered, since a scene
// such as HandWashView picks its cloth pictures from them while it is laid out.
template <class S>
std::function<SceneLayer*(FrontRun&)> entering() {
    return [](FrontRun& game) -> SceneLayer* {
        writeClothTables(gameState());
        gameState().SelectedPair = 2;
        return game.enter<S>();
    };
}

// The member pointer is a template argument, so each arrow gets a plain function of its own that
// fits Case::arrow.
template <class S, LumImage* S::*Arrow>
LumImage* arrowOf(SceneLayer* scene) {
    return static_cast<S*>(scene)->*Arrow;
}

// Runs while gtest registers the tests, before a fixture exists, so it may only store callables
// and read the static pose lists.
std::vector<Case> cases() {
    return {
        {"sorting", entering<ClothView>(), arrowOf<ClothView, &ClothView::hintArrow>,
         ClothView::arrowPoses()},
        {"washing machine", entering<MachineView>(), arrowOf<MachineView, &MachineView::hintArrow>,
         MachineView::arrowPoses()},
        {"soaking", entering<HandWashView>(), arrowOf<HandWashView, &HandWashView::hintArrow>,
         HandWashView::arrowPoses()},
        {"scrubbing", entering<HandWashView2>(), arrowOf<HandWashView2, &HandWashView2::hintArrow>,
         HandWashView2::arrowPoses()},
        {"clothesline", entering<RopeView>(), arrowOf<RopeView, &RopeView::hintArrow>,
         RopeView::arrowPoses()},
        {"ironing", entering<PressView>(), arrowOf<PressView, &PressView::indicator>,
         PressView::arrowPoses()},
    };
}

// A box in the layer's space, from a node's box in its parent's.
Rect inLayer(const scenekit::Node* node, const SceneLayer* layer) {
    const Rect box = node->boundingBox();
    // Two opposite corners are converted through world space, so scaling on either side is
    // counted. A mirrored axis swaps them: x ends of 300 and 200 become origin 200, width 100.
    const Vec2 a = layer->convertToNodeSpace(node->parent()->convertToWorldSpace(box.origin));
    const Vec2 b = layer->convertToNodeSpace(node->parent()->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height}));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::string text(const Rect& r) {
    return scenetest::pointText(r.origin) + " .. " +
           scenetest::pointText({r.origin.x + r.size.width, r.origin.y + r.size.height});
}

class ArrowsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        scenetest::writePlayScenePictures(game.assets());
        game.start();
        game.frames(1);
    }
    FrontRun game;
};

TEST_P(ArrowsTest, NoPoseCoversAChromeButton) {
    const Case& c = GetParam();
    SceneLayer* scene = c.enter(game);
    ASSERT_NE(scene, nullptr);
    std::vector<const LumButtonImage*> buttons;
    // A button scaled to zero width takes up no room and is left out, as is one the scene never
    // made.
    if (auto* chrome = dynamic_cast<ChromeLayer*>(scene))
        for (const LumButtonImage* b : {chrome->btnSetting, chrome->btnPre, chrome->btnNext})
            if (b && b->scaleX() != 0) buttons.push_back(b);
    LumImage* arrow = c.arrow(scene);
    const DesignSpace design = DesignSpace::current();
    for (const hint_arrow::Pose& pose : c.poses) {
        hint_arrow::show(arrow, pose, design);
        // The box must be the resting one, because the bob is added by hand below.
        arrow->stopAllActions();
        // Where it stands and both ends of its bob.
        const Rect box = arrow->boundingBox();
        // A pose chooses which factor scales its vertical bob: with sx 2 and sy 1.5, a leg of -10
        // moves the box by -20 or by -15.
        const float fy = pose.bob.yByWidth ? design.sx : design.sy;
        for (Vec2 leg : {Vec2{0, 0}, pose.bob.leg1, pose.bob.leg2}) {
            Rect at = box;
            // Both legs are offsets from rest, not from each other. The sum is compared in layer
            // space, which holds while the arrow is a direct child of the scene.
            at.origin = {box.origin.x + leg.x * design.sx, box.origin.y + leg.y * fy};
            for (const LumButtonImage* button : buttons)
                EXPECT_FALSE(at.intersectsRect(inLayer(button, scene)))
                    << "the arrow at " << scenetest::pointText(pose.at) << " (" << text(at)
                    << ") covers the button at " << text(inLayer(button, scene));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ArrowsTest, ::testing::ValuesIn(cases()),
                         scenetest::caseName<Case>);

}  // namespace
