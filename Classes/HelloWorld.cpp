#include "HelloWorld.h"

#include "GameState.h"
#include "GoogleAnalytics.h"
#include "LayerFactory.h"
#include "LumActions.h"
#include "LumFrameAnimation.h"
#include "LumSound.h"
#include "LumString.h"
#include "LumTimer.h"
#include "demoClass.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"

namespace {

constexpr const char* kBubbleImage = "cloth_mainScreen_bubble-animation.png";
constexpr float kFarX = 4600000;  // the more button's column, far outside the screen
constexpr float kRiseSeconds = 2;

// One rising bubble of the basin.
struct WashBubble {
    scenekit::Vec2 start;
    float delay;
    float grows;  // target scale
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

constexpr std::array<scenekit::Vec2, HelloWorld::kWhiteBubbleSpotCount> kWhiteSpots{{
    {76, 139},  {93, 141},  {106, 151}, {124, 154}, {140, 156}, {158, 157}, {176, 159},
    {193, 161}, {88, 127},  {108, 122}, {130, 123}, {116, 140}, {223, 164}, {137, 143},
    {142, 117}, {152, 129}, {159, 115}, {167, 141}, {233, 155}, {154, 144}, {179, 117},
    {240, 154}, {202, 122}, {272, 159}, {206, 116}, {292, 172}, {242, 114},
}};

constexpr scenekit::Vec2 kNoteStart{795, 515};
constexpr scenekit::Vec2 kNoteTop{900, 700};
constexpr scenekit::Vec2 kPlayRest{828, 233};

float unitOpen() {
    return static_cast<float>(scenekit::random32() / 4294967296.0);
}
float uniformClosed(float a, float b) {
    return a + static_cast<float>((b - a) * scenekit::random32() / 4294967295.0);
}

scenekit::ActionInterval* backOutMove(float duration, scenekit::Vec2 to) {
    return LumEaseBackOut::applyAction(LumMoveTo::applyMove(duration, to.x, to.y));
}

}  // namespace

scenekit::Scene* HelloWorld::scene() {
    return sceneWithLayer<HelloWorld>();
}

HelloWorld* HelloWorld::create() {
    return createLayer<HelloWorld>();
}

LumImage* HelloWorld::addImage(const char* file, float x, float y) {
    const scenekit::Vec2 at = design_.point(x, y);
    return LumImage::imageAdd(this, file, at.x, at.y);
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    const float sx = design_.sx, sy = design_.sy, s = design_.s;
    GameState& state = gameState();

    state.is_main_screen = 1;
    demoClass::LumPromotion_ShowHomeScreenPopup(true);
    demoClass::LumPromotion_ShowMoreButton();
    LumSound::stopAllEffects();

    navigateId = 0;
    titleSoundBusy = 0;
    state.I5_Height = 0;
    const float i5 = static_cast<float>(state.I5_Height);

    homeBg = addImage("cloth_mainScreen_bg.png", 512, 384);
    homeBg->setScale(sx, sy);
    bubbleDecor = addImage("cloth_mainScreen_bubble.png", 512, 384);
    bubbleDecor->setScale(sx, sy);
    titleImage = addImage("cloth_mainScreen_lintleaf.png", 380, 1500);
    titleImage->setScale(0.2f * sx, 0.2f * sy);
    titleImage->applyAction(backOutMove(kRiseSeconds, design_.point(380, 490)));

    titleBubble = addImage(kBubbleImage, 392, 1500);
    titleBubble->applyScale(5 * s);
    titleBubble->applyAction(backOutMove(kRiseSeconds, design_.point(392, 503)));

    blastParticle =
        LumParticle::particleAdd(nullptr, "Particle_BubbleBlast1.plist", 392 * sx, 503 * sy);
    blastParticle->stopSystem();
    blastParticle->setScale(sx, sy);
    addChild(blastParticle, 10);
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetBubbleParticle, 2);

    // The more button never comes on screen: it and its bubble move in a far-away column.
    btnMore = LumButtonImage::imageAdd("cloth_mainScreen_more.png", "cloth_mainScreen_more.png",
                                       this, &HelloWorld::fun_MoreAction);
    btnMore->setScale(0.3f * sx, 0.3f * sy);
    moreMenu = LumButton::btnAdd(btnMore, this, kFarX * sx, -1000 * sy);
    moreMenu->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(2),
                                                     backOutMove(2, design_.point(kFarX, 90))));
    moreBubble = addImage(kBubbleImage, kFarX, -1000);
    moreBubble->applyScale(2 * s);
    moreBubble->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(2),
                                                       backOutMove(2, design_.point(kFarX, 87))));
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetMoreBubble, 4);

    btnPlay = LumButtonImage::imageAdd("cloth_mainScreen_play.png", "cloth_mainScreen_play.png",
                                       this, &HelloWorld::fun_PlayAction);
    btnPlay->setScale(0.2f * sx, 0.2f * sy);
    playMenu = LumButton::btnAdd(btnPlay, this, kPlayRest.x * sx, -1000 * sy);
    playMenu->applyTouchEnabled(false);  // until the opening is over
    playMenu->applyAction(LumSequence::applySequence(
        LumDelayTime::applyDelayTime(4), backOutMove(2, design_.point(kPlayRest.x, kPlayRest.y))));
    playBubble = addImage(kBubbleImage, kPlayRest.x, -1000);
    playBubble->applyScale(3 * s);
    playBubble->applyAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(4),
                                                       backOutMove(2, design_.point(828, 239))));
    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_ResetPlayBubble, 5);

    btnHomeSound =
        LumButtonImage::imageAdd("cloth_mainScreen_sound.png", "cloth_mainScreen_sound.png", this,
                                 &HelloWorld::fun_SoundAction);
    btnHomeSound->setScale(sx, sy);
    btnHomeSound->applyAnchorPoint(0.5f, 0.85f);  // it swings about its string
    soundMenu = LumButton::btnAdd(btnHomeSound, this, 795 * sx, 610 * sy);
    soundNote1 = addImage("cloth_mainScreen_sound1.png", kNoteStart.x, kNoteStart.y - i5);
    soundNote1->setScale(0.2f * sx, 0.2f * sy);
    soundNote2 = addImage("cloth_mainScreen_sound2.png", kNoteStart.x, kNoteStart.y - i5);
    soundNote2->setScale(0.2f * sx, 0.2f * sy);
    waterDrop = addImage("WaterDrop_Animation1.png", 138, 154);
    waterDrop->setScale(sx, 0.8f * sy);
    reorderChild(waterDrop, 1);

    fun_bubbleCreate();

    LumArray* frames = LumArray::create();
    for (int i = 2; i <= 10; ++i)
        frames->setObject(LumString::stringWithFormat("WaterDrop_Animation%d.png", i));
    frames->setObject(LumString::stringWithFormat("WaterDrop_Animation1.png"));
    waterDrop->applyAction(
        LumRepeatForever::applyRepeatForever(LumFrameAnimation::applyFrame(0.05f, frames)));

    fun_SetWhiteBubblePosition();
    fun_createWhiteBubble();
    fun_WhiteBubbleAction();

    fun_CreateScreenBubble();
    fun_ScreenBubbleAction();

    LumTimer::LumScheduleOnce(this, &HelloWorld::fun_soundImages, 2);
    LumTimer::LumScheduleOnce(this, &HelloWorld::enableTouch, 6);
    setTouchEnabled(false);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Helloworld");

    startBannerRoom();
    return true;
}

