// SPDX-License-Identifier: MIT
#include "HelloWorld.h"

#include "GameState.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumFrameAnimation.h"
#include "LumRandom.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "demoClass.h"
#include "scenekit/base/log.h"

namespace {

// Runs an animated title screen. init() builds the layout rows, whose steps also create the two
// groups of bubbles, then starts an opening timed by delays and one-shot timers: the title arrives
// first, then the more button, then play. Each arrival ends in a burst that fades the bubble round
// the piece and grows the piece to full size. Touch stays off until the opening ends, after which
// the player can tap the title, switch the sound or go on to the level screen. Positions are
// written as design points and pass through design_ before an action uses them, and the sound
// setting lives in the shared game state.
constexpr const char* kBubbleImage = "cloth_mainScreen_bubble-animation.png";
constexpr float kFarX = 4600000;  // the more button's column, far outside the screen
// Also the moment of the title's burst: the timer that calls fun_ResetBubbleParticle is set to the
// same 2 seconds, so change the two together.
constexpr float kRiseSeconds = 2;

// One rising bubble of the basin.
struct WashBubble {
    scenekit::Vec2 start;
    // Seconds of waiting before every pass. The rest of a pass takes 2.2 s, so a delay of 0.5
    // gives a cycle of 2.7 s and one of 1.2 a cycle of 3.4 s, which keeps those bubbles out of
    // step.
    float delay;
    float grows;  // target scale
    // The end point of the climb in design points, not an offset: the first row goes from (237,
    // 157) to (220, 250), 17 to the left and 93 up.
    scenekit::Vec2 rise;
};
constexpr std::array<WashBubble, HelloWorld::kWashBubbleCount> kWashBubbles{{
    {{237, 157}, 0.5f, 0.8f, {220, 250}},
    {{233, 158}, 0.8f, 0.5f, {250, 300}},
    {{132, 151}, 1.0f, 1.0f, {200, 270}},
    {{164, 154}, 1.2f, 0.6f, {120, 300}},
    {{204, 139}, 0.5f, 1.0f, {150, 200}},
    {{105, 132}, 0.7f, 0.8f, {200, 250}},
    {{173, 157}, 0.7f, 0.4f, {250, 250}},
}};

// Hand-placed design points for the first 27 white bubbles; fun_createWhiteBubble leaves bubbles
// beyond the table at their random places.
constexpr std::array<scenekit::Vec2, HelloWorld::kWhiteBubbleSpotCount> kWhiteSpots{{
    {76, 139},  {93, 141},  {106, 151}, {124, 154}, {140, 156}, {158, 157}, {176, 159},
    {193, 161}, {88, 127},  {108, 122}, {130, 123}, {116, 140}, {223, 164}, {137, 143},
    {142, 117}, {152, 129}, {159, 115}, {167, 141}, {233, 155}, {154, 144}, {179, 117},
    {240, 154}, {202, 122}, {272, 159}, {206, 116}, {292, 172}, {242, 114},
}};

constexpr scenekit::Vec2 kNoteStart{795, 515};
constexpr scenekit::Vec2 kNoteTop{900, 700};
// Where the play menu comes to rest. The opening's move and the shake in fun_PlayAction both end
// here, so the button does not jump between them.
constexpr scenekit::Vec2 kPlayRest{828, 233};

// Expects a target that design_.point() has already converted. Back-out easing runs slightly past
// the target and settles back, so a piece is briefly beyond its resting place.
scenekit::ActionInterval* backOutMove(float duration, scenekit::Vec2 to) {
    return LumEaseBackOut::applyAction(LumMoveTo::applyMove(duration, to.x, to.y));
}

using L = layout::Rows<HelloWorld>;
using layout::axis;
using layout::kCentre;
using layout::kStretch;
using layout::uniform;
using H = HelloWorld;

// Where the opening's pieces wait before they rise (below the screen, or in the far column).
constexpr scenekit::Vec2 kTitleLow{380, 1500};
// The title pair starts at y 1500 and comes down to 490 and 503, while the more and play pairs
// start at y -1000 and climb. Each bubble shares its piece's column or nearly so, so the two
// travel together.
constexpr scenekit::Vec2 kTitleBubbleLow{392, 1500};
constexpr scenekit::Vec2 kMoreLow{kFarX, -1000};
constexpr scenekit::Vec2 kPlayLow{kPlayRest.x, -1000};

// clang-format off
constexpr std::array kLayout{
//  member                                   file                               design point  anchor          z   scale
    L::image(&H::homeBg,                     "cloth_mainScreen_bg.png",         {512, 384},   kCentre,        0,  kStretch),
    L::image(&H::bubbleDecor,                "cloth_mainScreen_bubble.png",     {512, 384},   kCentre,        0,  kStretch),
    L::image(&H::titleImage,                 "cloth_mainScreen_lintleaf.png",   kTitleLow,    kCentre,        0,  axis(0.2f, 0.2f)),
    L::image(&H::titleBubble,                kBubbleImage,                      kTitleBubbleLow, kCentre,     0,  uniform(5)),
    L::particle(&H::blastParticle,           "Particle_BubbleBlast1.plist",     {392, 503},   10,             kStretch),
    L::button(&H::btnMore, &H::moreMenu,     "cloth_mainScreen_more.png",       kMoreLow,     kCentre,        0,  axis(0.3f, 0.3f), &H::fun_MoreAction),
    L::image(&H::moreBubble,                 kBubbleImage,                      kMoreLow,     kCentre,        0,  uniform(2)),
    L::button(&H::btnPlay, &H::playMenu,     "cloth_mainScreen_play.png",       kPlayLow,     kCentre,        0,  axis(0.2f, 0.2f), &H::fun_PlayAction),
    L::image(&H::playBubble,                 kBubbleImage,                      kPlayLow,     kCentre,        0,  uniform(3)),
    // The sound sign swings about its string.
    L::button(&H::btnHomeSound, &H::soundMenu, "cloth_mainScreen_sound.png",    {795, 610},   {0.5f, 0.85f},  0,  kStretch,         &H::fun_SoundAction),
    L::image(&H::soundNote1,                 "cloth_mainScreen_sound1.png",     kNoteStart,   kCentre,        0,  axis(0.2f, 0.2f)),
    L::image(&H::soundNote2,                 "cloth_mainScreen_sound2.png",     kNoteStart,   kCentre,        0,  axis(0.2f, 0.2f)),
    L::image(&H::waterDrop,                  "WaterDrop_Animation1.png",        {138, 154},   kCentre,        1,  axis(1, 0.8f)),
    L::step(&H::fun_bubbleCreate),
    L::step(&H::fun_SetWhiteBubblePosition),
    L::step(&H::fun_createWhiteBubble),
    L::step(&H::fun_WhiteBubbleAction),
    L::bubbles(),
};
// clang-format on

}  // namespace

