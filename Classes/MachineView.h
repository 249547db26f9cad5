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
#include "scenekit/audio/audio_engine.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/text/label.h"

// The washing machine (screen 4, machine path). The machine slides up, the two baskets of dirty
// clothes slide in, the powder bottles pop up. Guided by a bobbing arrow and voice prompts the
// child plugs the machine in, opens the door, carries one colour into the drum, closes the door,
// pours that colour's powder into the drawer and switches the machine on: it shakes, foams and
// tumbles the clothes for 15 s while the counter runs up, then asks to be switched on again and
// runs 15 s more, counting down. The clean clothes are carried back into their basket and the
// other colour follows; when both are clean the door shuts for good and a celebration bursts.
// The chrome's next leads to the clothesline.
class MachineView : public PlayScene<MachineView, ChromeLayer> {
public:
    static constexpr int kColorCount = 14;
    static constexpr int kWhiteCount = 15;
    static constexpr int kFoamCount = 150;
    static constexpr int kRunTicks = 15;  // one run, in wash timer ticks
    static constexpr float kWashTickSeconds = 1.0f;
    static constexpr float kPourSeconds = 2.0f;         // from the tap on the bottle to the puff
    static constexpr float kClothesShowSeconds = 2.8f;  // into the intro: clothes, counter, plug

    // dragMode and lastDragMode
    static constexpr int kIdle = 0;
    static constexpr int kDragColor = 1;
    static constexpr int kDragWhite = 2;
    static constexpr int kDragColorBottle = 3;
    static constexpr int kDragWhiteBottle = 4;

    // loadKind
    static constexpr int kNoLoad = -1;
    static constexpr int kColorLoad = 0;
    static constexpr int kWhiteLoad = 1;

    // A cloth's state
    static constexpr int kDirtyInBasket = 0;
    static constexpr int kDirtyInDrum = 1;
    static constexpr int kCleanInDrum = 2;
    static constexpr int kCleanInBasket = 5;

    // A colour's powder state
    static constexpr int kNoPowder = 0;
    static constexpr int kBottleOnSpot = 1;
    static constexpr int kPouring = 2;
    static constexpr int kPoured = 5;

    // A colour's wash state
    static constexpr int kWashIdle = 0;
    static constexpr int kLoaded = 1;
    static constexpr int kBottleReady = 2;
    static constexpr int kPowderIn = 3;
    static constexpr int kWashed = 5;

    // plugState
    static constexpr int kPlugHanging = 0;
    static constexpr int kPlugHeld = 1;
    static constexpr int kPluggedIn = 2;

    // Hint arrow poses: where it points next.
    enum class Pose {
        Plug,
        Socket,  // while the plug is held
        DoorAfterPlug,
        Door,
        Baskets,
        DrumFromBelow,
        Drum,
        CloseDoor,
        PowderBox,
        ColorBottle,
        WhiteBottle,
        PourSpot,
        TapBottle,
        Switch,
        Knob,
    };

