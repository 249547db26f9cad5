// SPDX-License-Identifier: MIT
#include "LumProgressBar.h"

// Builds a ready-made bar on a multi-state timer with a single state. The state is added before
// the percentage is set, so a picture is already there; with no second state, a percentage outside
// from..to keeps that picture.
LumProgressTimerMulti* LumProgressBar::addProgressBar(const std::string& image, float from,
                                                      float to, float percentage,
                                                      scenekit::Vec2 position) {
    LumProgressTimerMulti* bar = LumProgressTimerMulti::create();
    bar->setType(scenekit::ProgressTimerType::Bar);
    bar->addState(from, to, image);
    bar->setRotation(90);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({1, 1});
    bar->setPosition(position);
    bar->setPercentage(percentage);
    return bar;
}
