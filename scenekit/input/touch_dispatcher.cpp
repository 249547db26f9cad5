// SPDX-License-Identifier: MIT
#include "scenekit/input/touch_dispatcher.h"

#include <algorithm>

namespace scenekit {

// Routes touches and the back and menu keys to handlers that may register or unregister from
// inside a call. While a dispatch runs, counted by depth_, removeDelegate marks a listed entry
// dead instead of erasing it, so the loops' indices stay valid; the outermost dispatch sweeps the
// dead out at its end. The touch side also parks new handlers in pending lists until then, whereas
// the key side appends them at once and stops at the count taken at the start. Each call runs with
// its own reference to the handler's owner.
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, Ref* owner, int priority,
                                          bool swallows) {
    if (!delegate || isRegistered(delegate)) return;
    Targeted entry{delegate, RefPtr<Ref>(owner), priority, swallows, nextOrder_++, {}};
    // dispatch indexes targeted_ across handler calls, and an insertion now would shift entries
    // under it. flushPending adds this one later, with a fresh order number.
    if (depth_ > 0) {
        pendingTargeted_.push_back(std::move(entry));
        return;
    }
    // Keeps targeted_ sorted by priority, then by order. With priorities 0, 1, 1 in the list, a
    // new 0 lands at index 1 and a new 1 at the end.
    auto at = std::upper_bound(
        targeted_.begin(), targeted_.end(), entry, [](const Targeted& a, const Targeted& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    targeted_.insert(at, std::move(entry));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, Ref* owner) {
    if (!delegate || isRegistered(delegate)) return;
    Standard entry{delegate, RefPtr<Ref>(owner)};
    if (depth_ > 0)
        pendingStandard_.push_back(std::move(entry));
    else
        standard_.push_back(std::move(entry));
}

// Dead entries don't count, so a handler can remove itself and register again within one event.
// Pending entries do count, so a second add during that event is ignored.
bool TouchDispatcher::isRegistered(const void* delegate) const {
    auto live = [delegate](const auto& e) { return !e.dead && e.delegate == delegate; };
    return std::any_of(targeted_.begin(), targeted_.end(), live) ||
           std::any_of(standard_.begin(), standard_.end(), live) ||
           std::any_of(pendingTargeted_.begin(), pendingTargeted_.end(), live) ||
           std::any_of(pendingStandard_.begin(), pendingStandard_.end(), live);
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    for (auto& e : targeted_)
        if (e.delegate == delegate) e.dead = true;
    for (auto& e : standard_)
        if (e.delegate == delegate) e.dead = true;
    // dispatch never walks the pending lists, so their entries can be erased at once, even in
    // mid-event.
    std::erase_if(pendingTargeted_, [delegate](const auto& e) { return e.delegate == delegate; });
    std::erase_if(pendingStandard_, [delegate](const auto& e) { return e.delegate == delegate; });
    if (depth_ == 0) flushPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& e : targeted_) e.dead = true;
    for (auto& e : standard_) e.dead = true;
    pendingTargeted_.clear();
    pendingStandard_.clear();
    if (depth_ == 0) flushPending();
}

void TouchDispatcher::flushPending() {
    // A dead entry may hold the last reference to its owner, whose destructor unregisters again:
    // let the owners go only after the lists are consistent.
    std::vector<RefPtr<Ref>> released;
    for (auto& e : targeted_)
        if (e.dead) released.push_back(std::move(e.owner));
    for (auto& e : standard_)
        if (e.dead) released.push_back(std::move(e.owner));
    std::erase_if(targeted_, [](const Targeted& e) { return e.dead; });
    std::erase_if(standard_, [](const Standard& e) { return e.dead; });
    auto targeted = std::move(pendingTargeted_);
    auto standard = std::move(pendingStandard_);
    // The add methods refuse whatever isRegistered finds, pending lists included, so these must be
    // empty before the entries are added back.
    pendingTargeted_.clear();
    pendingStandard_.clear();
    // depth_ is 0 here, so the entries go into the live lists. Adding them in the order they were
    // parked keeps registration order among equal priorities.
    for (auto& e : targeted) addTargetedDelegate(e.delegate, e.owner.get(), e.priority, e.swallows);
    for (auto& e : standard) addStandardDelegate(e.delegate, e.owner.get());
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchSet& touches) {
    if (!enabled_ || touches.empty()) return;
    ++depth_;
    // Holds a reference to each touch until the event is over. Swallowing removes touches from
    // this copy, not from the caller's set.
    std::vector<RefPtr<Touch>> remaining(touches.begin(), touches.end());
    const std::size_t count = targeted_.size();
    for (std::size_t i = 0; i < count && !remaining.empty(); ++i) {
        for (std::size_t k = 0; k < remaining.size();) {
            // Checked again for each touch, since the handler may have unregistered while handling
            // the one before.
            if (targeted_[i].dead) break;
            RefPtr<Touch> touch = remaining[k];
            RefPtr<Ref> owner = targeted_[i].owner;  // alive through the call
            TargetedTouchDelegate* d = targeted_[i].delegate;
            auto& claimed = targeted_[i].claimed;
            auto mine = std::find(claimed.begin(), claimed.end(), touch);
            bool claims = false;
            // Only Began asks the handler. Later phases reach it just for touches in its claimed
            // list, whether or not it swallows.
            if (phase == TouchPhase::Began) {
                claims = d->touchBegan(touch.get());
                if (claims) targeted_[i].claimed.push_back(touch);
            } else if (mine != claimed.end()) {
                claims = true;
                // Ended and Cancelled close the claim before the handler runs, so a dispatch
                // nested in that call no longer finds the touch here.
                if (phase != TouchPhase::Moved) claimed.erase(mine);
                if (phase == TouchPhase::Moved)
                    d->touchMoved(touch.get());
                else if (phase == TouchPhase::Ended)
                    d->touchEnded(touch.get());
                else
                    d->touchCancelled(touch.get());
            }
            // Erasing at k moves the next touch into that slot, so k advances only when nothing is
            // removed. With three touches and the one at k = 1 swallowed, the third is looked at
            // next, still with k = 1.
            if (claims && targeted_[i].swallows)
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++k;
        }
    }
    if (!remaining.empty()) {
        TouchSet rest;
        // These are plain pointers; the references in remaining keep the touches alive through the
        // calls below.
        for (auto& t : remaining) rest.push_back(t.get());
        const std::size_t standardCount = standard_.size();
        for (std::size_t i = 0; i < standardCount; ++i) {
            if (standard_[i].dead) continue;
            RefPtr<Ref> owner = standard_[i].owner;
            StandardTouchDelegate* d = standard_[i].delegate;
            switch (phase) {
                case TouchPhase::Began:
                    d->touchesBegan(rest);
                    break;
                case TouchPhase::Moved:
                    d->touchesMoved(rest);
                    break;
                case TouchPhase::Ended:
                    d->touchesEnded(rest);
                    break;
                case TouchPhase::Cancelled:
                    d->touchesCancelled(rest);
                    break;
            }
        }
    }
    // A nested dispatch leaves the lists alone, because the outer loops still rely on their
    // indices and counts.
    if (--depth_ == 0) flushPending();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate, Ref* owner) {
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back(Entry{delegate, RefPtr<Ref>(owner)});
}

void KeypadDispatcher::removeDelegate(const KeypadDelegate* delegate) {
    for (auto& e : delegates_)
        if (e.delegate == delegate) e.dead = true;
    // Let go of the owner now: a layer that left its scene must not live on until the next key.
    if (depth_ == 0) purgeDead();
}

void KeypadDispatcher::purgeDead() {
    // Owners are released after the list is consistent: their destructors may come back here.
    std::vector<RefPtr<Ref>> released;
    for (auto& e : delegates_)
        if (e.dead) released.push_back(std::move(e.owner));
    std::erase_if(delegates_, [](const Entry& e) { return e.dead; });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [delegate](const Entry& e) { return !e.dead && e.delegate == delegate; });
}

template <class F>
void KeypadDispatcher::each(F&& f) {
    ++depth_;
    const std::size_t count = delegates_.size();
    // Entries added by a handler lie beyond count and wait for the next key. The second bound
    // covers removeAllDelegates, which empties the list even in the middle of this loop.
    for (std::size_t i = 0; i < count && i < delegates_.size(); ++i) {
        if (delegates_[i].dead) continue;
        // The reference outlives the entry, which may be moved or cleared away while the handler
        // runs.
        RefPtr<Ref> owner = delegates_[i].owner;
        f(*delegates_[i].delegate);
    }
    if (--depth_ == 0) purgeDead();
}

void KeypadDispatcher::dispatchBack() {
    each([](KeypadDelegate& d) { d.keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenu() {
    each([](KeypadDelegate& d) { d.keyMenuClicked(); });
}

}  // namespace scenekit