scenekit::Scene* HelloWorld::scene() {
    return sceneWithLayer<HelloWorld>();
}

HelloWorld* HelloWorld::create() {
    return createLayer<HelloWorld>();
}

// Resets the state, builds the pieces, then starts the whole opening at once; the order on screen
// comes only from the delays. Title: moves 0-2 s, bursts at 2. More: moves 2-4 s, bursts at 4.
// Play: moves 4-6 s, bursts at 5. Touch comes on at 6. A change to one delay needs the matching
// timer changed too.
bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    GameState& state = gameState();
    state.is_main_screen = 1;
    demoClass::LumPromotion_ShowHomeScreenPopup(true);
    demoClass::LumPromotion_ShowMoreButton();
    LumSound::stopAllEffects();
    navigateId = 0;
    titleSoundBusy = 0;
    // Has to come before buildLayout, because fun_bubbleCreate runs as a layout step and subtracts
    // this height from its bubbles' paths.
    state.I5_Height = 0;  // the notes' rows below stand where this puts them

    // Fills the image, menu and particle pointers that everything below uses. The white bubble
    // rows depend on their order: the spots are set first, then the bubbles are created, then
    // animated, as the last step dereferences each bubble.
    buildLayout(kLayout);

    titleImage->applyAction(backOutMove(kRiseSeconds, design_.point(380, 490)));
    titleBubble->applyAction(backOutMove(kRiseSeconds, design_.point(392, 503)));
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetBubbleParticle, 2);
    // The more button never comes on screen: it and its bubble move in a far-away column.
    moreMenu->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(2),
                                                     backOutMove(2, design_.point(kFarX, 90))));
    moreBubble->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(2),
                                                       backOutMove(2, design_.point(kFarX, 87))));
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetMoreBubble, 4);
    // The menu has a touch switch of its own, apart from the layer's setTouchEnabled below;
    // enableTouch turns both back on.
    playMenu->applyTouchEnabled(false);  // until the opening is over
    playMenu->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(4), backOutMove(2, design_.point(kPlayRest.x, kPlayRest.y))));
    playBubble->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(4),
                                                       backOutMove(2, design_.point(828, 239))));
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetPlayBubble, 5);

    // The image already shows frame 1, so the list runs 2 to 10 and ends with 1. Ten frames at
    // 0.05 s make a loop of half a second.
    LumArray* frames = LumArray::create();
    for (int i = 2; i <= 10; ++i)
        frames->setObject(LumString::stringWithFormat("WaterDrop_Animation%d.png", i));
    frames->setObject(LumString::stringWithFormat("WaterDrop_Animation1.png"));
    waterDrop->applyAction(
        LumRepeatForever::applyRepeatForever(LumFrameAnimation::applyFrame(0.05f, frames)));

    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_soundImages, 2);
    LumTimer::LumScheduleOnce(this, &HelloWorld::enableTouch, 6);
    setTouchEnabled(false);
    finishBuild("Helloworld");
    return true;
}

