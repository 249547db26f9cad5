// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenekit/base/color.h"
#include "scenekit/base/geometry.h"
#include "scenekit/base/ref.h"
#include "scenekit/scheduler/scheduler.h"

namespace scenekit {

class Action;
class ActionManager;
class GridBase;

// The scene-graph node: a transform, children drawn by z-order, actions and schedules.
//
// Transform: scale and rotation (degrees, clockwise) turn about the anchor point; the position
// places the anchor, or the lower-left corner when the anchor is ignored for positioning.
class Node : public Ref {
public:
    Node();
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Transform
    const Vec2& position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }  // meaningful when both agree
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    const Vec2& anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const;
    const Size& contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Axis-aligned box of the content rectangle in the parent's space (hidden nodes keep theirs).
    Rect boundingBox() const;

    // Appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    const Color3B& color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // Children: drawn in ascending z-order, equal z in order of arrival.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);  // counts as a new arrival
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const;  // in drawing order
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    int zOrder() const { return zOrder_; }
    unsigned long orderOfArrival() const { return orderOfArrival_; }

    // Life in the running scene
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and schedules for good, and its children's.
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Schedules: paused until the node enters the running scene.
    void schedule(const ScheduleKey& key, ScheduleFunc fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const ScheduleKey& key, ScheduleFunc fn, float delay);
    void unschedule(const ScheduleKey& key);
    bool isScheduled(const ScheduleKey& key) const;
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        schedule(scheduleKey(fn), memberCall(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleOnce(scheduleKey(fn), memberCall(fn), delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(scheduleKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(scheduleKey(fn));
    }
    void unscheduleAllSelectors();
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Effects drawn through a grid (set by grid actions).
    GridBase* grid() const { return grid_.get(); }
    void setGrid(GridBase* grid);

    // Descriptions for snapshots and traces.
    virtual std::string_view kindName() const { return "node"; }
    virtual std::string displayName() const { return "-"; }
    std::string className() const;  // the dynamic class name, without namespaces

protected:
    void sortChildrenIfNeeded() const;
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

private:
    template <class T>
    ScheduleFunc memberCall(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        return [self, fn](float elapsed) { (self->*fn)(elapsed); };
    }
    void detachChild(std::size_t index, bool cleanup);

    Vec2 position_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    void* userData_ = nullptr;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    RefPtr<GridBase> grid_;
};

}  // namespace scenekit
