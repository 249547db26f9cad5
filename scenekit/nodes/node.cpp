// SPDX-License-Identifier: MIT
#include "scenekit/nodes/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "scenekit/base/service.h"
#include "scenekit/nodes/action.h"
#include "scenekit/nodes/action_manager.h"
#include "scenekit/nodes/grid.h"

namespace scenekit {
namespace {

// Keeps a tree of nodes in which a parent retains its children and a child holds a plain pointer
// back. Adding and reordering children just mark the list dirty, and it is sorted when next read
// through children(). Enter, exit and cleanup calls run down the tree over copies of that list,
// while world transforms are built upwards through the parents. Schedules and actions are kept by
// two services that receive the node as their target: entering resumes them, leaving pauses them
// and cleanup removes them. Either service may be absent, and then the call does nothing.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::~Node() {
    // A node destroyed without cleanup (its last owner released it) must not leave call-backs
    // behind that point at it.
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(this);
    if (ActionManager* m = actionManager()) m->removeAllActionsFromTarget(this);
    // A child with another owner outlives this node, so its parent_ is cleared before the release;
    // otherwise it would keep a pointer to a destroyed parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Scheduler* Node::scheduler() const {
    return Service<Scheduler>::get();
}
ActionManager* Node::actionManager() const {
    return Service<ActionManager>::get();
}

// ---- transform ----

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

Vec2 Node::anchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// Example without rotation: size 100 x 50, anchor (0.5, 0.5), position (10, 20) and scale 2 give
// an anchor of (50, 25) and an origin of (10 - 100, 20 - 50) = (-90, -30). With ignoreAnchor_ the
// anchor is added first, giving (-40, -5); at scale 1 that sum cancels out and the lower-left
// corner lands exactly on the position.
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = anchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // The matrix below turns anticlockwise for positive angles, hence the minus sign: 90
        // degrees gives c = 0, s = -1, so the x axis points down.
        const float radians = -degreesToRadians(rotation_);  // clockwise positive
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Turn and scale about the anchor, then put the anchor at (x, y).
    x += c * -anchor.x * scaleX_ + -s * -anchor.y * scaleY_;
    y += s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The order matters: a point goes through this node's own transform first, then through each
    // ancestor's up to the root. Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- children ----

void Node::addChild(Node* child) {
    // The tag is read before the three-argument overload can reject null, so null has to be tested
    // here too.
    addChild(child, 0, child ? child->tag_ : kInvalidTag);
}
void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

// Silently ignores null, the node itself and a child that already has a parent; to move a child,
// remove it from its old parent first. Under a running parent the child enters at once, after it
// has been linked, so its handlers can already use parent().
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The index is only good on entry, because the handlers called here may change the list. They run
// while the child is still linked to its parent.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Keep the child alive until it has left: onExit may run code that releases it.
    RefPtr<Node> hold(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have reshuffled the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A handler has already removed the child, and that nested call gave up the list's reference;
    // a second release would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

// Takes the last stored child each time and tests the list afresh, so handlers that remove
// siblings do not upset the loop.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Even an unchanged zOrder has an effect: with A and B both at 0, reordering A to 0 gives it a
// newer arrival number and puts it after B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival();
    childrenDirty_ = true;
}

// Searches the list as stored, without sorting it. If several children share a tag, which one is
// found can therefore change after a sort.
Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_
                                        : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy: adding or removing children invalidates iterators into it,
// which is why the walks below use snapshotOf.
const std::vector<Node*>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

// ---- life in the running scene ----

namespace {
// Children may be added or removed by enter/exit handlers: walk a retained copy.
std::vector<RefPtr<Node>> snapshotOf(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}
}  // namespace

// Children enter before this node counts as running. The final resume starts whatever was added
// paused while the node was outside the scene.
void Node::onEnter() {
    for (auto& child : snapshotOf(children())) child->onEnter();
    running_ = true;
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshotOf(children())) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshotOf(children())) child->onExitTransitionDidStart();
}

// Mirrors onEnter: this node is paused and no longer running before its children leave.
void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    for (auto& child : snapshotOf(children())) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (auto& child : snapshotOf(children())) child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    // The last argument adds the action paused when the node is not running; onEnter resumes it
    // later.
    if (ActionManager* m = actionManager()) m->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* m = actionManager()) m->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    if (ActionManager* m = actionManager()) m->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    if (ActionManager* m = actionManager()) m->removeActionByTag(tag, this);
}
Action* Node::actionByTag(int tag) const {
    ActionManager* m = actionManager();
    return m ? m->actionByTag(tag, const_cast<Node*>(this)) : nullptr;
}
std::size_t Node::runningActionCount() const {
    ActionManager* m = actionManager();
    return m ? m->runningActionCount(const_cast<Node*>(this)) : 0;
}

// ---- schedules ----

void Node::schedule(const ScheduleKey& key, ScheduleFunc fn, float interval, unsigned repeat,
                    float delay) {
    if (Scheduler* s = scheduler())
        s->schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const ScheduleKey& key, ScheduleFunc fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const ScheduleKey& key) {
    if (Scheduler* s = scheduler()) s->unschedule(this, key);
}

bool Node::isScheduled(const ScheduleKey& key) const {
    Scheduler* s = scheduler();
    return s && s->isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllSelectors() {
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(this);
}

// The lambda holds a plain this, so the schedule must not outlive the node; the destructor's
// unscheduling ensures that. The call to update is virtual and reaches a subclass's override.
void Node::scheduleUpdate(int priority) {
    if (Scheduler* s = scheduler())
        s->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (Scheduler* s = scheduler()) s->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::pauseSchedulerAndActions() {
    if (Scheduler* s = scheduler()) s->pauseTarget(this);
    if (ActionManager* m = actionManager()) m->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (Scheduler* s = scheduler()) s->resumeTarget(this);
    if (ActionManager* m = actionManager()) m->resumeTarget(this);
}

void Node::setGrid(GridBase* grid) {
    grid_ = grid;
}

// typeid sees the dynamic type because Node is polymorphic. The demangled text is allocated with
// malloc, hence std::free as deleter, and the mangled name is used if demangling fails. Example:
// "scenekit::Sprite" is cut after the last "::" to "Sprite".
std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace scenekit
