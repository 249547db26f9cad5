#include "scenekit/nodes/action_manager.h"

#include <algorithm>

#include "scenekit/nodes/action.h"
#include "scenekit/nodes/node.h"

namespace scenekit {

ActionManager::~ActionManager() {
    entries_.clear();
}

namespace {
// A removed action is told it stopped (a grid effect lets go of its grid, say). Slots are emptied
// before any stop() runs, so that whatever stop() does cannot reach them again.
void stopAndDrop(RefPtr<Action>& slot) {
    RefPtr<Action> action = std::move(slot);
    if (action) action->stop();
}

void stopAndDropAll(std::vector<RefPtr<Action>>& slots) {
    std::vector<RefPtr<Action>> removed;
    removed.reserve(slots.size());
    for (auto& a : slots) removed.push_back(std::move(a));
    for (auto& a : removed)
        if (a) a->stop();
}
}  // namespace

ActionManager::Entry* ActionManager::find(Node* target) {
    for (Entry& e : entries_)
        if (!e.dead && e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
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
                stopAndDrop(a);
                if (!updating_) compact();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->tag() == tag) {
                stopAndDrop(a);
                break;
            }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* e = find(target)) {
        e->dead = true;
        stopAndDropAll(e->actions);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> removed;
    for (Entry& e : entries_) {
        e.dead = true;
        for (auto& a : e.actions) removed.push_back(std::move(a));
    }
    stopAndDropAll(removed);
    if (!updating_) compact();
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
    updating_ = true;
    // Indices, not references: a step may add actions (and entries) and grow the vectors.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        if (entries_[i].dead || entries_[i].paused) continue;
        RefPtr<Node> holdTarget(entries_[i].target);
        const std::size_t actionCount = entries_[i].actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            if (entries_[i].dead || entries_[i].paused) break;
            RefPtr<Action> action = entries_[i].actions[j];
            if (!action) continue;
            action->step(dt);
            if (action->isDone() && i < entries_.size() && j < entries_[i].actions.size() &&
                entries_[i].actions[j].get() == action.get()) {
                action->stop();
                entries_[i].actions[j].reset();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (Entry& e : entries_) {
        std::erase_if(e.actions, [](const auto& a) { return !a; });
        if (e.actions.empty()) e.dead = true;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace scenekit
