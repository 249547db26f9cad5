// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <vector>

#include "ChromeLayer.h"
#include "ClothKind.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "scenekit/nodes/scene.h"

// Sorting (screen 3, machine path): a heap of dirty clothes lies on the floor between a coloured
// basket (left) and a white one (right). The child drags each cloth into the basket of its kind:
// touching the right basket while dragged, it flies in and stays; let go anywhere else, it glides
// back to the heap. When all are in, a celebration bursts. The chrome's next leads on.
class ClothView : public PlayScene<ClothView, ChromeLayer> {
public:
    static constexpr int kColorCount = 14;
    static constexpr int kWhiteCount = 15;

    // dragMode
    static constexpr int kIdle = 0;
    static constexpr int kDragColor = 1;
    static constexpr int kDragWhite = 2;

    // Z-orders of a cloth in its life.
    static constexpr int kDraggedZ = 4;  // above the basket fronts
    static constexpr int kBasketFrontZ = 3;
    static constexpr int kInBasketZ = 2;  // between the basket backs and the front
    static constexpr int kSortedZ = 1;    // where every touch puts the sorted ones
    static constexpr int kParticleZ = 15;

    ClothView()
        : PlayScene(scene_chrome::kClothView, {LogAt::Before, LogAt::Before, LogAt::Never}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step

    void fun_createColorCloth();
    void fun_createWhiteCloth();
    void fun_setBasketPosition();
    // 0.2 s after a drop: the sparkle in the basket, the cloth behind the rim, the finish check.
    void fun_ColorCloth_Reorder1(float /*dt*/ = 0) { land(kDragColor); }
    void fun_whiteCloth_Reorder1(float /*dt*/ = 0) { land(kDragWhite); }

    bool allSorted() const;

    int selectedCloth = -1;  // 0-based within its colour
    int dragMode = kIdle;
    int colorPromptDone = 0;  // the coloured basket's voice prompt is over
    int whitePromptDone = 0;

    // Children of the layer, which owns them.
    std::array<LumImage*, kColorCount> colorCloth{};
    std::array<LumImage*, kWhiteCount> whiteCloth{};
    std::array<scenekit::Vec2, kColorCount> colorClothHome{};
    std::array<scenekit::Vec2, kWhiteCount> whiteClothHome{};
    std::array<scenekit::Vec2, kColorCount> colorBasketSlot{};
    std::array<scenekit::Vec2, kWhiteCount> whiteBasketSlot{};
    std::array<int, kColorCount> colorClothSorted{};  // 1 once in its basket, for good
    std::array<int, kWhiteCount> whiteClothSorted{};

    LumImage* background = nullptr;
    LumImage* hintArrow = nullptr;
    LumImage* colorBasketTouch = nullptr;  // hidden; only its box counts, as the drop area
    LumImage* whiteBasketTouch = nullptr;
    LumParticle* clothParticle = nullptr;
    LumParticle* finishParticle = nullptr;

    struct Basket;

protected:
    bool holding() const override { return dragMode != kIdle; }
    void onTouchBegan(scenekit::Vec2 at) override;  // picks a heap cloth
    void onTouchMoved(scenekit::Vec2 at) override;  // drags it; drops it on touching its basket
    void onRelease() override;                      // not dropped: back to the heap

private:
    // The clothes of dragMode's kind: home is the heap, slot the basket, state the sorted flag.
    ClothKind kind(int mode);
    void createCloths(int mode, const char* file, int (*heapZ)(int),
                      std::span<const scenekit::Vec2> heap);

    void pick(int mode, int k);
    void drop();
    void land(int mode);

    // Drops waiting for their landing by kind, oldest first: a second drop of the same colour
    // within 0.2 s must not take over the first one's landing.
    std::array<std::vector<int>, 2> landing_;
};
