// SPDX-License-Identifier: MIT
#include "scenekit/nodes/action_manager.h"

#include <algorithm>

#include "scenekit/nodes/action.h"
#include "scenekit/nodes/node.h"

namespace scenekit {

ActionManager::~ActionManager() {
    slots_.clear();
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
    const Entry* entry = find(target);
    std::uint32_t e = 0;
    if (entry) {
        e = static_cast<std::uint32_t>(entry - entries_.data());
    } else {
        e = static_cast<std::uint32_t>(entries_.size());
        index_[target] = e;
        entries_.push_back(Entry{target, static_cast<std::uint32_t>(slots_.size()), 0, paused});
    }
    insertSlot(e, action);
    action->startWithTarget(target);
}

// After the target's last action. Slots behind it move up one; so do the tick's cursor and end
// when the slot goes in before them.
void ActionManager::insertSlot(std::uint32_t e, Action* action) {
    const std::size_t at = entries_[e].end();
    const bool waits = updating_ && cursor_ < tickEnd_ && slots_[cursor_].entry == e;
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at),
                  Slot{action, e, entries_[e].paused, waits});
    ++entries_[e].count;
    for (std::size_t later = e + 1; later < entries_.size(); ++later) ++entries_[later].begin;
    if (updating_ && e < tickEntries_) {
        ++tickEnd_;
        if (at <= cursor_) ++cursor_;
    }
}

void ActionManager::removeAction(Action* action) {
    for (Slot& slot : slots_)
        if (slot.action.get() == action) {
            dirty_ = true;
            drop(std::move(slot.action));
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (const Entry* e = find(target))
        for (std::size_t k = e->begin; k < e->end(); ++k)
            if (slots_[k].action && slots_[k].action->tag() == tag) {
                dirty_ = true;
                drop(std::move(slots_[k].action));
                break;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* e = find(target)) {
        markDead(*e);
        std::vector<RefPtr<Action>> removed;
        for (std::size_t k = e->begin; k < e->end(); ++k)
            if (slots_[k].action) removed.push_back(std::move(slots_[k].action));
        for (auto& a : removed) drop(std::move(a));
    }
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_)
        if (!e.dead) markDead(e);
    std::vector<RefPtr<Action>> removed;
    for (Slot& slot : slots_)
        if (slot.action) removed.push_back(std::move(slot.action));
    for (auto& a : removed) drop(std::move(a));
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    if (const Entry* e = find(target))
        for (std::size_t k = e->begin; k < e->end(); ++k)
            if (slots_[k].action && slots_[k].action->tag() == tag) return slots_[k].action.get();
    return nullptr;
}

std::size_t ActionManager::runningActionCount(Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(
        std::count_if(slots_.begin() + e->begin, slots_.begin() + e->end(),
                      [](const Slot& slot) { return bool(slot.action); }));
}

std::size_t ActionManager::runningActionCount() const {
    // A dead entry's slots are empty.
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& slot) { return bool(slot.action); }));
}

void ActionManager::setPaused(Node* target, bool paused) {
    if (Entry* e = find(target)) {
        e->paused = paused;
        for (std::size_t k = e->begin; k < e->end(); ++k) slots_[k].paused = paused;
    }
}

void ActionManager::pauseTarget(Node* target) {
    setPaused(target, true);
}

void ActionManager::resumeTarget(Node* target) {
    setPaused(target, false);
}

void ActionManager::update(float dt) {
    compact();  // what was removed since the last tick
    updating_ = true;
    // Indices, not references: a step may add actions (and entries) and grow the vectors. An
    // action removed by a step stays alive in removedDuringTick_, so it is stepped through a
    // plain pointer. The target is not held: a call-back holds its node while it runs, and a node
    // that goes afterwards stops its actions (their target becomes null) and kills its entry,
    // which is all this loop looks at.
    tickEnd_ = slots_.size();
    tickEntries_ = entries_.size();
    for (cursor_ = 0; cursor_ < tickEnd_; ++cursor_) {
        Slot& slot = slots_[cursor_];
        if (slot.waits) {
            slot.waits = false;
            continue;
        }
        Action* action = slot.action.get();
        if (!action || slot.paused) continue;  // a dead target's slots are empty
        action->step(dt);
        if (!action->isEndless() && action->isDone()) finished(cursor_, action);
    }
    updating_ = false;
    compact();
    removedDuringTick_.clear();  // may run destructors that call back in: after the tick
}

// Unless its step already removed it (and maybe ran something else in its slot).
void ActionManager::finished(std::size_t slot, Action* action) {
    if (slots_[slot].action.get() == action) {
        dirty_ = true;
        drop(std::move(slots_[slot].action));
    }
}

// Emptied slots and dead entries are swept only here, once a tick, so that a scene torn down
// with a thousand actions costs one sweep rather than one per target. In place, in order.
void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::size_t slotsKept = 0;
    std::uint32_t entriesKept = 0;
    for (const Entry& e : entries_) {
        const std::size_t begin = slotsKept;
        for (std::size_t k = e.begin; k < e.end(); ++k) {
            if (!slots_[k].action) continue;
            if (k != slotsKept) slots_[slotsKept] = std::move(slots_[k]);
            slots_[slotsKept].entry = entriesKept;
            ++slotsKept;
        }
        const auto count = static_cast<std::uint32_t>(slotsKept - begin);
        if (e.dead) continue;  // its index went when it died
        if (count == 0) {
            index_.erase(e.target);
            continue;
        }
        index_[e.target] = entriesKept;
        entries_[entriesKept++] =
            Entry{e.target, static_cast<std::uint32_t>(begin), count, e.paused};
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(slotsKept), slots_.end());
    entries_.erase(entries_.begin() + entriesKept, entries_.end());
}

}  // namespace scenekit
