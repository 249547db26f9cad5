// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenekit/nodes/layer.h"

namespace scenekit {
class HttpClient;
class HttpResponse;
class Scene;
}  // namespace scenekit

namespace sim {

// What the test scenes count, shared with the test app's state line.
struct TestStats {
    int taps = 0;  // touches that ended
    int scenesBuilt = 0;
    int serviceCues = 0;  // touches that ended on the services spot
};

// The stand-in Java method that the test app registers on the simulator's bridge for the cue.
struct TestJavaMethod {
    static constexpr const char* kClass = "org/lintleaf/sim/TestSide";
    static constexpr const char* kName = "cue";
    static constexpr const char* kSignature = "(I)V";
};

// The test app's first scene: logs every touch (down, and up with the moves in between) and plays
// a button sound when fingers go down, spins a node, and goes to the second scene on the back key.
// A touch that ends on the services spot (100 × 100 points at the top middle, where nothing is
// drawn) calls every platform service once, so that a run's trace shows each of them.
class SimTestLayer : public scenekit::Layer {
public:
    static SimTestLayer* create(std::shared_ptr<TestStats> stats);
    static scenekit::Scene* scene(std::shared_ptr<TestStats> stats);

    static constexpr const char* kCueNotification = "sim_services_cued";
    static constexpr const char* kCueUrl = "http://127.0.0.1:1/sim-cue";  // nothing listens there
    static constexpr scenekit::Rect kServicesSpot{462, 668, 100, 100};    // design points

    void touchesBegan(const scenekit::TouchSet& touches) override;
    void touchesMoved(const scenekit::TouchSet& touches) override;
    void touchesEnded(const scenekit::TouchSet& touches) override;
    void touchesCancelled(const scenekit::TouchSet& touches) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

protected:
    bool init() override;

private:
    void cueServices();
    void onCueAnswer(scenekit::HttpClient* client, scenekit::HttpResponse* response);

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
