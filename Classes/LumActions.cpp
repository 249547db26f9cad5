// SPDX-License-Identifier: MIT
#include "LumActions.h"

#include <algorithm>

using namespace scenekit;

namespace {

// Turns the game's action calls into engine actions, mostly by passing the arguments straight on.
// Sequences and spawns do more: a pair, an array or a variable argument list is first gathered
// into one vector, and fromList() then builds the action or gives null if nothing was gathered.
// The array form keeps only entries that really are finite-time actions, in their order.
std::vector<FiniteTimeAction*> actionsOf(LumArray* array) {
    std::vector<FiniteTimeAction*> actions;
    // A null array ends the loop before its first pass and so counts as an empty one.
    for (int i = 0; array && i < array->fetchObjectCount(); ++i)
        if (auto* action = dynamic_cast<FiniteTimeAction*>(array->fetchObject(i)))
            actions.push_back(action);
    return actions;
}

// Skips nulls instead of stopping at the first, so a pair of null and B still yields B, whereas in
// the variadic applySequence() a leading null ends the list.
std::vector<FiniteTimeAction*> withoutNulls(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(list),
                 [](FiniteTimeAction* a) { return a != nullptr; });
    return list;
}

}  // namespace

MoveTo* LumMoveTo::applyMove(float duration, float x, float y) {
    return MoveTo::create(duration, {x, y});
}

MoveBy* LumMoveBy::applyMove(float duration, float dx, float dy) {
    return MoveBy::create(duration, {dx, dy});
}

ScaleTo* LumScaleTo::applyScale(float duration, float scale) {
    return ScaleTo::create(duration, scale);
}

ScaleTo* LumScaleTo::applyScale(float duration, float scaleX, float scaleY) {
    return ScaleTo::create(duration, scaleX, scaleY);
}

ScaleBy* LumScaleBy::applyScale(float duration, float factor) {
    return ScaleBy::create(duration, factor);
}

ScaleBy* LumScaleBy::applyScale(float duration, float factorX, float factorY) {
    return ScaleBy::create(duration, factorX, factorY);
}

RotateBy* LumRotateBy::applyRotate(float duration, float degrees) {
    return RotateBy::create(duration, degrees);
}

// Builds a RotateBy despite the name: 5 and then -5 brings a node back to its starting angle, and
// repeating 5 turns it further each time.
RotateBy* LumRotateTo::applyRotate(float duration, float degrees) {
    return RotateBy::create(duration, degrees);
}

// `x` and `y` are the landing point, unlike the offsets that LumJumpBy takes.
JumpTo* LumJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
    return JumpTo::create(duration, {x, y}, height, jumps);
}

JumpBy* LumJumpBy::applyJump(float duration, float dx, float dy, float height, int jumps) {
    return JumpBy::create(duration, {dx, dy}, height, jumps);
}

// ---- sequences and spawns ----

Sequence* LumSequence::fromList(const std::vector<FiniteTimeAction*>& actions) {
    // Answers the empty list here, so the engine's create() is only called with at least one
    // action; callers have to expect null.
    return actions.empty() ? nullptr : Sequence::create(actions);
}

// With one null argument the result is a sequence of the single remaining action; with two it is
// null.
Sequence* LumSequence::applyWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return fromList(withoutNulls({first, second}));
}

Sequence* LumSequence::applyWithArray(LumArray* actions) {
    return fromList(actionsOf(actions));
}

// The caller keeps charge of `rest`: it starts the list, ends it with va_end and should not read
// further arguments from it after this call.
Sequence* LumSequence::applyWithVariableList(FiniteTimeAction* first, va_list rest) {
    return fromList(lumListFromVaList(first, rest));
}

Spawn* LumSpawn::fromList(const std::vector<FiniteTimeAction*>& actions) {
    return actions.empty() ? nullptr : Spawn::create(actions);
}

// Drops nulls as the pair form of LumSequence does, so one usable action is enough for a group.
Spawn* LumSpawn::applyWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return fromList(withoutNulls({first, second}));
}

Spawn* LumSpawn::applyWithArray(LumArray* actions) {
    return fromList(actionsOf(actions));
}

