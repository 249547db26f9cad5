// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/actions/easing.h"
#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Wraps a timed action and reshapes its progress with a curve; it has the inner action's
// duration. The plain form passes progress through unchanged. Factories return null for a null
// action.
class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* action);

    ActionInterval* innerAction() const { return inner_.get(); }
    virtual float ease(float t) const { return t; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    bool initWithAction(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
};

// An easing with a fixed curve.
template <float (*Curve)(float), class Base = ActionEase>
class EaseCurve final : public Base {
public:
    static EaseCurve* create(ActionInterval* action) {
        auto* e = makeAutoreleased<EaseCurve>();
        return e->initWithAction(action) ? e : nullptr;
    }
    float ease(float t) const override { return Curve(t); }
};

// Easings with a rate: the exponent of the power curves.
class EaseRateAction : public ActionEase {
public:
    float rate() const { return rate_; }
    void setRate(float rate);  // not finite or not positive: 1

protected:
    float rate_ = 1;
};

template <float (*Curve)(float, float)>
class EaseRateCurve final : public EaseRateAction {
public:
    static EaseRateCurve* create(ActionInterval* action, float rate) {
        auto* e = makeAutoreleased<EaseRateCurve>();
        if (!e->initWithAction(action)) return nullptr;
        e->setRate(rate);
        return e;
    }
    float ease(float t) const override { return Curve(t, rate_); }
};

// Elastic easings share a period; the plain form keeps the period and passes progress through.
class EaseElastic : public ActionEase {
public:
    static EaseElastic* create(ActionInterval* action, float period = easing::kElasticPeriod);

    float period() const { return period_; }
    void setPeriod(float period);  // not finite or not positive: the default

protected:
    float period_ = easing::kElasticPeriod;
};

template <float (*Curve)(float, float)>
class EaseElasticCurve final : public EaseElastic {
public:
    static EaseElasticCurve* create(ActionInterval* action, float period = easing::kElasticPeriod) {
        auto* e = makeAutoreleased<EaseElasticCurve>();
        if (!e->initWithAction(action)) return nullptr;
        e->setPeriod(period);
        return e;
    }
    float ease(float t) const override { return Curve(t, period_); }
};

// The bounce family; the plain form passes progress through.
class EaseBounce : public ActionEase {
public:
    static EaseBounce* create(ActionInterval* action);
};

using EaseIn = EaseRateCurve<easing::powerIn>;
using EaseOut = EaseRateCurve<easing::powerOut>;
using EaseInOut = EaseRateCurve<easing::powerInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseElasticIn = EaseElasticCurve<easing::elasticIn>;
using EaseElasticOut = EaseElasticCurve<easing::elasticOut>;
using EaseElasticInOut = EaseElasticCurve<easing::elasticInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn, EaseBounce>;
using EaseBounceOut = EaseCurve<easing::bounceOut, EaseBounce>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut, EaseBounce>;

}  // namespace scenekit
