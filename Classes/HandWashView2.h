// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "ChromeLayer.h"
#include "HintArrow.h"
#include "LayerFactory.h"
#include "LumImage.h"
#include "LumParticle.h"
#include "scenekit/nodes/scene.h"

// Hand wash, scrubbing (screen 6): ten soaked clothes lie on a pile at the left. The child
// carries one onto the washing board, rubs the soap over it, scrubs it with the brush, beats it
// five times and rinses it with the hose until the foam is gone; then the clean cloth slides off
// to the right and the next one waits. A hint arrow points at what comes next; after the tenth
// cloth a celebration bursts. The scene never leaves by itself.
class HandWashView2 : public PlayScene<HandWashView2, ChromeLayer> {
public:
    static constexpr int kClothsPerColour = 5;
    static constexpr int kFoamCount = 70;
    static constexpr int kLatherCount = 40;
    static constexpr int kLatherToRinse = 20;  // lather bubbles 0..19 must be gone to finish
    static constexpr int kSoapMoves = 200;     // counted moves with the tool over the cloth
    static constexpr int kBrushMoves = 200;
    static constexpr int kLatherAfter = 50;  // the lather starts once brushCount is above this
    static constexpr int kBeats = 5;
    static constexpr int kRinseMoves = 300;
    static constexpr int kCleanDirt = 10;  // the dirt layer's opacity at which a cloth is clean
    static constexpr int kClothZ = 10;     // the cloth in hand or on the board
    static constexpr float kSlideOffSeconds = 3.0f;  // a clean cloth off the board

    // What the finger holds (dragState).
    enum Drag { kIdle = 0, kColourCloth = 1, kWhiteCloth = 2, kSoap = 3, kBrush = 4, kHose = 5 };
    // The step of the cloth in hand or on the board (washPhase).
    enum Phase { kPick = 0, kSoaping = 1, kBrushing = 2, kBeating = 3, kRinsing = 4 };
    // boardGroup
    enum Group { kNoGroup = 0, kColourGroup = 1, kWhiteGroup = 2 };
    // Where the hint arrow stands (a row of its pose table).
    enum class Arrow { Pile, Soap, Brush, BeaterButton, Beater, Hose };

    HandWashView2()
        : PlayScene(scene_chrome::kHandWashView2, {LogAt::After, LogAt::After, LogAt::Never}) {}

    // Every place its hint arrow stands (and how it bobs there).
    static std::vector<hint_arrow::Pose> arrowPoses();
    bool init() override;  // the build step

    void fun_createColorCloth() {
        createCloths(kColourGroup, 0, "hand_color_dirty_cloth%d.png",
                     "handWash_color_dirty_cloth%d.png", "handWashDirt_color_dirty_cloth%d.png");
    }
    void fun_createWhiteCloth() {
        createCloths(kWhiteGroup, kClothsPerColour, "hand_white_dirty_cloth%d.png",
                     "handWash_white_dirty_cloth%d.png", "handWashDirt_white_dirty_cloth%d.png");
    }
    void fun_createBubble();
    void fun_BubbleEffect();  // the foam rises on the first soap contact of each cloth
    void fun_SetPOintBrushBubble();
    void fun_createbrushBubble();
    void fun_brushBubbleAction();  // the lather grows on the board
    void ColorZOrder(float /*dt*/ = 0) { raiseBoardCloth(kColourGroup); }
    void WhiteZOrder(float /*dt*/ = 0) { raiseBoardCloth(kWhiteGroup); }
    void fun_resetOrder(float dt = 0);              // soap and brush back under the rest
    void fun_resetParticleBetBubble(float dt = 0);  // the splash of a beat
    void fun_betFinish(float dt = 0);               // the beater goes, its button returns
    void fun_ArrowAction();                         // the hint arrow bobs where it stands

    struct Tool;  // the soap's and the brush's row

    // The cloth in hand or on the board (null before the first pick).
    LumImage* boardCloth() const;
    LumImage* boardDirt() const;
    int dirt() const;  // the board cloth's dirt opacity, 0..255

