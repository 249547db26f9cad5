#include "scenekit/nodes/action_manager.h"

#include <algorithm>

#include "scenekit/nodes/action.h"
#include "scenekit/nodes/node.h"

namespace scenekit {

ActionManager::~ActionManager() {
    entries_.clear();
}

ActionManager::Entry* ActionManager::find(Node* target) {
    const auto it = index_.find(target);
    if (it == index_.end()) return nullptr;
    Entry& e = entries_[it->second];
    return e.dead ? nullptr : &e;
}

const ActionManager::Entry* ActionManager::find(Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// A removed action is told it stopped (a grid effect lets go of its grid, say). Slots are emptied
// before any stop() runs, so that whatever stop() does cannot reach them again; during a tick the
// action lives on until the tick ends, as the step that removed it may still be running it.
void ActionManager::drop(RefPtr<Action> action) {
    if (!action) return;
    action->stop();
    if (updating_) removedDuringTick_.push_back(std::move(action));
}

void ActionManager::markDead(Entry& entry) {
    entry.dead = true;
    index_.erase(entry.target);
    dirty_ = true;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        index_[target] = entries_.size();
        entries_.push_back(Entry{target, {}, paused});
        entry = &entries_.back();
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        for (auto& a : e.actions)
            if (a.get() == action) {
                dirty_ = true;
                drop(std::move(a));
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->tag() == tag) {
                dirty_ = true;
                drop(std::move(a));
                break;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* e = find(target)) {
        markDead(*e);
        std::vector<RefPtr<Action>> removed = std::move(e->actions);
        e->actions.clear();
        for (auto& a : removed) drop(std::move(a));
    }
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> removed;
    for (Entry& e : entries_) {
        if (!e.dead) markDead(e);
        for (auto& a : e.actions) removed.push_back(std::move(a));
    }
    for (auto& a : removed) drop(std::move(a));
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    if (const Entry* e = find(target))
        for (const auto& a : e->actions)
            if (a && a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::runningActionCount(Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return bool(a); }));
}

std::size_t ActionManager::runningActionCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.dead)
            n += static_cast<std::size_t>(std::count_if(e.actions.begin(), e.actions.end(),
                                                        [](const auto& a) { return bool(a); }));
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    compact();  // what was removed since the last tick
    updating_ = true;
    // Indices, not references: a step may add actions (and entries) and grow the vectors. An
    // action removed by a step stays alive in removedDuringTick_, so it is stepped through a
    // plain pointer. The target is not held: a call-back holds its node while it runs, and a node
    // that goes afterwards stops its actions (their target becomes null) and kills its entry,
    // which is all this loop looks at.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        if (!entries_[i].stepping()) continue;
        const std::size_t actionCount = entries_[i].actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            Action* action = entries_[i].actions[j].get();
            if (!action) continue;
            action->step(dt);
            if (action->isDone()) finished(i, j, action);
            if (!entries_[i].stepping()) break;
        }
    }
    updating_ = false;
    compact();
    removedDuringTick_.clear();  // may run destructors that call back in: after the tick
}

// Unless its step already removed it (and maybe ran something else in its slot).
void ActionManager::finished(std::size_t entry, std::size_t slot, Action* action) {
    auto& actions = entries_[entry].actions;
    if (slot < actions.size() && actions[slot].get() == action) {
        dirty_ = true;
        drop(std::move(actions[slot]));
    }
}

// Emptied slots and dead entries are swept only here, once a tick, so that a scene torn down
// with a thousand actions costs one sweep rather than one per target.
void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    for (Entry& e : entries_) {
        std::erase_if(e.actions, [](const auto& a) { return !a; });
        if (e.actions.empty() && !e.dead) markDead(e);
    }
    dirty_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target] = i;
}

}  // namespace scenekit