void HelloWorld::fun_bubbleCreate() {
    const float s = design_.s;
    const float i5 = static_cast<float>(gameState().I5_Height);
    for (std::size_t i = 0; i < washBubbles.size(); ++i) {
        washBubbles[i] = addImage(kBubbleImage, kWashBubbles[0].start.x, kWashBubbles[0].start.y);
        washBubbles[i]->applyScale(0.2f * s);
        if (i > 0) {
            const scenekit::Vec2 at =
                design_.point(kWashBubbles[i].start.x, kWashBubbles[i].start.y);
            washBubbles[i]->setPosition(at);
        }
    }
    for (std::size_t i = 0; i < washBubbles.size(); ++i) {
        const WashBubble& row = kWashBubbles[i];
        LumImage* bubble = washBubbles[i];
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

void HelloWorld::fun_createWhiteBubble() {
    for (std::size_t i = 0; i < whiteBubbles.size(); ++i) {
        const float u = unitOpen();
        const float v = unitOpen();
        LumImage* bubble = addImage("whitebubble.png", 222 + u * 148, 117 + v * 48);
        if (i < whiteBubbleSpots.size())
            bubble->setPosition(design_.point(whiteBubbleSpots[i].x, whiteBubbleSpots[i].y));
        bubble->applyScale(design_.s);
        reorderChild(bubble, 2);
        whiteBubbles[i] = bubble;
    }
}

void HelloWorld::fun_WhiteBubbleAction() {
    for (LumImage* bubble : whiteBubbles) {
        const float d1 = uniformClosed(1, 3);
        const float d2 = uniformClosed(1, 3);
        const float k1 = uniformClosed(0.8f, 2.0f);
        const float k2 = uniformClosed(0.8f, 1.0f);
        bubble->applyAction(LumRepeatForever::applyRepeatForever(
            LumSequence::applySequence(LumScaleTo::applyScale(d1, k1 * design_.s),
                                       LumScaleTo::applyScale(d2, k2 * design_.s))));
    }
}

void HelloWorld::burst(scenekit::Node* at, LumImage* bubble, float fade, scenekit::Node* grown) {
    if (at) blastParticle->setPosition(at->position());
    blastParticle->resetSystem();
    bubble->applyAction(LumFadeOut::applyFadeOut(fade));
    grown->runAction(LumSequence::applySequence(LumDelayTime::applyDelayTime(0.2f),
                                                LumScaleTo::applyScale(1, design_.sx, design_.sy)));
}

void HelloWorld::fun_ResetBubbleParticle(float /*dt*/) {
    burst(nullptr, titleBubble, 0.2f, titleImage);
}

void HelloWorld::fun_ResetMoreBubble(float /*dt*/) {
    burst(moreMenu, moreBubble, 0.1f, btnMore);
}

void HelloWorld::fun_ResetPlayBubble(float /*dt*/) {
    burst(playMenu, playBubble, 0.1f, btnPlay);  // the menu is still rising
}

void HelloWorld::enableTouch(float /*dt*/) {
    setTouchEnabled(true);
    playMenu->applyTouchEnabled(true);
}

void HelloWorld::fun_titleSoundReset(float /*dt*/) {
    titleSoundBusy = 0;
}

void HelloWorld::fun_soundImages(float /*dt*/) {
    const float i5 = static_cast<float>(gameState().I5_Height);
    const scenekit::Vec2 start = design_.point(kNoteStart.x, kNoteStart.y - i5);
    const scenekit::Vec2 top = design_.point(kNoteTop.x, kNoteTop.y - i5);
    const std::array<std::pair<LumImage*, float>, 2> notes{
        {{soundNote1, 1.0f}, {soundNote2, 1.7f}}};
    const int sound = gameState().status_sound;
    for (const auto& [note, delay] : notes) {
        if (sound == 1) {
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

void HelloWorld::fun_SoundAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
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

void HelloWorld::touchesEnded(const scenekit::TouchSet& touches) {
    scenekit::Vec2 inLayer;
    touchPoints(touches, touchPoint, inLayer);
}
