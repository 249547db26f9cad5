// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "LumArray.h"
#include "LumScrollingMenu.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/sprite.h"

// A pager: a strip of page buttons (a LumScrollingMenu) that the finger drags along one axis and
// that settles or flings when released. Pages can carry a lock badge ("Icon-Small.png").
//
// The strip starts with its first page at the window's left (or top) edge and can travel until
// its last page reaches the opposite edge: that is its far end. Dragging follows the finger only
// while it stays within half a page of the start point across the axis.
class LumScroll : public scenekit::Layer {
public:
    enum Direction { kVertical = 0, kHorizontal = 1 };
    static constexpr int kTouchPriority = -150;   // before the strip's menu and every button
    static constexpr float kFlingThreshold = 10;  // points of the last move
    static constexpr float kFlingFactor = 3;
    static constexpr float kFlingTime = 0.2f;
    static constexpr float kSettleTime = 0.1f;
    static constexpr const char* kLockImage = "Icon-Small.png";

    // `pages` holds the page buttons (other objects are skipped), `padding` the gap between
    // them, `start` where the strip lies across its axis, `direction` 1 horizontal, 0 vertical.
    static LumScroll* create(LumArray* pages, float padding, scenekit::Vec2 start, int direction);

    // Slide the strip to its far end, or back to its start (bouncing).
    void moveToNextPage();
    void moveToPreviousPage();

    // Lock badges of pages first..last (0-based); a range outside the pages is logged and ignored.
    void addLock(int first, int last);
    void removeLock(int page);
    void removeLocks();
    bool isLocked(int page) const;

    // True: the strip ignores touches and dragging; false: it takes them again.
    void touchOff(bool off);
    void applyHidden(bool hidden);
    int fetchCount() const { return static_cast<int>(badges_.size()); }
    LumScrollingMenu* strip() const { return strip_.get(); }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(scenekit::Touch* touch) override;
    void touchMoved(scenekit::Touch* touch) override;
    void touchEnded(scenekit::Touch* touch) override;

private:
    void build(const std::vector<scenekit::MenuItem*>& pages, float padding, scenekit::Vec2 start,
               bool horizontal);
    // How far the strip has travelled from its start towards its far end.
    float travel() const;
    scenekit::Vec2 positionAt(float travel) const;
    void slideTo(float travel, bool fling);

    scenekit::RefPtr<LumScrollingMenu> strip_;
    std::vector<scenekit::RefPtr<scenekit::Sprite>> badges_;  // children of their pages
    scenekit::Vec2 start_;
    scenekit::Vec2 home_;  // the strip's position at its start
    float extent_ = 0;     // travel from the start to the far end
    float band_ = 0;       // how far across the axis the finger may stray while dragging
    float lastDelta_ = 0;
    bool horizontal_ = true;
    bool off_ = false;
};
