// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

#include "Carry.h"
#include "ChromeLayer.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "scenekit/nodes/scene.h"

// Hand wash, soaking (screen 5): the child drags the ten dirty clothes into the tub, drops the
// powder box on it and taps it to pour, runs the tap until the tub is full, then rubs the water
// for bubbles and splashes; lifting the finger from the full tub bursts the finish effect. A
// bobbing arrow points at whatever comes next. The scene never leaves by itself.
class HandWashView : public PlayScene<HandWashView, ChromeLayer> {
public:
    static constexpr int kClothsPerColour = 5;
    static constexpr int kTubSlots = 10;
    static constexpr int kDropCount = 10;
    static constexpr int kSoakBubbleCount = 70;
    static constexpr int kSplashCount = 4;
    static constexpr float kPourSeconds = 2;  // from the tap on the box to the puff
    static constexpr float kRiseSeconds = 5;  // the water's rise to full with the tap open

    // What the finger is doing (dragState).
    enum Drag { kIdle = 0, kColourCloth = 1, kWhiteCloth = 2, kPowderBox = 3, kInWater = 4 };

    HandWashView()
        : PlayScene(scene_chrome::kHandWashView, {LogAt::After, LogAt::After, LogAt::Never}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step

    void fun_createColorCloth() {
        createCloths("hand_color_dirty_cloth%d.png", 0, colorCloth, colorHome);
    }
    void fun_createWhiteCloth() {
        createCloths("hand_white_dirty_cloth%d.png", kClothsPerColour, whiteCloth, whiteHome);
    }
    // 0.2 s after a drop: the cloth settles behind the rim. pickedIndex is read then, not at the
    // drop: a cloth picked meanwhile is the one that settles.
    void fun_ColorReOrder(float /*dt*/ = 0) {
        reorderPicked(colorCloth[static_cast<std::size_t>(pickedIndex)]);
    }
    void fun_WhiteReOrder(float /*dt*/ = 0) {
        reorderPicked(whiteCloth[static_cast<std::size_t>(pickedIndex)]);
    }
    void fun_arrowAction();               // the hint arrow bobs around where it stands
    void fun_powderFinish(float dt = 0);  // 2 s after pouring began
    void fun_CreateWaterAnimations();
    void fun_WaterAnimationAction();  // the four splashes, while stirring
    void fun_createWaterDrops();
    void fun_WaterDropsAction();  // drops running over the rim of a full tub
    void fun_createBubble();
    void fun_BubbleEffect();  // soap bubbles rise from the tub
    void fun_StopBubble();    // and sink away again

    int dragState = kIdle;
    int pickedIndex = 0;  // within its colour group
    int powderPlaced = 0;
    int powderPoured = 0;
    int washStep = 1;  // 1 clothes, 2 powder, 3 water
    int tubCount = 0;  // clothes in the tub; the next free slot
    int tapOpen = 0;
    int stirActive = 0;
    int bubbleSoundOn = 0;
    int bubblesStarted = 0;
    int dropsStarted = 0;
    int readyCelebrated = 0;
    int finishDone = 0;
    int clothesSunk = 0;
    bool tubReady = false;  // the tap was closed on a tub more than 90 % full

    std::array<scenekit::Vec2, kClothsPerColour> colorHome{};
    std::array<scenekit::Vec2, kClothsPerColour> whiteHome{};
    std::array<int, kClothsPerColour> colorInTub{};
    std::array<int, kClothsPerColour> whiteInTub{};
    std::array<scenekit::Vec2, kTubSlots> tubSlots{};  // design points, in landing order
    std::array<scenekit::Vec2, kDropCount> dropHome{};

    // Children of the layer, which owns them.
    LumImage* background = nullptr;
    LumImage* powderBox = nullptr;
    LumImage* powderPour = nullptr;
    LumImage* tapSprite = nullptr;
    LumImage* tapHitArea = nullptr;  // never drawn: the tap's hit area
    LumImage* tubBack = nullptr;
    LumImage* tubFront = nullptr;
    LumImage* tubTarget = nullptr;  // never drawn: the tub's drop zone
    LumImage* waterStream = nullptr;
    LumImage* waterLevel = nullptr;
    LumImage* hintArrow = nullptr;
    LumImage* stirHint = nullptr;
    LumImage* tubArrow = nullptr;
    LumParticle* tubPuff = nullptr;
    LumParticle* sparkle = nullptr;
    LumParticle* finishParticle = nullptr;
    std::array<LumImage*, kClothsPerColour> colorCloth{};
    std::array<LumImage*, kClothsPerColour> whiteCloth{};
    std::array<LumImage*, kDropCount> overflowDrops{};
    std::array<LumImage*, kSoakBubbleCount> soakBubbles{};
    std::array<LumImage*, kSplashCount> splashes{};

    void drawTubSlots();

protected:
    bool holding() const override { return dragState != kIdle; }
    void onTouchBegan(scenekit::Vec2 at) override;  // a cloth, the box, the tap
    void onTouchMoved(scenekit::Vec2 at) override;  // carries, or rubs the water
    void onRelease() override;                      // lets go, or lifts from the water

private:
    // What the finger carries: a cloth of either colour or the powder box, each onto the tub.
    static const std::array<carry::Row<HandWashView>, 3> kCarries;

    void createCloths(const char* format, int firstEntry, std::array<LumImage*, 5>& cloths,
                      std::array<scenekit::Vec2, 5>& homes);
    LumImage* pickedCloth() const;
    LumImage* carriedThing() const;
    void dropCloth();
    void clothLetGo();
    void reorderPicked(LumImage* cloth);
    void touchPowderBox(scenekit::Vec2 at);
    void placePowderBox();
    void letGoPowderBox();
    void touchTap();
    void openTap();
    void closeTap();
    void startDrop(int i);
    void startBubble(LumImage* bubble);
    void stopStirring();  // the bubbles sink, the splashes go
    void moveArrowTo(const hint_arrow::Pose& pose);
    bool waterNearlyFull() const;  // at least 90 % of full height
};
