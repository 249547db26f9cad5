// SPDX-License-Identifier: MIT
#include "hosts/sim/test_app.h"

#include "Classes/DesignSpace.h"
#include "hosts/sim/test_layers.h"
#include "scenekit/audio/audio_engine.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "scenekit/director/director.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/scene.h"

namespace sim {
namespace {

// Runs a small game behind the App interface: the first rendererInit makes the view, registers the
// Java handler and starts the first scene and its music. Later platform calls are logged, and the
// background and foreground calls also stop and restart the director and the sound. The scenes and
// the state line share one TestStats object, so taps counted in a layer show up in stateLine. The
// director, sound and bridge are looked up at each use and skipped when absent.
scenekit::AudioEngine* audio() {
    return scenekit::Service<scenekit::AudioEngine>::get();
}

class TestApp : public App {
public:
    // An existing view tells a restored context from a launch, so a second call builds no new
    // scene and does not restart the music. Without a director nothing is set up, and a later call
    // can still do it.
    void rendererInit(int surfaceWidth, int surfaceHeight) override {
        scenekit::Director* director = scenekit::Director::get();
        if (!director) return;
        if (director->openGLView()) {
            // The context was lost and is back; the game goes on as it was.
            scenekit::log("GL context restored");
            return;
        }
        scenekit::GLView* view = scenekit::GLView::create(static_cast<float>(surfaceWidth),
                                                          static_cast<float>(surfaceHeight));
        director->setOpenGLView(view);
        view->setDesignResolution(DesignSpace::kWidth, DesignSpace::kHeight,
                                  scenekit::ResolutionPolicy::ExactFit);
        // Registered before the scene runs, because a touch on the services spot calls this Java
        // method.
        registerJavaSide();
        director->runWithScene(SimTestLayer::scene(stats_));
        if (auto* sound = audio()) sound->playMusic("SimTheme.mp3", true);
    }

    void bannerRoom(const std::string& percent) override {
        banner_ = percent;
        scenekit::log("banner %s", percent.c_str());
    }

    void adAvailable() override { scenekit::log("ad available"); }
    void adShown() override { scenekit::log("ad shown"); }

    // Like the game with its sound on: the director and the sound stop together.
    void enteredBackground() override {
        scenekit::log("background");
        if (auto* director = scenekit::Director::get()) director->stopAnimation();
        if (auto* sound = audio()) {
            sound->pauseMusic();
            sound->pauseAllEffects();
        }
    }

    void enteringForeground() override {
        scenekit::log("foreground");
        if (auto* director = scenekit::Director::get()) director->startAnimation();
        if (auto* sound = audio()) {
            sound->resumeMusic();
            sound->resumeAllEffects();
        }
    }

    // Gives one line such as "state taps=3 scenes=2 banner=- animating=1". The dash stands for a
    // banner value that is empty or has not come yet, so the field is never blank.
    std::string stateLine() const override {
        const auto* director = scenekit::Director::get();
        return "state taps=" + std::to_string(stats_->taps) +
               " scenes=" + std::to_string(stats_->scenesBuilt) +
               " banner=" + (banner_.empty() ? "-" : banner_) +
               " animating=" + (director && director->isAnimating() ? "1" : "0");
    }

private:
    // The simulator's Java side is a table of handlers: the test app adds its one method there.
    static void registerJavaSide() {
        // The cast gives null both when no bridge is installed and when it is another kind, and
        // then there is no table to add to.
        auto* table = dynamic_cast<scenekit::TableJavaBridge*>(
            scenekit::Service<scenekit::JavaBridge>::get());
        if (!table) return;
        table->registerMethod(TestJavaMethod::kClass, TestJavaMethod::kName,
                              TestJavaMethod::kSignature, [](const scenekit::JavaArgs& args) {
                                  // The signature (I)V promises one int: at() throws on an empty
                                  // list and std::get on another type. The empty object stands for
                                  // the void result.
                                  scenekit::log("Java side: cue %d", std::get<int>(args.at(0)));
                                  return scenekit::JavaObject{};
                              });
    }

    // Made with the app, so stateLine can read it before a scene exists.
    std::shared_ptr<TestStats> stats_ = std::make_shared<TestStats>();
    std::string banner_;
};

}  // namespace

std::unique_ptr<App> makeTestApp() {
    return std::make_unique<TestApp>();
}

}  // namespace sim
