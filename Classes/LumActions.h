// SPDX-License-Identifier: MIT
#pragma once

#include <cstdarg>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "LumArray.h"
#include "LumNullTerminated.h"
#include "scenekit/actions/actions.h"

// Factories for the engine's timed actions. Each returns a new autoreleased action to run at once
// (applyAction) or to nest; durations in seconds, positions in the parent's space, degrees
// clockwise, opacities 0..255.

class LumMoveTo {
public:
    LumMoveTo() = delete;
    static scenekit::MoveTo* applyMove(float duration, float x, float y);
};

class LumMoveBy {
public:
    LumMoveBy() = delete;
    static scenekit::MoveBy* applyMove(float duration, float dx, float dy);
};

class LumScaleTo {
public:
    LumScaleTo() = delete;
    static scenekit::ScaleTo* applyScale(float duration, float scale);
    static scenekit::ScaleTo* applyScale(float duration, float scaleX, float scaleY);
};

class LumScaleBy {
public:
    LumScaleBy() = delete;
    static scenekit::ScaleBy* applyScale(float duration, float factor);
    static scenekit::ScaleBy* applyScale(float duration, float factorX, float factorY);
};

class LumRotateBy {
public:
    LumRotateBy() = delete;
    static scenekit::RotateBy* applyRotate(float duration, float degrees);
};

// Relative like LumRotateBy, not to an absolute angle: the game's spins and tilts add up.
class LumRotateTo {
public:
    LumRotateTo() = delete;
    static scenekit::RotateBy* applyRotate(float duration, float degrees);
};

class LumJumpTo {
public:
    LumJumpTo() = delete;
    static scenekit::JumpTo* applyJump(float duration, float x, float y, float height, int jumps);
};

class LumJumpBy {
public:
    LumJumpBy() = delete;
    static scenekit::JumpBy* applyJump(float duration, float dx, float dy, float height, int jumps);
};

// One after the other. Lists end with a null; everything after the first null is ignored, and
// a list without any action gives no action (null).
class LumSequence {
public:
    LumSequence() = delete;
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::FiniteTimeAction*>&&...) static scenekit::
        Sequence* applySequence(scenekit::FiniteTimeAction* first, Rest... rest) {
        return fromList(lumListUntilNull<scenekit::FiniteTimeAction>(first, rest...));
    }
    static scenekit::Sequence* applyWithTwoActions(scenekit::FiniteTimeAction* first,
                                                   scenekit::FiniteTimeAction* second);
    static scenekit::Sequence* applyWithArray(LumArray* actions);  // non-actions are skipped
    // `rest` holds FiniteTimeAction pointers up to a null.
    static scenekit::Sequence* applyWithVariableList(scenekit::FiniteTimeAction* first,
                                                     va_list rest);

private:
    static scenekit::Sequence* fromList(const std::vector<scenekit::FiniteTimeAction*>& actions);
};

// All at once; the group lasts as long as the longest. Lists as for LumSequence.
class LumSpawn {
public:
    LumSpawn() = delete;
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::FiniteTimeAction*>&&...) static scenekit::
        Spawn* applySpawn(scenekit::FiniteTimeAction* first, Rest... rest) {
        return fromList(lumListUntilNull<scenekit::FiniteTimeAction>(first, rest...));
    }
    static scenekit::Spawn* applyWithTwoActions(scenekit::FiniteTimeAction* first,
                                                scenekit::FiniteTimeAction* second);
    static scenekit::Spawn* applyWithArray(LumArray* actions);
    static scenekit::Spawn* applyWithVariableList(scenekit::FiniteTimeAction* first, va_list rest);

private:
    static scenekit::Spawn* fromList(const std::vector<scenekit::FiniteTimeAction*>& actions);
};

class LumRepeat {
public:
    LumRepeat() = delete;
    // A negative count counts as none.
    static scenekit::Repeat* applyRepeat(scenekit::FiniteTimeAction* action, int times);
};

class LumRepeatForever {
public:
    LumRepeatForever() = delete;
    static scenekit::RepeatForever* applyRepeatForever(scenekit::FiniteTimeAction* action);
};

// Easings wrap a timed action; a null action gives null.
class LumEaseBackIn {
public:
    LumEaseBackIn() = delete;
    static scenekit::ActionEase* applyAction(scenekit::ActionInterval* action);
};

class LumEaseBackOut {
public:
    LumEaseBackOut() = delete;
    static scenekit::ActionEase* applyAction(scenekit::ActionInterval* action);
};

class LumEaseBackInOut {
public:
    LumEaseBackInOut() = delete;
    static scenekit::ActionEase* applyAction(scenekit::ActionInterval* action);
};

