// SPDX-License-Identifier: MIT
#include "LumScroll.h"

#include <algorithm>
#include <cmath>

#include "scenekit/actions/actions.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/nodes/window.h"

using namespace scenekit;

// Builds a strip of page buttons and moves it with the finger. create filters the pages and build
// measures them, setting the rest position, the travel limit and one lock badge per page. Touches
// then shift the strip directly, and on release travel() decides whether it settles at an end,
// flings or stays put. Sliding goes through slideTo, which turns a travel distance back into a
// position.
LumScroll* LumScroll::create(LumArray* pages, float padding, Vec2 start, int direction) {
    auto* scroll = makeAutoreleased<LumScroll>();
    std::vector<MenuItem*> items;
    // A null array gives a strip without pages.
    for (int i = 0; pages && i < pages->fetchObjectCount(); ++i)
        if (auto* item = dynamic_cast<MenuItem*>(pages->fetchObject(i))) items.push_back(item);
    scroll->build(items, padding, start, direction == kHorizontal);
    return scroll;
}

void LumScroll::build(const std::vector<MenuItem*>& pages, float padding, Vec2 start,
                      bool horizontal) {
    horizontal_ = horizontal;
    start_ = start;
    const Size window = windowSize();
    float length = 0;  // of the strip along its axis, a padding per page
    for (MenuItem* page : pages) {
        // The content size is unscaled, so the scale is multiplied in to get the room a page takes
        // on the strip.
        const Size size{page->contentSize().width * page->scaleX(),
                        page->contentSize().height * page->scaleY()};
        length += (horizontal ? size.width : size.height) + padding;
        // Ends up as half the thickness of the thickest page, measured across the axis.
        band_ = std::max(band_, (horizontal ? size.height : size.width) / 2);

        Sprite* badge = Sprite::create(kLockImage);
        // The badge is a child of the page, so its centre is given in the page's own unscaled
        // coordinates.
        badge->setPosition(page->contentSize().width / 2, page->contentSize().height / 2);
        badge->setVisible(false);
        page->addChild(badge, 10);
        // Badges are stored in page order, so a page's index is also its badge's index, and
        // fetchCount() relies on there being one for each page.
        badges_.emplace_back(badge);
    }

    strip_ = LumScrollingMenu::createWithArray(pages);
    if (horizontal) {
        strip_->alignItemsHorizontallyWithPadding(padding);
        // The position is the strip's middle, so half the length puts its left edge at 0. Three
        // pages 100 wide with padding 20 give length 360 and home x 180; in a window 320 wide the
        // extent is 40.
        home_ = {length / 2, start.y};
        // A strip shorter than the window gets extent 0, so it has nowhere to travel and both ends
        // are the same place.
        extent_ = std::max(0.0f, length - window.width);
    } else {
        strip_->alignItemsVerticallyWithPadding(padding);
        // The y axis points up, so the top edge meets the window's top: height 480 and length 600
        // give y 180.
        home_ = {start.x, window.height - length / 2};
        extent_ = std::max(0.0f, length - window.height);
    }
    strip_->setPosition(home_);
    addChild(strip_);
}

// ---- sliding ----

float LumScroll::travel() const {
    const Vec2 p = strip_->position();
    return horizontal_ ? home_.x - p.x : p.y - home_.y;
}

// The inverse of travel(). Moving towards the far end lowers x but raises y, hence the opposite
// signs.
Vec2 LumScroll::positionAt(float t) const {
    return horizontal_ ? Vec2(home_.x - t, home_.y) : Vec2(home_.x, home_.y + t);
}

void LumScroll::slideTo(float t, bool fling) {
    // Stops the earlier slide first, or two moves would set the strip's position at once.
    strip_->stopAllActions();
    ActionInterval* move = MoveTo::create(fling ? kFlingTime : kSettleTime, positionAt(t));
    ActionEase* eased =
        fling ? static_cast<ActionEase*>(EaseBackOut::create(move)) : EaseBounceOut::create(move);
    strip_->runAction(eased);
}

void LumScroll::moveToNextPage() {
    slideTo(extent_, false);
}

void LumScroll::moveToPreviousPage() {
    slideTo(0, false);
}

// ---- locks ----

void LumScroll::addLock(int first, int last) {
    // A range that is partly outside is refused whole: with 3 pages, addLock(1, 3) locks nothing.
    if (first < 0 || last >= fetchCount() || first > last) {
        log("Invalid Number - Please enter valid range");
        return;
    }
    for (int i = first; i <= last; ++i) badges_[static_cast<std::size_t>(i)]->setVisible(true);
}

void LumScroll::removeLock(int page) {
    if (page >= 0 && page < fetchCount())
        badges_[static_cast<std::size_t>(page)]->setVisible(false);
}

void LumScroll::removeLocks() {
    for (const auto& badge : badges_) badge->setVisible(false);
}

bool LumScroll::isLocked(int page) const {
    return page >= 0 && page < fetchCount() && badges_[static_cast<std::size_t>(page)]->isVisible();
}

// ---- switches ----

void LumScroll::touchOff(bool off) {
    off_ = off;
    // The strip's menu handles touches on its own, so off_ alone would still let its buttons be
    // pressed.
    strip_->setTouchEnabled(!off);
}

// Hides only the strip, not this layer; touchBegan checks the same flag, so a hidden strip cannot
// be dragged.
void LumScroll::applyHidden(bool hidden) {
    strip_->setVisible(!hidden);
}

// ---- touches ----

void LumScroll::onEnter() {
    Layer::onEnter();
    if (auto* d = Service<TouchDispatcher>::get())
        d->addTargetedDelegate(this, this, kTouchPriority, false);
}

// Undoes the registration made in onEnter, so the dispatcher stops calling this layer once it has
// left the scene.
void LumScroll::onExit() {
    if (auto* d = Service<TouchDispatcher>::get())
        d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool LumScroll::touchBegan(Touch* /*touch*/) {
    if (off_ || !strip_->isVisible()) return false;
    strip_->stopAllActions();  // a finger catches a sliding strip
    // Clears the previous drag's movement, so a plain tap cannot set off a fling.
    lastDelta_ = 0;
    return true;
}

void LumScroll::touchMoved(Touch* touch) {
    if (off_) return;
    const Vec2 now = touch->location();
    const Vec2 before = touch->previousLocation();
    // Measured from start_, not from where the finger went down: with start_.y 160 and a band of
    // 50, a horizontal strip follows the finger between y 110 and 210.
    const float across = horizontal_ ? now.y - start_.y : now.x - start_.x;
    if (std::abs(across) > band_) return;
    lastDelta_ = horizontal_ ? now.x - before.x : now.y - before.y;
    const Vec2 p = strip_->position();
    strip_->setPosition(horizontal_ ? Vec2(p.x + lastDelta_, p.y) : Vec2(p.x, p.y + lastDelta_));
}

void LumScroll::touchEnded(Touch* /*touch*/) {
    if (off_) return;
    const float t = travel();
    if (t < 0) {
        moveToPreviousPage();  // dragged back past the first page
    } else if (t > extent_) {
        moveToNextPage();  // dragged on past the last page
    } else if (std::abs(lastDelta_) > kFlingThreshold) {
        // The strip moves the way the finger went; travel runs the other way along x.
        const float push = kFlingFactor * (horizontal_ ? -lastDelta_ : lastDelta_);
        // At travel 100 of 400, a last move of -20 along x pushes by 60 and slides to 160. The
        // clamp keeps the target between the two ends.
        slideTo(std::clamp(t + push, 0.0f, extent_), true);
    }
}
