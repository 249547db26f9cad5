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
#include "tests/scenes/top_point.h"
#include "tests/support/front_run.h"
#include "tests/support/pack_images.h"

// A hint arrow never covers a button: a child who taps the arrow's own picture must not be sent
// to another screen. Every pose of every scene's arrows, with its bob, against the tap areas of
// the chrome buttons the scene shows.
namespace {

using fronttest::FrontRun;
using scenekit::Rect;
using scenekit::Vec2;

struct Case {
    const char* name;
    std::function<SceneLayer*(FrontRun&)> enter;
    std::function<LumImage*(SceneLayer*)> arrow;
    std::vector<hint_arrow::Pose> poses;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

template <class S>
std::function<SceneLayer*(FrontRun&)> entering() {
    return [](FrontRun& game) -> SceneLayer* {
        writeClothTables(gameState());
        gameState().SelectedPair = 2;
        return game.enter<S>();
    };
}

template <class S, LumImage* S::*Arrow>
LumImage* arrowOf(SceneLayer* scene) {
    return static_cast<S*>(scene)->*Arrow;
}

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
        testing_assets::writePackImages(game.assets(), {"ClothView_Background.png",
                                                        "colorsBottle.png",
                                                        "whiteBottle.png",
                                                        "basket_colors%d.png",
                                                        "basket_white%d.png",
                                                        "down_arrow 3.png",
                                                        "ClothView_BasketTouch.png",
                                                        "color_dirty_cloth%d.png",
                                                        "white_dirty_cloth%d.png",
                                                        "washing_machine_inar view_hiddenTouch.png",
                                                        "Machine_plug.png",
                                                        "washing_door close_Touch.png",
                                                        "washing_door close.png",
                                                        "washing_door opan.png",
                                                        "washing_button1.png",
                                                        "washing_boxclose.png",
                                                        "washing_off.png",
                                                        "BasketTouch.png",
                                                        "hand_Background-ipad_1.png",
                                                        "hand_POWDER-BTN.png",
                                                        "water cock1.png",
                                                        "HandWash_TapTouch.png",
                                                        "hand_plastic-water-basket1.png",
                                                        "hand_plastic-water-basket2.png",
                                                        "basket_water.png",
                                                        "HandWash_TubTouch.png",
                                                        "hand_color_dirty_cloth%d.png",
                                                        "hand_white_dirty_cloth%d.png",
                                                        "powder_bod.png",
                                                        "hand_shope.png",
                                                        "hand_brush.png",
                                                        "hand_hit-animatrinp-button.png",
                                                        "water-pipe_button.png",
                                                        "water-pipe.png",
                                                        "handWash_color_dirty_cloth%d.png",
                                                        "handWash_white_dirty_cloth%d.png",
                                                        "handWashDirt_color_dirty_cloth%d.png",
                                                        "handWashDirt_white_dirty_cloth%d.png",
                                                        "down_arrow.png",
                                                        "indcator.png",
                                                        "playarea_indicate 2.png",
                                                        "rope_colorsCloth%d.png",
                                                        "rope_whiteCloth%d.png",
                                                        "ClothTouch.png",
                                                        "Clothes-Pegs-2.png",
                                                        "next_Arrow.png",
                                                        "iron.png",
                                                        "iron_Touch.png",
                                                        "Spray_button.png",
                                                        "Spray_Move.png",
                                                        "Press_ColorCloth%d_%d.png",
                                                        "Press_WhiteCloth%d_%d.png",
                                                        "Press_ColorCloth%d_curv.png",
                                                        "Press_WhiteCloth%d_curv.png",
                                                        "Touch_Press_ColorCloth%d_1.png",
                                                        "Touch_Press_WhiteCloth%d_1.png"});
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
    if (auto* chrome = dynamic_cast<ChromeLayer*>(scene))
        for (const LumButtonImage* b : {chrome->btnSetting, chrome->btnPre, chrome->btnNext})
            if (b && b->scaleX() != 0) buttons.push_back(b);
    LumImage* arrow = c.arrow(scene);
    const DesignSpace design = DesignSpace::current();
    for (const hint_arrow::Pose& pose : c.poses) {
        hint_arrow::show(arrow, pose, design);
        arrow->stopAllActions();
        // Where it stands and both ends of its bob.
        const Rect box = arrow->boundingBox();
        const float fy = pose.bob.yByWidth ? design.sx : design.sy;
        for (Vec2 leg : {Vec2{0, 0}, pose.bob.leg1, pose.bob.leg2}) {
            Rect at = box;
            at.origin = {box.origin.x + leg.x * design.sx, box.origin.y + leg.y * fy};
            for (const LumButtonImage* button : buttons)
                EXPECT_FALSE(at.intersectsRect(inLayer(button, scene)))
                    << "the arrow at " << scenetest::pointText(pose.at) << " (" << text(at)
                    << ") covers the button at " << text(inLayer(button, scene));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ArrowsTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