// Creates the basin's rising bubbles and gives each two endless actions side by side: a spin, and
// a path that waits, shows, climbs while growing, fades and returns to the start.
void HelloWorld::fun_bubbleCreate() {
    const float s = design_.s;
    const float i5 = static_cast<float>(gameState().I5_Height);
    for (std::size_t i = 0; i < washBubbles.size(); ++i) {
        // Every bubble is created at the first row's start; the others are moved to their own row
        // just below.
        washBubbles[i] = addImage(kBubbleImage, kWashBubbles[0].start, 0, layout::uniform(0.2f));
        if (i > 0) {
            const scenekit::Vec2 at =
                design_.point(kWashBubbles[i].start.x, kWashBubbles[i].start.y);
            washBubbles[i]->setPosition(at);
        }
    }
    for (std::size_t i = 0; i < washBubbles.size(); ++i) {
        const WashBubble& row = kWashBubbles[i];
        LumImage* bubble = washBubbles[i];
        // Both ends of the path drop by the same height, so a non-zero I5_Height shifts the climb
        // without changing its length.
        const scenekit::Vec2 rise = design_.point(row.rise.x, row.rise.y - i5);
        const scenekit::Vec2 back = design_.point(row.start.x, row.start.y - i5);
        bubble->stopAllActions();
        bubble->applyAction(
            LumRepeatForever::applyRepeatForever(LumRotateTo::applyRotate(0.5f, 45)));
        // The first pass waits visible at the start; later passes wait hidden.
        bubble->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
            LumDelayTime::applyDelayTime(row.delay), LumShow::create(),
            LumSpawn::applySpawn(LumScaleTo::applyScale(2, row.grows * s),
                                 LumMoveTo::applyMove(2, rise.x, rise.y)),
            LumFadeOut::applyFadeOut(0.2f), LumMoveTo::applyMove(0, back.x, back.y),
            LumScaleTo::applyScale(0, 0.2f * s), LumFadeIn::applyFadeIn(0), LumHide::create())));
    }
}

void HelloWorld::fun_SetWhiteBubblePosition() {
    whiteBubbleSpots = kWhiteSpots;
}

// Scatters the bubbles over x 222 to 370 and y 117 to 165, then moves those with a listed spot
// onto it. Draws of 0.5 and 0.5, for example, give (296, 141).
void HelloWorld::fun_createWhiteBubble() {
    for (std::size_t i = 0; i < whiteBubbles.size(); ++i) {
        const float u = LumRandom::unitOpen();
        const float v = LumRandom::unitOpen();
        LumImage* bubble =
            addImage("whitebubble.png", {222 + u * 148, 117 + v * 48}, 2, layout::uniform(1));
        if (i < whiteBubbleSpots.size())
            bubble->setPosition(design_.point(whiteBubbleSpots[i].x, whiteBubbleSpots[i].y));
        whiteBubbles[i] = bubble;
    }
}

