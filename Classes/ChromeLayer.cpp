// SPDX-License-Identifier: MIT
#include "ChromeLayer.h"

#include "GameState.h"
#include "LumActions.h"
#include "LumSound.h"
#include "LumTimer.h"

namespace {
// Builds the settings gear, its folding panel and the previous and next buttons from the scene's
// chrome table, and answers their taps. buildChromeButtons has to run before turnPanel, which uses
// the button and menu pointers unchecked. A navigation tap pulses its button, stores a screen id
// in navigateId and schedules the change of screen. The sound button flips status_sound in the
// shared GameState, which fun_LoadSound reads to pick the picture.
constexpr const char* kSoundOn = "cloth_btn_sound-on.png";
constexpr const char* kSoundOff = "cloth_btn_sound-off.png";
constexpr float kNavigateDelay = 0.5f;
constexpr float kGearTurnSeconds = 1;
constexpr float kPanelSeconds = 0.5f;
constexpr float kSoundButtonLag = 0.2f;  // the sound button follows the menu button

// RotateBy adds to the current angle, so a turn cut off at 130 degrees and reversed by -360 would
// stop at -230. Ending with this brings the button back to exactly 0.
scenekit::FiniteTimeAction* upright() {
    return scenekit::RotateTo::create(0, 0);  // an absolute angle, at once
}
}  // namespace

// Wraps the button in a menu of its own, so touches can be switched for one button alone, and
// returns that menu, not the button.
LumButton* ChromeLayer::addButton(LumButtonImage* button, scenekit::Vec2 designPoint) {
    const scenekit::Vec2 at = design_.point(designPoint.x, designPoint.y);
    LumButton* menu = LumButton::btnAdd(button, this, at.x, at.y);
    reorderChild(menu, kChromeZ);
    return menu;
}

void ChromeLayer::buildChromeButtons() {
    // buttons() dereferences this pointer, so the check must come first. Without a table nothing
    // is built and the button pointers stay null.
    if (!chrome().buttons) return;
    const ChromeButtons& table = buttons();
    const float s = design_.s;

    btnSetting = LumButtonImage::imageAdd("cloth_btn_setting.png", "cloth_btn_setting.png", this,
                                          &ChromeLayer::fun_btnSettingAction);
    btnSetting->applyScale(s);
    // The gear turns about this anchor, a little above the middle of its picture.
    btnSetting->applyAnchorPoint(0.5f, 0.6f);
    LumButton* gearMenu = addButton(btnSetting, {70, 630});
    // I5_Height is in screen points, taken off after the design conversion.
    if (table.gearLessI5Height)
        gearMenu->applyPositionY(gearMenu->fetchPositionY() -
                                 static_cast<float>(gameState().I5_Height));

    btnMenu = LumButtonImage::imageAdd("cloth_btn_menu.png", "cloth_btn_menu.png", this,
                                       &ChromeLayer::fun_btnMenuAction);
    // Scale 0 matches isSettingOpen starting at 0: the panel's buttons stay invisible until
    // turnPanel grows them.
    btnMenu->applyScale(0);
    menuOfMenu = addButton(btnMenu, {70, 520});

    btnSound = LumButtonImage::imageAdd(kSoundOn, kSoundOn, this, &ChromeLayer::fun_btnSoundAction);
    btnSound->applyScale(0);
    menuOfSound = addButton(btnSound, {70, 420});

    btnPre = LumButtonImage::imageAdd("cloth_btn_privios.png", "cloth_btn_privios.png", this,
                                      &ChromeLayer::fun_btnPreAction);
    btnPre->applyScale(s);
    addButton(btnPre, table.previous);

    // Without a next button btnNext stays null, which fun_btnNextAction checks for.
    if (table.hasNext) {
        btnNext = LumButtonImage::imageAdd("cloth_btn_next.png", "cloth_btn_next.png", this,
                                           &ChromeLayer::fun_btnNextAction);
        btnNext->applyScale(s);
        addButton(btnNext, table.next);
    }

    // The sound button was just built with the "on" picture whatever the state; this corrects it
    // on the first tick.
    LumTimer::LumScheduleOnce(this, &ChromeLayer::fun_LoadSound, 0);
}

