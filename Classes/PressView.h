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

// Ironing (no screen id), the end of both wash paths: the six clothes the clothesline chose come
// onto the board one at a time. For each the child sprays it (dragging the bottle over it until
// foam shows), irons it (the creases fade under the iron) and folds it with taps; it slides off
// and the next arrives. After the sixth a celebration, then back to mode selection.
class PressView : public PlayScene<PressView, ChromeLayer> {
public:
    static constexpr int kSlots = 3;  // clothes of each kind
    static constexpr int kFoamCount = 10;
    static constexpr int kLastCloth = 2 * kSlots - 1;  // finishedCount beyond it: all done
    // A release of the spray after at least this many hits moves on to the iron.
    static constexpr int kSprayEnough = 151;
    // Each ironing move takes kOverlayStep off the crease overlay's opacity until kOverlaySmooth or
    // less is left.
    static constexpr int kOverlayStep = 2;
    static constexpr int kOverlaySmooth = 5;

    // heldTool
    static constexpr int kNoTool = 0;
    static constexpr int kIronHeld = 1;
    static constexpr int kSprayHeld = 2;
    // pressPhase
    static constexpr int kSprayStep = 1;
    static constexpr int kIronStep = 2;
    static constexpr int kNoStep = 10;  // folding, or all done
    // clothKind
    static constexpr int kColourCloth = 1;
    static constexpr int kWhiteCloth = 2;

    // The file name formats of one kind of cloth.
    struct ClothFiles;

    PressView() : PlayScene(scene_chrome::kPressView, {LogAt::After, LogAt::After, LogAt::Never}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step

    // Build steps: the three clothes of each kind off the board; the coloured step also brings
    // coloured slot 0 on.
    void fun_CreateColorCloth();
    void fun_CreateWhiteCloth();
    void fun_Create_ClothBubble();

    void fun_ClothSelection();     // the next cloth onto the board, if one is left
    void fun_ClothBubbleAction();  // the foam swells and shrinks on the cloth
    void fun_ArrowAction();        // the indicator jiggles where it stands
    void ResetSprayParticle(float dt = 0);
    void fun_ReDirect(float dt = 0);  // back to mode selection

    // The cloth number a slot shows (1..14), after a number the board has no picture for was
    // replaced.
    int clothNumber(int kind, int slot) const;
    // Taps that fold a cloth of this kind and number (the last one finishes it).
    static int foldTaps(int kind, int number);

    int heldTool = kNoTool;
    int selectedCloth = 0;  // slot of the cloth on the board
    int clothKind = kColourCloth;
    bool isClothSmooth = false;
    int foldStage = 2;
    int colorBroughtCount = 0;
    int whiteBroughtCount = 0;
    int finishedCount = 0;
    int sprayCount = 0;
    int pressPhase = kSprayStep;
    int isFoamShown = 0;
    int isFoamCleared = 0;
    int isSprayBurstDone = 0;
    int isSmoothBurstDone = 0;
    int isIronSoundOn = 0;

    // Children of the layer, which owns them (the overlays are children of their clothes).
    std::array<LumImage*, kSlots> colorCloth{};
    std::array<LumImage*, kSlots> whiteCloth{};
    std::array<LumImage*, kSlots> colorCurve{};
    std::array<LumImage*, kSlots> whiteCurve{};
    std::array<LumImage*, kSlots> colorClothTouch{};  // hidden; only their boxes count
    std::array<LumImage*, kSlots> whiteClothTouch{};
    std::array<int, kSlots> isColorOnBoard{};
    std::array<int, kSlots> isWhiteOnBoard{};
    std::array<int, kSlots> colorNumber{};  // what each slot shows
    std::array<int, kSlots> whiteNumber{};
    LumImage* iron = nullptr;
    LumImage* ironTouch = nullptr;
    LumImage* sprayButton = nullptr;
    LumImage* sprayMove = nullptr;
    LumParticle* sprayParticle = nullptr;
    LumParticle* smoothParticle = nullptr;
    LumParticle* finishParticle = nullptr;
    LumParticle* clothDoneParticle = nullptr;
    LumParticle* ironParticle = nullptr;
    LumImage* indicator = nullptr;
    std::array<LumImage*, kFoamCount> foamBubble{};

protected:
    bool holding() const override { return heldTool != kNoTool; }
    void onTouchBegan(scenekit::Vec2 at) override;
    void onTouchMoved(scenekit::Vec2 at) override;
    void onRelease() override;

private:
    // One kind's slots as the handlers see them: the pictures and their on-board flags, the
    // hit areas, the overlays, the numbers shown and how many came onto the board.
    struct Slots {
        ClothKind clothes;
        std::span<LumImage*> touch;
        std::span<LumImage*> curve;
        std::span<int> number;
        int& brought;
        const ClothFiles& files;
    };
    Slots slots(int kind);

    void createCloths(int kind);
    void bring(const Slots& kind, int slot);
    void fold(const Slots& kind);
    void finishCloth(const Slots& kind);

    void pickIron();
    void pickSpray();
    void sprayAt(scenekit::Vec2 inLayer);
    void ironAt(scenekit::Vec2 inLayer);
    void releaseIron();
    void releaseSpray();
    void clearFoam();

    enum class Aim { Spray, Iron, Fold };
    void pointAt(Aim aim);
};