// Draws the times and sizes once per bubble, so each keeps its own steady pulse while the group
// looks irregular. With d1 = 1 and d2 = 3 a bubble repeats every 4 s. The scales are multiplied by
// design_.s because the action sets an absolute scale.
void HelloWorld::fun_WhiteBubbleAction() {
    for (LumImage* bubble : whiteBubbles) {
        const float d1 = LumRandom::uniformClosed(1, 3);
        const float d2 = LumRandom::uniformClosed(1, 3);
        const float k1 = LumRandom::uniformClosed(0.8f, 2.0f);
        const float k2 = LumRandom::uniformClosed(0.8f, 1.0f);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(
            LumSequence::applySequence(LumScaleTo::applyScale(d1, k1 * design_.s),
                                       LumScaleTo::applyScale(d2, k2 * design_.s))));
    }
}

// Pops one bubble and reveals its piece. All three bursts share one particle system, so it is
// moved first and then restarted; a null node leaves it where it stands. The piece waits 0.2 s and
// grows for 1 s, so it reaches full size 1.2 s after the call. The bubble is only faded out, not
// removed.
void HelloWorld::burst(scenekit::Node* at, LumImage* bubble, float fade, scenekit::Node* grown) {
    if (at) blastParticle->setPosition(at->position());
    blastParticle->resetSystem();
    bubble->applyAction(LumFadeOut::applyFadeOut(fade));
    grown->runAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(0.2f),
                                                LumScaleTo::applyScale(1, design_.sx, design_.sy)));
}

// Passes no node because the layout already puts the particle at (392, 503), the title bubble's
// resting place. That holds only while this is the first burst, since the later ones move the
// particle.
void HelloWorld::fun_ResetBubbleParticle(float /*dt*/) {
    burst(nullptr, titleBubble, 0.2f, titleImage);
}

void HelloWorld::fun_ResetMoreBubble(float /*dt*/) {
    burst(moreMenu, moreBubble, 0.1f, btnMore);
}

// Called at 5 s, halfway through the 2 s climb. The particle takes the menu's position at that
// instant and does not follow it further.
void HelloWorld::fun_ResetPlayBubble(float /*dt*/) {
    burst(playMenu, playBubble, 0.1f, btnPlay);  // the menu is still rising
}

// Called at 6 s, when the play menu's move ends. The title finished growing at about 3.2 s, so a
// tap that stops its actions cannot cut its entrance short.
void HelloWorld::enableTouch(float /*dt*/) {
    setTouchEnabled(true);
    playMenu->applyTouchEnabled(true);
}

void HelloWorld::fun_titleSoundReset(float /*dt*/) {
    titleSoundBusy = 0;
}

// Brings the two notes into line with the sound setting: 1 starts their endless flight, 0 hides
// them at the start point, and another value leaves them as they are. It runs once from the
// opening's timer and again after each switch of the sound.
void HelloWorld::fun_soundImages(float /*dt*/) {
    const float i5 = static_cast<float>(gameState().I5_Height);
    const scenekit::Vec2 start = design_.point(kNoteStart.x, kNoteStart.y - i5);
    const scenekit::Vec2 top = design_.point(kNoteTop.x, kNoteTop.y - i5);
    // The second value is the wait before each pass. With 2.2 s of flight and fading the cycles
    // last 3.2 and 3.9 s, so the notes drift apart instead of rising in pairs.
    const std::array<std::pair<LumImage*, float>, 2> notes{
        {{soundNote1, 1.0f}, {soundNote2, 1.7f}}};
    const int sound = gameState().status_sound;
    for (const auto& [note, delay] : notes) {
        if (sound == 1) {
            // Clears the loops of an earlier call; otherwise a second spin and path would run on
            // top of the first.
            note->stopAllActions();
            note->applyAction(
                LumRepeatForever::applyRepeatForever(LumRotateTo::applyRotate(0.5f, 45)));
            note->applyAction(LumRepeatForever::applyRepeatForever(LumSequence::applySequence(
                LumDelayTime::applyDelayTime(delay), LumShow::create(),
                LumSpawn::applySpawn(LumScaleTo::applyScale(2, design_.sx, design_.sy),
                                     LumMoveTo::applyMove(2, top.x, top.y)),
                LumFadeOut::applyFadeOut(0.2f), LumMoveTo::applyMove(0, start.x, start.y),
                LumScaleTo::applyScale(0, 0.2f * design_.sx, 0.2f * design_.sy),
                LumFadeIn::applyFadeIn(0), LumHide::create())));
        } else if (sound == 0) {
            note->stopAllActions();
            note->applyHidden(true);
            note->setPosition(start);
        }
    }
}

