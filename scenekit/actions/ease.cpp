// SPDX-License-Identifier: MIT
#include "scenekit/actions/ease.h"

#include <cmath>

#include "scenekit/base/log.h"

namespace scenekit {

ActionEase* ActionEase::create(ActionInterval* action) {
    auto* e = makeAutoreleased<ActionEase>();
    return e->initWithAction(action) ? e : nullptr;
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("Ease: no action to ease");
        return false;
    }
    inner_ = action;
    // Read once: a duration the inner action is given later does not reach the wrapper.
    initWithDuration(action->duration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Without a target the inner action is not stopped, just as update does not reach it.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The end is the end: no easing curve's rounding leaves the eased action short of it.
    if (target_) inner_->update(progress == 1 ? 1 : ease(progress));
}

void EaseRateAction::setRate(float rate) {
    rate_ = std::isfinite(rate) && rate > 0 ? rate : 1;
}

EaseElastic* EaseElastic::create(ActionInterval* action, float period) {
    auto* e = makeAutoreleased<EaseElastic>();
    if (!e->initWithAction(action)) return nullptr;
    e->setPeriod(period);
    return e;
}

void EaseElastic::setPeriod(float period) {
    period_ = std::isfinite(period) && period > 0 ? period : easing::kElasticPeriod;
}

EaseBounce* EaseBounce::create(ActionInterval* action) {
    auto* e = makeAutoreleased<EaseBounce>();
    return e->initWithAction(action) ? e : nullptr;
}

}  // namespace scenekit