Spawn* LumSpawn::applyWithVariableList(FiniteTimeAction* first, va_list rest) {
    return fromList(lumListFromVaList(first, rest));
}

Repeat* LumRepeat::applyRepeat(FiniteTimeAction* action, int times) {
    // The clamp must come before the cast: -3 becomes 0, while casting it directly would give a
    // count of over four billion.
    return Repeat::create(action, static_cast<unsigned>(std::max(times, 0)));
}

// The result never finishes by itself, so it runs until it is stopped, and a step placed after it
// in a sequence would not be reached.
RepeatForever* LumRepeatForever::applyRepeatForever(FiniteTimeAction* action) {
    return RepeatForever::create(action);
}

// ---- easing ----

ActionEase* LumEaseBackIn::applyAction(ActionInterval* action) {
    // The easings take an ActionInterval, which is narrower than the FiniteTimeAction of the
    // lists, so a plain FiniteTimeAction pointer does not compile here.
    return EaseBackIn::create(action);
}
ActionEase* LumEaseBackOut::applyAction(ActionInterval* action) {
    return EaseBackOut::create(action);
}
ActionEase* LumEaseBackInOut::applyAction(ActionInterval* action) {
    return EaseBackInOut::create(action);
}

ActionEase* LumEaseIn::applyEaseIn(ActionInterval* action, float rate) {
    return EaseIn::create(action, rate);
}
ActionEase* LumEaseOut::applyEaseOut(ActionInterval* action, float rate) {
    return EaseOut::create(action, rate);
}
ActionEase* LumEaseInOut::applyEaseInOut(ActionInterval* action, float rate) {
    return EaseInOut::create(action, rate);
}

// `period` has a default in the header, so callers may leave it out; the In, Out and InOut forms
// below share that default.
ActionEase* LumEaseElastic::applyEaseElastic(ActionInterval* action, float period) {
    return EaseElastic::create(action, period);
}
ActionEase* LumEaseElasticIn::applyEaseElasticIn(ActionInterval* action, float period) {
    return EaseElasticIn::create(action, period);
}
ActionEase* LumEaseElasticOut::applyEaseElasticOut(ActionInterval* action, float period) {
    return EaseElasticOut::create(action, period);
}
ActionEase* LumEaseElasticInOut::applyEaseElasticInOut(ActionInterval* action, float period) {
    return EaseElasticInOut::create(action, period);
}

ActionEase* LumEaseBounce::applyEaseBounce(ActionInterval* action) {
    return EaseBounce::create(action);
}
ActionEase* LumEaseBounceIn::applyEaseBounceIn(ActionInterval* action) {
    return EaseBounceIn::create(action);
}
ActionEase* LumEaseBounceOut::applyEaseBounceOut(ActionInterval* action) {
    return EaseBounceOut::create(action);
}
ActionEase* LumEaseBounceInOut::applyEaseBounceInOut(ActionInterval* action) {
    return EaseBounceInOut::create(action);
}

// ---- pauses, visibility, fades, bare actions ----

DelayTime* LumDelayTime::applyDelayTime(float duration) {
    return DelayTime::create(duration);
}

Hide* LumHide::create() {
    return Hide::create();
}

Show* LumShow::create() {
    return Show::create();
}

FadeIn* LumFadeIn::applyFadeIn(float duration) {
    return FadeIn::create(duration);
}

FadeOut* LumFadeOut::applyFadeOut(float duration) {
    return FadeOut::create(duration);
}

// The opacity is eight bits wide, so a larger integer wraps before it arrives: 256 becomes 0.
FadeTo* LumFadeTo::applyFade(float duration, std::uint8_t opacity) {
    return FadeTo::create(duration, opacity);
}

// Returned as a plain Action, which the typed sequence and spawn calls do not accept as a step.
Action* LumAction::create() {
    return Action::create();
}

// Being an ActionInterval, this one can be put in a sequence or wrapped in an easing, where it
// takes up `duration` seconds.
ActionInterval* LumActionInterval::applyActionInterval(float duration) {
    return ActionInterval::create(duration);
}
