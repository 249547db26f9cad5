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
// (a call-back that removes its own node, say) is safe.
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
    };

    Entry* find(Node* target);
    const Entry* find(Node* target) const;
    void compact();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace scenekit
