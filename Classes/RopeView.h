// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <vector>

#include "ClothKind.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "SceneLayer.h"
#include "scenekit/nodes/scene.h"

// The clothesline (screen 7): six washed clothes lie in a basket, three coloured and three white.
// The child drags one up until it touches a free peg; it snaps onto the line, sways, drips and
// sparkles. Dropped anywhere else it flies back into the basket. The pulsing arrow leads to the
// ironing board at any time. Building the scene also picks the six clothes the ironing shows.
class RopeView : public PlayScene<RopeView, SceneLayer> {
public:
    static constexpr int kSlots = 3;  // clothes of each kind
    static constexpr int kPegs = 6;
    static constexpr int kClothNumbers = 16;  // anchor tables are indexed by cloth number 0..15

    RopeView()
        : PlayScene(scene_chrome::kRopeView, {LogAt::After, LogAt::AfterWhileHeld, LogAt::Never}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step

    // Construction steps, in build order.
    void chooseClothes();
    void fun_createPegs();
    void fun_setAnchorPoints();
    void fun_CreateColorCloth() { createCloth(kind(kColorHeld)); }
    void fun_CreateWhiteCloth() { createCloth(kind(kWhiteHeld)); }
    void CreateWaterDrops();
    void CreateWaterDropsWhite();

    // The cloth in selectedCloth starts dripping.
    void WaterDropAction() { dripFrom(colorCloth, colorDrop, 3, 5); }
    void WaterDropActionWhite() { dripFrom(whiteCloth, whiteDrop, 4, 4); }

    // 0.3 s after a release: the cloth in selectedCloth goes back behind the basket front.
    void fun_reorderCloth(float /*dt*/) { settle(kColorHeld); }
    void fun_reorderWhiteCloth(float /*dt*/) { settle(kWhiteHeld); }

    void fun_Nextnavigation(float dt);  // on to the ironing board

    // dragState values.
    static constexpr int kNothingHeld = 0;
    static constexpr int kColorHeld = 1;
    static constexpr int kWhiteHeld = 2;

    int dragState = kNothingHeld;
    int selectedCloth = -1;  // slot of the cloth last picked up
    int clothCounter = 0;    // cloth sprites made so far; index into clothIndex
    int hungCount = 0;
    std::array<int, 2 * kSlots> clothIndex{};  // six distinct positions in the chosen cloth set

    // Children of the layer, which owns them.
    std::array<LumImage*, kSlots> colorCloth{};
    std::array<LumImage*, kSlots> whiteCloth{};
    std::array<scenekit::Vec2, kSlots> colorHome{};
    std::array<scenekit::Vec2, kSlots> whiteHome{};
    std::array<int, kSlots> isColorHung{};
    std::array<int, kSlots> isWhiteHung{};
    std::array<int, kSlots> colorNarrowSlot{-1, -1, -1};  // the slot when drawn narrowed, else -1
    std::array<int, kSlots> whiteNarrowSlot{-1, -1, -1};
    std::array<LumImage*, kSlots> colorDrop{};
    std::array<LumImage*, kSlots> whiteDrop{};
    std::array<LumImage*, kPegs> peg{};
    std::array<LumImage*, kPegs> pegTouch{};
    std::array<scenekit::Vec2, kPegs> pegPosition{};
    LumImage* clothTouch = nullptr;
    std::array<float, kClothNumbers> colorAnchorX{};
    std::array<float, kClothNumbers> colorAnchorY{};
    std::array<float, kClothNumbers> whiteAnchorX{};
    std::array<float, kClothNumbers> whiteAnchorY{};
    LumImage* basketBack = nullptr;
    LumImage* basketFront = nullptr;
    LumImage* nextArrow = nullptr;
    LumImage* hintArrow = nullptr;  // over the first free peg while a cloth is held
    LumParticle* hangParticle = nullptr;
    LumParticle* finishParticle = nullptr;

    struct KindRules;

protected:
    bool holding() const override { return dragState != kNothingHeld; }
    void onTouchBegan(scenekit::Vec2 at) override;  // the next arrow, or a cloth picked up
    void onTouchMoved(scenekit::Vec2 at) override;  // the cloth follows; a free peg takes it
    void onRelease() override;                      // not hung: back into the basket

private:
    static const std::array<KindRules, 2> kKindRules;
    // One kind of cloth as the handlers see it: its clothes (home: the basket, state: hung),
    // its narrowed slots, its anchors by cloth number and its rules.
    struct Kind {
        ClothKind clothes;
        std::span<int> narrowSlot;
        std::span<float> anchorX;
        std::span<float> anchorY;
        const KindRules& rules;
    };
    Kind kind(int held);  // dragState's kind

    void createCloth(const Kind& kind);
    bool pick(scenekit::Vec2 inLayer);
    void pointAtFreePeg();
    void hang(const Kind& kind, int pegIndex);
    void dripFrom(const std::array<LumImage*, kSlots>& cloth,
                  const std::array<LumImage*, kSlots>& drop, float base, float spread);
    void settle(int held);

    // The slots of each kind let go and still on their way back, oldest first: each settles by
    // its own slot, not by whichever was picked last.
    std::array<std::vector<int>, 2> returning_;
    LumImage* heldCloth();
};
