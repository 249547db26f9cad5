// SPDX-License-Identifier: MIT
#include "LumActionEffects.h"

#include <array>
#include <vector>

#include "scenekit/actions/actions.h"
#include "scenekit/nodes/window.h"

using namespace scenekit;

namespace {

// Where an entrance starts, relative to where the node is: an offset in window widths and
// heights, a factor on each scale, and a turn in degrees.
struct EntryStart {
    float dx, dy;
    float sx, sy;
    float turn;
};

constexpr std::array<EntryStart, kEntryKindCount> kEntryStarts = {{
    {-1, 0, 1, 1, 0},    // from the left
    {1, 0, 1, 1, 0},     // from the right
    {0, 1, 1, 1, 0},     // from the top
    {0, -1, 1, 1, 0},    // from the bottom
    {0, 0, 0, 0, 0},     // grow
    {0, 0, 2, 2, 0},     // shrink
    {0, 0, 0, 1, 0},     // unfold across
    {0, 0, 1, 0, 0},     // unfold upwards
    {-1, -1, 1, 1, 0},   // from the lower left
    {1, 1, 1, 1, 0},     // from the upper right
    {0, 0, 0, 0, -360},  // spin in
}};

}  // namespace

Action* LumActionEffects::LumEntryAction(Node* node, float duration, float delay, int kind) {
    if (!node || kind < 0 || kind >= kEntryKindCount) return nullptr;
    const EntryStart& start = kEntryStarts[static_cast<std::size_t>(kind)];
    const Size window = windowSize();
    const Vec2 home = node->position();
    const float scaleX = node->scaleX(), scaleY = node->scaleY();

    std::vector<FiniteTimeAction*> back;
    if (start.dx != 0 || start.dy != 0) {
        node->setPosition(home + Vec2(start.dx * window.width, start.dy * window.height));
        back.push_back(MoveTo::create(duration, home));
    }
    if (start.sx != 1 || start.sy != 1) {
        node->setScale(scaleX * start.sx, scaleY * start.sy);
        back.push_back(ScaleTo::create(duration, scaleX, scaleY));
    }
    if (start.turn != 0) {
        node->setRotation(node->rotation() + start.turn);
        back.push_back(RotateBy::create(duration, -start.turn));
    }
    Action* entry =
        Sequence::create({DelayTime::create(delay), EaseBackOut::create(Spawn::create(back))});
    return node->runAction(entry);
}
