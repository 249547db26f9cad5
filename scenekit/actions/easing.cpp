// SPDX-License-Identifier: MIT
#include "scenekit/actions/easing.h"

#include <cmath>
#include <numbers>

namespace scenekit::easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

float linear(float t) {
    return t;
}

float powerIn(float t, float rate) {
    return std::pow(t, rate);
}
float powerOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
float powerInOut(float t, float rate) {
    t *= 2;
    return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
}

float exponentialIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float exponentialInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t = t * 2 - 1;
    const float wave = std::sin((t - s) * 2 * kPi / period);
    return t < 0 ? -0.5f * std::pow(2.0f, 10 * t) * wave
                 : 0.5f * std::pow(2.0f, -10 * t) * wave + 1;
}

float bounceOut(float t) {
    // Parabolas of the same curvature (7.5625 = 2.75²) meeting the floor at 1/2.75, 2/2.75, ...
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
}

}  // namespace scenekit::easing
