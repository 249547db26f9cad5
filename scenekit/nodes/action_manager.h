// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

class Node;

// Runs every action of every node, one step per tick, targets in the order they got their first
// action. Actions and targets are retained while they run; removing either from inside a step
// (a call-back that removes its own node, say) is safe: what is removed during a tick is let go
// after it. A tick allocates nothing and touches no reference count but the target's; targets
// are found through an index, so a scene that starts a thousand actions does not pay for each
// one a walk of all the others.
//
// The running actions are one flat list, walked once a tick: each target's actions lie next to
// each other, in the order they were added. An action added during a tick to a target that is
// still to come is stepped in that tick; one added to a target already stepped, to the target
// being stepped or to a new target waits for the next.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* actionByTag(int tag, Node* target) const;
    std::size_t runningActionCount(Node* target) const;
    std::size_t runningActionCount() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed; swept after the tick
        std::uint32_t entry;    // its target's
        bool paused = false;    // its target's, kept here for the tick's walk
        bool waits = false;     // added to the target being stepped: its first step is next tick
    };
    // A target and where its actions lie in slots_.
    struct Entry {
        Node* target;
        std::uint32_t begin;
        std::uint32_t count;  // emptied slots included
        bool paused = false;
        bool dead = false;

        std::uint32_t end() const { return begin + count; }
    };

    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    void insertSlot(std::uint32_t entry, Action* action);
    // Takes what was taken out of a slot: kept until the tick ends while one runs.
    void drop(RefPtr<Action> action);
    void markDead(Entry& entry);
    void setPaused(Node* target, bool paused);
    void finished(std::size_t slot, Action* action);
    void compact();

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::uint32_t> index_;  // live entries by target
    std::vector<RefPtr<Action>> removedDuringTick_;
    // While a tick runs: the slot being stepped, the end of the slots it steps, and the entries
    // there were when it began.
    std::size_t cursor_ = 0;
    std::size_t tickEnd_ = 0;
    std::size_t tickEntries_ = 0;
    bool updating_ = false;
    bool dirty_ = false;  // a slot was emptied or an entry died since the last compact
};

}  // namespace scenekit
