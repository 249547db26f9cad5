// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Runs actions at the same time; it lasts as long as the longest. A shorter child is finished
// with progress 1 when its own time is up and then waits. Null actions are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    std::size_t actionCount() const { return parts_.size(); }
    FiniteTimeAction* actionAt(std::size_t i) const { return parts_.at(i).action.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };

    std::vector<Part> parts_;
};

}  // namespace scenekit
