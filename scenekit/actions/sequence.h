#pragma once

#include <initializer_list>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/action.h"

namespace scenekit {

// Runs actions one after the other; it lasts as long as all of them together. Each child starts
// (and takes the node's state then) when the sequence's time reaches it, and is finished with
// progress 1 as the time passes its end, so instant children act on the step that reaches them
// and a sequence of instant actions acts within one tick. Null actions are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    std::size_t actionCount() const { return parts_.size(); }
    FiniteTimeAction* actionAt(std::size_t i) const { return parts_.at(i).action.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    enum class State { Waiting, Running, Finished };
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float start = 0;  // seconds into the sequence
        float end = 0;
        State state = State::Waiting;
    };

    std::vector<Part> parts_;
    std::size_t current_ = 0;  // the first part not finished yet
};

}  // namespace scenekit
