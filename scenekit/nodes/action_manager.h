#pragma once

#include <cstddef>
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
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;  // null slots are removed after the tick
        bool paused = false;
        bool dead = false;

        bool stepping() const { return !paused && !dead; }
    };

    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    // Takes what stopAndDrop took out of a slot: kept until the tick ends while one runs.
    void drop(RefPtr<Action> action);
    void markDead(Entry& entry);
    void finished(std::size_t entry, std::size_t slot, Action* action);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::size_t> index_;  // live entries by target
    std::vector<RefPtr<Action>> removedDuringTick_;
    bool updating_ = false;
    bool dirty_ = false;  // a slot was emptied or an entry died since the last compact
};

}  // namespace scenekit
