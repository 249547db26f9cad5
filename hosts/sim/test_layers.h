#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenekit/nodes/layer.h"

namespace scenekit {
class Scene;
}

namespace sim {

// What the test scenes count, shared with the test app's state line.
struct TestStats {
    int taps = 0;  // touches that ended
    int scenesBuilt = 0;
};

// The test app's first scene: logs every touch (down, and up with the moves in between) and plays
// a button sound when fingers go down, spins a node, and goes to the second scene on the back key.
class SimTestLayer : public scenekit::Layer {
public:
    static SimTestLayer* create(std::shared_ptr<TestStats> stats);
    static scenekit::Scene* scene(std::shared_ptr<TestStats> stats);

    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;
    void touchesCancelled(const scenekit::TouchSet& touches) override;
    void keyBackClicked() override;

protected:
    bool init() override;

private:
    std::shared_ptr<TestStats> stats_;
    std::map<int, int> moves_;  // by touch id, while the finger is down
};

// The second scene: the back key returns to the first.
class SimSecondLayer : public scenekit::Layer {
public:
    static SimSecondLayer* create(std::shared_ptr<TestStats> stats);
    static scenekit::Scene* scene(std::shared_ptr<TestStats> stats);
    void keyBackClicked() override;

protected:
    bool init() override;

private:
    std::shared_ptr<TestStats> stats_;
};

}  // namespace sim
