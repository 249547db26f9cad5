// SPDX-License-Identifier: MIT
#include "LevelScreen.h"

#include "ClothTables.h"
#include "GameState.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumSound.h"
#include "LumTimer.h"
#include "demoClass.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"
#include "scenekit/base/service.h"
#include "scenekit/storage/user_defaults.h"

namespace {
// Builds the mode selection screen, plays its entrance and turns a tap into a delayed change of
// scene. init() creates the nodes from the layout table and then starts the entrance actions on
// the members that table filled. A tap on a picture goes through touchesBegan() to choose(), while
// the back button has its own handler. Both store the target in navigateId and let a timer call
// fun_Naviagte, so the closing animation has time to play. Design coordinates pass through design_
// before they reach an action.
constexpr float kMeetX = 520;  // both inner edges meet here
constexpr float kPictureY = 343;
constexpr scenekit::Vec2 kBurstPoint{512, 346};
constexpr float kChoiceSeconds = 0.3f;
// Longer than the closing moves: the other picture waits 0.3 s and leaves for 0.3 s, so 0.3 s
// remain before the scene changes.
constexpr float kNavigateDelay = 0.9f;

using L = layout::Rows<LevelScreen>;
using layout::kCentre;
using layout::kParked;
using layout::kStretch;
using S = LevelScreen;

// clang-format off
constexpr std::array kLayout{
//  member                                file                                  design point         anchor        z   scale
    L::image(&S::levelBg,                 "cloth_level_bg.png",                 {512, 384},          kCentre,      0,  kStretch),
    // The pictures' inner edges lead in.
    L::image(&S::machineWash,             "cloth_level_machine-wash.png",       {-500, kPictureY},   {1, 0.5f},    0,  kStretch),
    L::image(&S::handWash,                "cloth_level_hand-wash.png",          {1500, kPictureY},   {0, 0.5f},    0,  kStretch),
    L::image(&S::chooseBanner,            "cloth_level_choose-activities.png",  {518, -1000},        kCentre,      0,  kStretch),
    // Pops up after 3 s.
    L::button(&S::btnBack, &S::backMenu,  "cloth_level_back.png",               {513, 615},          kCentre,      0,  layout::axis(0, 0), &S::fun_btnBackAction),
    L::particle(&S::choiceParticle,       "PressView_ClothfinishPar.plist",     kParked,             15,           kStretch),
    L::bubbles(),
};
// clang-format on

}  // namespace

scenekit::Scene* LevelScreen::scene() {
    return sceneWithLayer<LevelScreen>();
}

LevelScreen* LevelScreen::create() {
    return createLayer<LevelScreen>();
}

// Takes 3.1 s in all: 2 s of hops, three steps of 0.2 s and a 0.5 s spring back. The rotation is
// relative, so turning by `tilt` and then by `-tilt` leaves the picture upright.
void LevelScreen::enterPicture(LumImage* picture, float tilt, float restX) {
    const float sx = design_.sx, sy = design_.sy;
    const scenekit::Vec2 meet = design_.point(kMeetX, kPictureY);
    // The anchors sit on the inner edges, so resting at 492 and 536 leaves a gap of 44 design
    // units between the pictures.
    const scenekit::Vec2 rest = design_.point(restX, kPictureY);
    // A jump-to is the slide and the hops in one: a move and a jump in one spawn would each set
    // the position and the later one would win.
    picture->applyAction(LumSequence::applySequence(
        LumJumpTo::applyJump(2, meet.x, meet.y, 10, 5), LumScaleTo::applyScale(0.2f, 0.9f * sx, sy),
        LumScaleTo::applyScale(0.2f, 0.8f * sx, sy), LumRotateTo::applyRotate(0.2f, tilt),
        LumSpawn::applySpawn(LumJumpTo::applyJump(0.5f, rest.x, rest.y, 20, 1),
                             LumRotateTo::applyRotate(0.5f, -tilt),
                             LumScaleTo::applyScale(0.5f, sx, sy))));
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    GameState& state = gameState();

    demoClass::ShowFullScreenAd();
    // Without a settings service the flag is simply not stored and the build goes on.
    if (auto* defaults = scenekit::Service<scenekit::UserDefaults>::get()) {
        defaults->setBool("OpenMainScreenPopup", true);
        defaults->flush();
    }
    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    LumSound::stopAllEffects();
    navigateId = 0;

    writeClothTables(state);
    // The mask keeps the two lowest bits, 0..3, and the 1 added makes the pair 1..4; low bits of 2
    // give pair 3.
    state.SelectedPair = static_cast<int>(scenekit::random32() & 3u) + 1;

    // Has to come before the entrance code, which dereferences the picture, banner and button
    // members that are null until the layout is built.
    buildLayout(kLayout);

    enterPicture(machineWash, 5, 492);
    enterPicture(handWash, -5, 536);
    const scenekit::Vec2 bannerRest = design_.point(518, 82);
    // The banner waits 2 s and rises for 2 s, so it settles 4 s after the build.
    chooseBanner->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(2),
        LumEaseBackOut::applyAction(LumMoveTo::applyMove(2, bannerRest.x, bannerRest.y))));
    const float sx = design_.sx, sy = design_.sy;
    // The wait, the overshoot to 1.1 and the settling take 3 + 1 + 0.5 = 4.5 s, which is the delay
    // of the pulse timer below; change them together.
    btnBack->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(3),
        LumEaseBackOut::applyAction(LumScaleTo::applyScale(1, 1.1f * sx, 1.1f * sy)),
        LumScaleTo::applyScale(0.5f, sx, sy)));
    LumTimer::LumScheduleOnce(this, &LevelScreen::fun_continueBackAction, 4.5f);

    showMore();
    setTouchEnabled(true);  // the pictures can be chosen while they still slide in
    finishBuild("Level_Screen");
    return true;
}