    int dragState = kIdle;
    int boardIndex = -1;
    int boardGroup = kNoGroup;
    int washPhase = kPick;
    int soapSoundOn = 0;
    int brushSoundOn = 0;
    int showerSoundOn = 0;
    int soapBubblesOn = 0;
    int brushBubblesOn = 0;
    int soapCount = 0;
    int brushCount = 0;
    int beatCount = 0;
    int rinseCount = 0;
    int stepBurstDone = 0;
    int rinseDone = 0;
    int cleanedCount = 1;  // 1 + the clothes finished

    std::array<int, kClothsPerColour> colorTaken{};  // 1 once laid on the board, for good
    std::array<int, kClothsPerColour> whiteTaken{};
    std::array<scenekit::Vec2, kClothsPerColour> colorHome{};  // on the pile, window points
    std::array<scenekit::Vec2, kClothsPerColour> whiteHome{};
    std::array<int, kFoamCount> bubbleWashed{};
    std::array<scenekit::Vec2, kLatherCount> brushBubblePoints{};  // window points
    std::array<int, kLatherCount> brushBubbleGone{};

    // Children of the layer, which owns them.
    LumImage* background = nullptr;
    LumImage* boardArt = nullptr;
    LumImage* soapBar = nullptr;
    LumImage* brush = nullptr;
    LumImage* beaterButton = nullptr;
    LumImage* beater = nullptr;
    LumImage* hoseButton = nullptr;
    LumImage* hose = nullptr;
    LumImage* playTarget = nullptr;  // never drawn: its box is the board's drop area
    LumImage* hintArrow = nullptr;
    LumImage* playAreaMark = nullptr;
    LumParticle* beatParticle = nullptr;
    LumParticle* spongeParticle = nullptr;
    LumParticle* sprayParticle = nullptr;
    LumParticle* stepParticle = nullptr;
    LumParticle* finishParticle = nullptr;
    std::array<LumImage*, kClothsPerColour> colorCloth{};  // on the pile
    std::array<LumImage*, kClothsPerColour> whiteCloth{};
    std::array<LumImage*, kClothsPerColour> colorBoardCloth{};  // carried and washed
    std::array<LumImage*, kClothsPerColour> whiteBoardCloth{};
    std::array<LumImage*, kClothsPerColour> colorDirt{};  // over the board picture
    std::array<LumImage*, kClothsPerColour> whiteDirt{};
    std::array<LumImage*, kFoamCount> soapBubbles{};
    std::array<LumImage*, kLatherCount> brushBubbles{};

protected:
    bool holding() const override { return dragState != kIdle; }
    void onTouchBegan(scenekit::Vec2 at) override;  // picks a cloth or a tool
    void onTouchMoved(scenekit::Vec2 at) override;  // carries, rubs, sprays
    void onRelease() override;                      // lays down or puts back

private:
    // One colour's clothes: its pictures, pile places and taken flags.
    struct Kind {
        std::span<LumImage*> pile, board, dirt;
        std::span<scenekit::Vec2> home;
        std::span<int> taken;
    };
    Kind kind(int group);
    void createCloths(int group, int firstEntry, const char* pileFile, const char* boardFile,
                      const char* dirtFile);

    bool takeAt(scenekit::Vec2 at);  // true when the touch now holds a cloth or tool
    bool pickCloth(scenekit::Vec2 at);
    void carryCloth(scenekit::Vec2 at);
    void returnCloth();
    void lowerPileClothes(bool stop);
    void raiseBoardCloth(int group);
    bool rub(const Tool& tool);
    void reachedGoal(const Tool& tool);
    void putBack(const Tool& tool);
    void pointAfter(const Tool& tool);
    void pickTool(int drag, LumImage* tool, int z);
    void rubSoap(scenekit::Vec2 at);
    void putSoapBack();
    void scrubBrush(scenekit::Vec2 at);
    void putBrushBack();
    void takeBeater();
    void beat();
    void takeHose();
    void spray(scenekit::Vec2 at);
    void putHoseBack();
    void acceptCloth();

    void lowerDirt(int floor, int by);
    bool overBoardCloth(const LumImage* tool) const;
    bool rinsed() const;  // every foam bubble and lather 0..19 washed away
    void burstStep();
    void pointArrow(Arrow pose);
};