    MachineView()
        : PlayScene(scene_chrome::kMachineView, {LogAt::Before, LogAt::Before, LogAt::Before}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step
    void onExit() override;

    // Build steps
    void fun_setMachinePosition();
    void fun_createColorCloth();
    void fun_createWhiteCloth();
    void fun_Create_MachineBubble();

    void fun_VisibleCloth(float dt = 0);  // 2.8 s in: clothes, counter and plug appear
    void fun_ArrowAction();               // the hint arrow bobs where it stands
    // 0.3 s after a cloth starts back: it settles behind its basket's rim with a puff.
    void fun_resetColorClothOrder(float /*dt*/ = 0) { settleReturned(kColorLoad); }
    void fun_resetWhiteClothOrder(float /*dt*/ = 0) { settleReturned(kWhiteLoad); }

    // The wash cycle
    // 2 s after pouring began.
    void fun_powderFinish(float /*dt*/ = 0) { finishPouring(kColorLoad); }
    void fun_powderFinishWhite(float /*dt*/ = 0) { finishPouring(kWhiteLoad); }
    void fun_Timer(float dt = 0);  // every second of a run
    void Machine_Vibration();
    void StopMachine_Vibration();
    void fun_MachineBubbleAction();
    void fun_MachineBubbleStop();
    // An angle in degrees from (-180, 180] into [0, 360); the points are not used.
    static float changingAngleAccordingToCoordinateSystem1(scenekit::Vec2 from, scenekit::Vec2 to,
                                                           float angle);
    // The drum's seconds per turn for a knob angle r; 0 where the knob changes nothing.
    static float knobTurnSeconds(float r);

    ClothKind kind(int which);  // kColorLoad or kWhiteLoad
    bool allInState(int which, int state) const;

    int dragMode = kIdle;
    int lastDragMode = kIdle;
    int selectedCloth = -1;
    int isDoorOpen = 0;
    int isMachineOn = 0;
    int loadKind = kNoLoad;
    int colorPowderState = kNoPowder;
    int whitePowderState = kNoPowder;
    int colorWashState = kWashIdle;
    int whiteWashState = kWashIdle;
    int isBoxOpen = 0;
    int isDrumTurning = 0;
    int hasLoadedCloth = 0;
    int washTick = 0;
    int washPhase = 0;
    int doorLock = -1;  // -1 unplugged, 0 free, 1 both loads done
    int foamToggled = 0;
    int plugState = kPlugHanging;
    int isKnobSoundOn = 0;
    float lastDrumY = 0;

    std::array<int, kColorCount> colorClothState{};
    std::array<int, kWhiteCount> whiteClothState{};
    std::array<scenekit::Vec2, kColorCount> colorBasketSlot{};  // design points
    std::array<scenekit::Vec2, kWhiteCount> whiteBasketSlot{};
    std::array<scenekit::Vec2, kColorCount> colorDrumSlot{};
    std::array<scenekit::Vec2, kWhiteCount> whiteDrumSlot{};

    // Children of the layer, which owns them.
    std::array<LumImage*, kColorCount> colorCloth{};
    std::array<LumImage*, kWhiteCount> whiteCloth{};
    std::array<LumImage*, kFoamCount> foamBubble{};  // children of drumLoad
    LumImage* background = nullptr;
    LumImage* paperSign = nullptr;
    LumImage* drumView = nullptr;
    LumImage* drumOpening = nullptr;  // hidden: the drum's drop area
    LumImage* plug = nullptr;
    LumImage* machineBody = nullptr;
    LumImage* drumLoad = nullptr;  // the load tumbling during a run
    LumImage* door = nullptr;
    LumImage* doorTouch = nullptr;  // hidden: the door's tap area
    LumImage* knob = nullptr;
    LumImage* powderBox = nullptr;
    LumImage* powerSwitch = nullptr;
    LumImage* colorBasketBack1 = nullptr;
    LumImage* colorBasketBack2 = nullptr;
    LumImage* colorBasketFront = nullptr;
    LumImage* whiteBasketBack1 = nullptr;
    LumImage* whiteBasketBack2 = nullptr;
    LumImage* whiteBasketFront = nullptr;
    LumImage* colorBottle = nullptr;
    LumImage* colorPourAnim = nullptr;
    LumImage* whiteBottle = nullptr;
    LumImage* whitePourAnim = nullptr;
    LumImage* pourSpot = nullptr;  // hidden: where a bottle stands to pour
    LumImage* hintArrow = nullptr;
    LumImage* hintArrow2 = nullptr;
    scenekit::Label* timerLabel = nullptr;
    LumImage* colorBasketDrop = nullptr;  // hidden: the way point into the basket
    LumImage* whiteBasketDrop = nullptr;
    LumParticle* clothParticle = nullptr;
    LumParticle* finishParticle = nullptr;

protected:
    bool holding() const override { return dragMode != kIdle || plugState == kPlugHeld; }
    void onTouchBegan(scenekit::Vec2 at) override;  // every item of the dispatch, in order
    void onTouchMoved(scenekit::Vec2 at) override;  // the plug, the knob, the drag
    void onRelease() override;                      // the plug, a cloth or a bottle let go
    void onTouchEnded(std::optional<scenekit::Vec2> at) override;  // the knob's sound flag

private:
    struct Kind;
    static const Kind& info(int which);

    void createCloths(int which, const char* file, std::span<const scenekit::Vec2> slots);
    // The intro's slides and pops.
    void startIntro();
    void pose(Pose pose);
    void poseBasketArrow(int which);  // above the basket of that colour, bobbing
    void parkArrows();

    scenekit::Vec2 designOf(scenekit::Vec2 inLayer) const;

    // Touch began, in dispatch order.
    void touchPlug(scenekit::Vec2 at);
    void touchDoor(scenekit::Vec2 at);
    void touchSwitch(scenekit::Vec2 at);
    void touchClothes(scenekit::Vec2 at);
    void touchBottle(int which, scenekit::Vec2 at);
    void touchPowderBox(scenekit::Vec2 at);
    // Touch moved.
    void movePlug(scenekit::Vec2 at);
    void moveKnob(scenekit::Vec2 at);
    void dragCloth(scenekit::Vec2 at);
    void dragBottle(scenekit::Vec2 at);
    // Touch ended.
    void releasePlug();
    void returnCloth(int mode);
    void releaseBottle();

    void landInDrum(int which, int k);
    void unloaded(int which);
    void pour(int which);
    void finishPouring(int which);
    void askForSwitch();
    void switchOn();
    void endFirstRun();
    void endSecondRun();
    void spinDrum(float secondsPerTurn);
    void settleReturned(int which);
    void stopLoops();

    int& powderState(int which);
    int& washState(int which);

    // Clothes on their way back, oldest first: each one settles, even when the next is picked
    // before the first has landed.
    std::array<std::vector<int>, 2> returning_;
    // The looped effects this scene started; stopped when the scene goes.
    scenekit::EffectId workingLoop_ = 0;
    scenekit::EffectId pourLoop_ = 0;
    scenekit::EffectId knobLoop_ = 0;
};