class LumEaseIn {
public:
    LumEaseIn() = delete;
    static scenekit::ActionEase* applyEaseIn(scenekit::ActionInterval* action, float rate);
};

class LumEaseOut {
public:
    LumEaseOut() = delete;
    static scenekit::ActionEase* applyEaseOut(scenekit::ActionInterval* action, float rate);
};

class LumEaseInOut {
public:
    LumEaseInOut() = delete;
    static scenekit::ActionEase* applyEaseInOut(scenekit::ActionInterval* action, float rate);
};

class LumEaseElastic {
public:
    LumEaseElastic() = delete;
    static scenekit::ActionEase* applyEaseElastic(scenekit::ActionInterval* action,
                                                  float period = scenekit::easing::kElasticPeriod);
};

class LumEaseElasticIn {
public:
    LumEaseElasticIn() = delete;
    static scenekit::ActionEase* applyEaseElasticIn(
        scenekit::ActionInterval* action, float period = scenekit::easing::kElasticPeriod);
};

class LumEaseElasticOut {
public:
    LumEaseElasticOut() = delete;
    static scenekit::ActionEase* applyEaseElasticOut(
        scenekit::ActionInterval* action, float period = scenekit::easing::kElasticPeriod);
};

class LumEaseElasticInOut {
public:
    LumEaseElasticInOut() = delete;
    static scenekit::ActionEase* applyEaseElasticInOut(
        scenekit::ActionInterval* action, float period = scenekit::easing::kElasticPeriod);
};

class LumEaseBounce {
public:
    LumEaseBounce() = delete;
    static scenekit::ActionEase* applyEaseBounce(scenekit::ActionInterval* action);
};

class LumEaseBounceIn {
public:
    LumEaseBounceIn() = delete;
    static scenekit::ActionEase* applyEaseBounceIn(scenekit::ActionInterval* action);
};

class LumEaseBounceOut {
public:
    LumEaseBounceOut() = delete;
    static scenekit::ActionEase* applyEaseBounceOut(scenekit::ActionInterval* action);
};

class LumEaseBounceInOut {
public:
    LumEaseBounceInOut() = delete;
    static scenekit::ActionEase* applyEaseBounceInOut(scenekit::ActionInterval* action);
};

class LumDelayTime {
public:
    LumDelayTime() = delete;
    static scenekit::DelayTime* applyDelayTime(float duration);
};

class LumHide {
public:
    LumHide() = delete;
    static scenekit::Hide* create();
};

class LumShow {
public:
    LumShow() = delete;
    static scenekit::Show* create();
};

class LumFadeIn {
public:
    LumFadeIn() = delete;
    static scenekit::FadeIn* applyFadeIn(float duration);
};

class LumFadeOut {
public:
    LumFadeOut() = delete;
    static scenekit::FadeOut* applyFadeOut(float duration);
};

class LumFadeTo {
public:
    LumFadeTo() = delete;
    static scenekit::FadeTo* applyFade(float duration, std::uint8_t opacity);
};

// Call-backs: `fn` is a member function of `target`'s class (or of a base of it). The target is
// retained while the action lives, so it is alive whenever the call runs. Null target or
// function: no action.
class LumCallFunc {
public:
    LumCallFunc() = delete;
    template <class T>
    static scenekit::CallFunc* create(std::type_identity_t<T>* target, void (T::*fn)()) {
        return scenekit::CallFunc::create<T>(target, fn);
    }
};

// The call gets the node running the action.
class LumCallFuncN {
public:
    LumCallFuncN() = delete;
    template <class T>
    static scenekit::CallFuncN* create(std::type_identity_t<T>* target,
                                       void (T::*fn)(scenekit::Node*)) {
        return scenekit::CallFuncN::create<T>(target, fn);
    }
};

// The call gets that node and `data` (not owned).
class LumCallFuncND {
public:
    LumCallFuncND() = delete;
    template <class T>
    static scenekit::CallFuncND* create(std::type_identity_t<T>* target,
                                        void (T::*fn)(scenekit::Node*, void*), void* data) {
        return scenekit::CallFuncND::create<T>(target, fn, data);
    }
};

// The call gets `object`, retained while the action lives.
class LumCallFuncO {
public:
    LumCallFuncO() = delete;
    template <class T>
    static scenekit::CallFuncO* create(std::type_identity_t<T>* target,
                                       void (T::*fn)(scenekit::Ref*), scenekit::Ref* object) {
        return scenekit::CallFuncO::create<T>(target, fn, object);
    }
};

// A bare action (done at once) and a bare timed one; neither changes anything.
class LumAction {
public:
    LumAction() = delete;
    static scenekit::Action* create();
};

class LumActionInterval {
public:
    LumActionInterval() = delete;
    static scenekit::ActionInterval* applyActionInterval(float duration);
};
