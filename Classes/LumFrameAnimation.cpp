// SPDX-License-Identifier: MIT
#include "LumFrameAnimation.h"

#include "LumString.h"

scenekit::Animate* LumFrameAnimation::applyFrame(float delay, LumArray* frames) {
    if (!frames) return nullptr;
    // Filled completely before the action is created from it.
    scenekit::Animation* animation = scenekit::Animation::create();
    animation->setDelayPerFrame(delay);
    for (int i = 0; i < frames->fetchObjectCount(); ++i)
        if (auto* name = dynamic_cast<LumString*>(frames->fetchObject(i)))
            animation->addSpriteFrameWithFileName(name->fetchstring());  // logs a missing file
    return scenekit::Animate::create(animation);
}
