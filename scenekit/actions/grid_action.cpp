// SPDX-License-Identifier: MIT
#include "scenekit/actions/grid_action.h"

#include "scenekit/base/log.h"
#include "scenekit/nodes/node.h"
#include "scenekit/nodes/window.h"

namespace scenekit {

void GridAction::initGridAction(float duration, GridSize size) {
    initWithDuration(duration);
    gridSize_ = size;
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A 1 left over from an earlier run would make stop take this run for a finished one.
    lastProgress_ = 0;
    grid_.reset();
    if (!target) return;
    GridBase* current = target->grid();
    if (current && current->reuseGrid() > 0) {
        // The kind has to match because the subclasses cast the grid to their own type without a
        // test.
        if (current->isActive() && current->isTiled() == usesTiles() &&
            current->gridSize() == gridSize_) {
            current->reuse();
            grid_ = current;
            prepare();
            return;
        }
        log("GridAction: the grid to reuse does not fit this effect; starting a new one");
    }
    Size area = target->contentSize();
    if (area.width <= 0 || area.height <= 0) area = windowSize();
    if (usesTiles())
        grid_ = TiledGrid3D::create(gridSize_, area);
    else
        grid_ = Grid3D::create(gridSize_, area);
    if (current) current->setActive(false);
    gridSize_ = grid_->gridSize();  // as built (oversized requests are cut down)
    target->setGrid(grid_.get());
    grid_->setActive(true);
    prepare();
}

void GridAction::stop() {
    // Cut short: the half-done picture is not left on screen. Only Node state is touched here,
    // since the node may be on its way out.
    if (target_ && grid_ && lastProgress_ < 1 && target_->grid() == grid_.get())
        grid_->setActive(false);
    ActionInterval::stop();
}

void GridAction::update(float progress) {
    if (!target_ || !grid_) return;
    lastProgress_ = progress;
    apply(progress);
}

StopGrid* StopGrid::create() {
    return makeAutoreleased<StopGrid>();
}

void StopGrid::update(float /*progress*/) {
    if (!target_) return;
    if (GridBase* grid = target_->grid(); grid && grid->isActive()) grid->setActive(false);
}

ReuseGrid* ReuseGrid::create(int times) {
    auto* action = makeAutoreleased<ReuseGrid>();
    action->times_ = times;
    return action;
}

void ReuseGrid::update(float /*progress*/) {
    if (!target_) return;
    // Adds to the count still pending: 1 left and times_ of 2 make 3.
    if (GridBase* grid = target_->grid(); grid && grid->isActive())
        grid->setReuseGrid(grid->reuseGrid() + times_);
}

}  // namespace scenekit