// Replaces whatever the button was running with an endless 2 s cycle, down to 0.9 of its size and
// back.
void LevelScreen::fun_continueBackAction(float /*dt*/) {
    btnBack->stopAllActions();
    btnBack->applyAction(LumRepeatForever::applyRepeatForever(
        LumSequence::applySequence(LumScaleTo::applyScale(1, 0.9f * design_.sx, 0.9f * design_.sy),
                                   LumScaleTo::applyScale(1, design_.sx, design_.sy))));
}

void LevelScreen::fun_resetParticle(float /*dt*/) {
    choiceParticle->resetSystem();
}

void LevelScreen::showMore() {
    demoClass::LumPromotion_ShowMoreButton();
}

void LevelScreen::hideMore() {
    demoClass::LumPromotion_HideMoreButton();
}

// Starts the closing animation for either picture. The chosen one moves during the first 0.3 s,
// the other one during the next 0.3 s, and the scene change follows at 0.9 s.
void LevelScreen::choose(int sourceView, LumImage* chosen, float toX, LumImage* other, float awayX,
                         int screenId) {
    LumSound::playEffect("Button.mp3");
    // The emitter stands at the parking point until now, so it is moved before the timer restarts
    // it 0.2 s later.
    choiceParticle->setPosition(design_.point(kBurstPoint.x, kBurstPoint.y));
    LumTimer::LumScheduleOnce(this, &LevelScreen::fun_resetParticle, 0.2f);
    setTouchEnabled(false);  // no second choice
    gameState().SourceView = sourceView;

    // `toX` places the inner edge, not the middle: 745 is the right edge of the machine picture,
    // 290 the left edge of the hand-wash one.
    const scenekit::Vec2 to = design_.point(toX, kBurstPoint.y);
    // A tap can come during the entrance, whose jump would otherwise go on setting the position
    // against this move.
    chosen->stopAllActions();
    chosen->applyAction(
        LumEaseBackIn::applyAction(LumMoveTo::applyMove(kChoiceSeconds, to.x, to.y)));
    other->stopAllActions();
    // Only `awayX` is in design units and needs the width factor; the height is read from the node
    // and is already in layer units.
    other->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(kChoiceSeconds),
        LumMoveTo::applyMove(kChoiceSeconds, awayX * design_.sx, other->fetchPositionY())));
    // Ends the endless pulse, which would otherwise keep scaling the button while it shrinks to
    // nothing.
    btnBack->stopAllActions();
    btnBack->applyAction(LumScaleTo::applyScale(kChoiceSeconds, 0));

    navigateId = screenId;
    LumTimer::LumScheduleOnce(this, &SceneLayer::fun_Naviagte, kNavigateDelay);
    hideMore();
}

// Tests the boxes with the point in layer space, the space the pictures are placed in;
// `touchPoint` is kept as a member and logged.
void LevelScreen::touchesBegan(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    // Where both boxes overlap (while they slide in) the machine wins.
    if (machineWash->boundingBox().containsPoint(inLayer)) {
        choose(1, machineWash, 745, handWash, 2500, ScreenId::ClothView);
    } else if (handWash->boundingBox().containsPoint(inLayer)) {
        choose(2, handWash, 290, machineWash, -2500, ScreenId::HandWashView);
    }
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void LevelScreen::touchesMoved(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

// Only refreshes the last touch point; the result is ignored because nothing here depends on it.
void LevelScreen::touchesEnded(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
}

void LevelScreen::fun_btnBackAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    btnBack->stopAllActions();
    // Dips to 0.8 and returns in two steps of 0.3 s, which together fill the 0.6 s before the
    // scene changes.
    btnBack->applyAction(LumSequence::applySequence(LumScaleTo::applyScale(0.3f, 0.8f * design_.s),
                                                    LumScaleTo::applyScale(0.3f, design_.s)));
    navigateId = ScreenId::HelloWorld;
    LumTimer::LumScheduleOnce(this, &SceneLayer::fun_Naviagte, 0.6f);
}