// Opening turns everything by +360 degrees and grows the two panel buttons to the design scale;
// closing turns by -360 and shrinks them to 0.
void ChromeLayer::turnPanel(bool open) {
    const float s = design_.s;
    const float turn = open ? 360.0f : -360.0f;
    const float size = open ? s : 0.0f;

    btnSetting->stopAllActions();
    // Touches switch at once, not when the animation ends, so a panel that is still shrinking no
    // longer takes taps.
    menuOfMenu->applyTouchEnabled(open);
    menuOfSound->applyTouchEnabled(open);
    btnSetting->applyAction(
        LumSequence::applySequence(scenekit::RotateBy::create(kGearTurnSeconds, turn), upright()));

    // Each starts from wherever it is, so a second tap reverses a running animation.
    auto grow = [&](float lag) {
        return LumSequence::applySequence(
            LumDelayTime::applyDelayTime(lag),
            LumSpawn::applySpawn(LumScaleTo::applyScale(kPanelSeconds, size),
                                 scenekit::RotateBy::create(kPanelSeconds, turn)),
            upright());
    };
    btnMenu->stopAllActions();
    btnMenu->applyAction(grow(0));
    btnSound->stopAllActions();
    // The sound button finishes after 0.2 + 0.5 = 0.7 seconds, the menu button after 0.5.
    btnSound->applyAction(
        LumSequence::applySequence(LumDelayTime::applyDelayTime(kSoundButtonLag), grow(0)));
    // Set while the animation still runs, so the next gear tap already picks the opposite
    // direction.
    isSettingOpen = open ? 1 : 0;
}

void ChromeLayer::fun_btnSettingAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    if (!chrome().buttons) return;
    if (isSettingOpen == 0)
        turnPanel(true);
    else if (isSettingOpen == 1)
        turnPanel(false);
}

// Both scales are absolute, so repeated taps cannot make the button drift in size: with a design
// scale of 1.5 it goes to 1.35 and back to 1.5. The scene's row must have a button table.
void ChromeLayer::pressPulse(LumButtonImage* button) {
    const float step = buttons().pulseStep;
    button->stopAllActions();
    button->applyAction(LumSequence::applySequence(LumScaleTo::applyScale(step, 0.9f * design_.s),
                                                   LumScaleTo::applyScale(step, design_.s)));
}

void ChromeLayer::navigateLater(int id) {
    // The scheduled function gets no id as an argument, so the destination is kept in the layer; a
    // second tap within the delay overwrites it.
    navigateId = id;
    LumTimer::LumScheduleOnce(this, &SceneLayer::fun_Naviagte, kNavigateDelay);
}

void ChromeLayer::fun_btnPreAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    if (!btnPre) return;
    pressPulse(btnPre);
    int id = buttons().previousId;
    // kBySourceView is a marker, not a screen, and must be replaced before navigateLater. A
    // SourceView other than 1 or 2 leaves the button pulsed but goes nowhere.
    if (id == ChromeButtons::kBySourceView) {
        // Back to the start of the path the child chose.
        switch (gameState().SourceView) {
            case 1:
                id = ScreenId::ClothView;
                break;
            case 2:
                id = ScreenId::HandWashView;
                break;
            default:
                return;
        }
    }
    navigateLater(id);
}

void ChromeLayer::fun_btnNextAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    if (!btnNext) return;
    pressPulse(btnNext);
    navigateLater(buttons().nextId);
}

void ChromeLayer::fun_btnMenuAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    if (!btnMenu) return;
    pressPulse(btnMenu);
    navigateLater(buttons().menuId);
}

void ChromeLayer::fun_btnSoundAction(scenekit::Ref* /*sender*/) {
    LumSound::playEffect("Button.mp3");
    if (!btnSound) return;
    // A running panel spin is cut short: the button stands upright before it pulses.
    btnSound->stopAllActions();
    btnSound->applyAction(upright());
    const float step = buttons().pulseStep;
    // Ends at the full design scale even when the stop above cut the panel's growth half way.
    btnSound->applyAction(LumSequence::applySequence(LumScaleTo::applyScale(step, 0.9f * design_.s),
                                                     LumScaleTo::applyScale(step, design_.s)));

    GameState& state = gameState();
    // Switching off pauses the music but only mutes the effects, so later playEffect calls still
    // run, at volume 0. A status other than 0 or 1 changes nothing.
    if (state.status_sound == 1) {
        btnSound->changeNormalImage(kSoundOff);
        btnSound->changeSelectedImage(kSoundOff);
        LumSound::pauseMusic();
        LumSound::applyEffectsVolume(0);
        state.status_sound = 0;
    } else if (state.status_sound == 0) {
        btnSound->changeNormalImage(kSoundOn);
        btnSound->changeSelectedImage(kSoundOn);
        LumSound::resumeMusic();
        LumSound::applyEffectsVolume(1.0f);
        state.status_sound = 1;
    }
}

// Changes only the pictures; the music and the effects volume are left as they are.
void ChromeLayer::fun_LoadSound(float /*dt*/) {
    if (!btnSound) return;
    const int sound = gameState().status_sound;
    if (sound != 0 && sound != 1) return;
    const char* file = sound == 0 ? kSoundOff : kSoundOn;
    btnSound->changeNormalImage(file);
    btnSound->changeSelectedImage(file);
}
