// SPDX-License-Identifier: MIT
#pragma once

namespace scenekit::easing {

// Easing curves: progress 0..1 in, eased progress out. Every curve maps 0 to 0 and 1 to 1; back
// and elastic curves leave 0..1 on the way.

float linear(float t);

// Power curves with exponent `rate`.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Overshoot 1.70158 (about 10 %); the in-out form scales it by 1.525.
inline constexpr float kBackOvershoot = 1.70158f;
float backIn(float t);
float backOut(float t);
float backInOut(float t);

// Decaying sine waves with `period` (in progress units).
inline constexpr float kElasticPeriod = 0.3f;
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// A ball dropped on the floor: four bounces of shrinking height.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace scenekit::easing