// Swings the sign, then flips the setting between 1 and 0. Muting pauses the music and sets the
// effects volume to 0, so later playEffect calls need no check of their own. With another value it
// returns before touching the sound or the notes.
void HelloWorld::fun_SoundAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    // Fast taps restart the swing instead of stacking it, and its last step sets the angle to 0,
    // so the sign ends upright even if an earlier swing was cut off.
    btnHomeSound->stopAllActions();
    // A swing about the string: absolute angles.
    btnHomeSound->applyAction(LumSequence::applySequence(scenekit::RotateTo::create(0.2f, 5),
                                                         scenekit::RotateTo::create(0.2f, -5),
                                                         scenekit::RotateTo::create(0, 0)));
    GameState& state = gameState();
    if (state.status_sound == 1) {
        LumSound::pauseMusic();
        LumSound::applyEffectsVolume(0);
        state.status_sound = 0;
    } else if (state.status_sound == 0) {
        LumSound::resumeMusic();
        LumSound::applyEffectsVolume(1);
        state.status_sound = 1;
    } else {
        return;
    }
    fun_soundImages();
}

// Shakes the button 7 design units to the right and back three times. Three rounds of 0.2 s take
// 0.6 s, the same as the timer's interval, so the shake is complete when the screen changes.
void HelloWorld::fun_PlayAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    playMenu->stopAllActions();
    const scenekit::Vec2 right = design_.point(835, kPlayRest.y);
    const scenekit::Vec2 rest = design_.point(kPlayRest.x, kPlayRest.y);
    playMenu->applyAction(LumRepeat::applyRepeat(
        LumSequence::applySequence(LumMoveTo::applyMove(0.1f, right.x, right.y),
                                   LumMoveTo::applyMove(0.1f, rest.x, rest.y)),
        3));
    navigateId = ScreenId::LevelScreen;
    // Repeating, but its first call already replaces the scene.
    LumTimer::LumSchedule(this, &SceneLayer::fun_Naviagte, 0.6f);
}

// Acts only on a tap inside the title's box. The wobble restarts with every tap, but the sound has
// a one-second lock, so quick taps do not keep cutting it off and starting it again.
void HelloWorld::touchesBegan(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    if (titleImage->boundingBox().containsPoint(inLayer)) {
        if (titleSoundBusy == 0) {
            titleSoundBusy = 1;
            LumSound::stopAllEffects();
            LumSound::playEffect("title.m4a");
            LumTimer::LumScheduleOnce(this, &HelloWorld::fun_titleSoundReset, 1);
        }
        // A wobble from wherever the title is now; absolute angles.
        const float sx = design_.sx, sy = design_.sy;
        // A tap may interrupt a wobble at a tilt and a reduced scale. The last step of the new one
        // returns to full scale and angle 0, so nothing is left over.
        titleImage->stopAllActions();
        titleImage->applyAction(LumSequence::applySequence(
            LumSpawn::applySpawn(LumScaleTo::applyScale(0.3f, 0.95f * sx, 0.95f * sy),
                                 scenekit::RotateTo::create(0.3f, 5)),
            scenekit::RotateTo::create(0.2f, -5),
            LumSpawn::applySpawn(LumScaleTo::applyScale(0.3f, sx, sy),
                                 scenekit::RotateTo::create(0.3f, 0))));
    }
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void HelloWorld::touchesMoved(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    if (!touchPoints(touches, touchPoint, inLayer)) return;
    scenekit::log("%f,%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

// Only refreshes touchPoint; the result can be ignored because nothing here depends on it.
void HelloWorld::touchesEnded(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
}
