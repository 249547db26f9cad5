// SPDX-License-Identifier: MIT
#include "hosts/sim/test_layers.h"

#include <cstdint>
#include <vector>

#include "hosts/contract/number_format.h"
#include "hosts/sim/turn_forever.h"
#include "scenekit/actions/grid_actions.h"
#include "scenekit/actions/repeat.h"
#include "scenekit/audio/audio_engine.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/java_bridge.h"
#include "scenekit/director/director.h"
#include "scenekit/net/http_client.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/particles/particle_system.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/user_defaults.h"
#include "scenekit/text/label.h"

namespace sim {
namespace {

// Builds two scenes that replace each other on the back key and exercise the engine with pictures
// made in memory. The static scene() functions make a layer, hand it the shared TestStats, run
// init() and wrap the layer in a scene. Because each switch builds a new layer, only the counts in
// TestStats carry over. In the first scene touches are followed by id from down to up, and one
// that ends on the services spot runs cueServices, whose notification and HTTP answer come back to
// the same layer.
std::string at(const scenekit::Touch* touch) {
    return formatNumber(touch->location().x) + "," + formatNumber(touch->location().y);
}

// A filled circle made in memory, so the test app needs no asset pack.
scenekit::Texture2D* roundSpot(int side, scenekit::Color3B colour, const char* name) {
    // Four bytes a pixel, in the order red, green, blue, alpha: a side of 16 needs 1024 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
    const float r = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's centre, hence the half. With side 16 the radius is 8:
            // pixel (0, 0) lies at (-7.5, -7.5), 112.5 squared against 64, so it is outside, while
            // (0, 7) gives 56.5 and is inside.
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            // Rows follow each other without padding: for side 16, x 2 and y 1 start at byte (16 +
            // 2) * 4 = 72.
            const auto i = static_cast<std::size_t>((y * side + x) * 4);
            pixels[i] = colour.r;
            pixels[i + 1] = colour.g;
            pixels[i + 2] = colour.b;
            // The colour is the same in every pixel; alpha alone cuts out the circle, with a hard
            // edge.
            pixels[i + 3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return scenekit::Texture2D::createWithPixels(side, side, std::move(pixels), name);
}

// A one-second burst of sparks shooting up and falling back.
scenekit::ParticleSystem* burst(scenekit::Texture2D* spark, scenekit::Vec2 at) {
    scenekit::ParticleConfig c;
    c.maxParticles = 120;
    c.duration = 1;
    // Straight up, against a gravity that points down. At the middle speed of 260 a spark stops
    // rising after 260 / 300, about 0.87 seconds, which leaves it time to fall within its life of
    // about 1.5 seconds.
    c.angle = 90;
    c.angleVariance = 40;
    c.speed = 260;
    c.speedVariance = 60;
    c.gravity = {0, -300};
    c.particleLifespan = 1.5f;
    c.particleLifespanVariance = 0.3f;
    c.startParticleSize = 24;
    c.finishParticleSize = 6;
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.finishColor = {1, 0.3f, 0.1f, 0.2f};
    c.sourcePosition = at;
    auto* system = scenekit::ParticleSystem::createWithConfig(c, "SimBurst.plist");
    system->setTexture(spark);
    return system;
}

// A layer that failed to initialise arrives here as null and gives an empty scene, so callers
// still get a scene to run. Being a template, it serves both layer classes.
template <class L>
scenekit::Scene* sceneWith(L* layer) {
    scenekit::Scene* scene = scenekit::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

}  // namespace

// The stats go in before init(), which counts the scene through them; they must not be null. A
// failed init() gives null.
SimTestLayer* SimTestLayer::create(std::shared_ptr<TestStats> stats) {
    auto* layer = scenekit::makeAutoreleased<SimTestLayer>();
    layer->stats_ = std::move(stats);
    return layer->init() ? layer : nullptr;
}

scenekit::Scene* SimTestLayer::scene(std::shared_ptr<TestStats> stats) {
    return sceneWith(create(std::move(stats)));
}

// Counts the scene, asks for touches and the back key, then builds the nodes. Coming back from the
// second scene runs it again, so scenesBuilt counts builds and not different scenes.
bool SimTestLayer::init() {
    ++stats_->scenesBuilt;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // Drawn first although added last: a lower z.
    auto* backdrop = scenekit::LayerColor::create({40, 120, 200, 128}, 200, 100);
    backdrop->setPosition(20, 30);

    auto* spinner = scenekit::Node::create();
    spinner->setContentSize({100, 100});
    // Anchored at its middle, so the spinner turns and scales about its own centre.
    spinner->setAnchorPoint({0.5f, 0.5f});
    spinner->setPosition(512, 384);
    spinner->setScale(1.5f);
    spinner->runAction(TurnForever::create(2));

    // As a child of the spinner it takes on the parent's turn and scale. Its position is the far
    // corner of the spinner's 100 by 100 content, and it stays hidden.
    auto* marker = scenekit::Node::create();
    marker->setContentSize({10, 10});
    marker->setPosition(100, 100);
    marker->setVisible(false);
    spinner->addChild(marker);

    // An image made in memory, so the scene needs no asset pack.
    constexpr int kDotSide = 64;
    // 64 * 64 * 4 = 16384 bytes, filled below one pixel at a time with an opaque orange.
    std::vector<std::uint8_t> orange(kDotSide * kDotSide * 4);
    for (std::size_t i = 0; i < orange.size(); i += 4) {
        orange[i] = 250;
        orange[i + 1] = 150;
        orange[i + 2] = 30;
        orange[i + 3] = 255;
    }
    auto* dot = scenekit::Sprite::createWithTexture(
        scenekit::Texture2D::createWithPixels(kDotSide, kDotSide, std::move(orange), "SimDot.png"));
    dot->setPosition(900, 100);

    addChild(spinner);
    addChild(dot);
    addChild(backdrop, -1);
    // A draw from the game's random source, so a run shows which seed it had.
    scenekit::log("random %u", scenekit::random32());
    return true;
}

// Sets the move count of each new touch to zero, so an id that is used again starts afresh. The
// sound plays once for the whole set, however many fingers came down together.
void SimTestLayer::touchesBegan(const scenekit::TouchSet& touches) {
    for (const scenekit::Touch* t : touches) {
        moves_[t->id()] = 0;
        scenekit::log("touch %d down at %s", t->id(), at(t).c_str());
    }
    if (auto* sound = scenekit::Service<scenekit::AudioEngine>::get())
        sound->playEffect("Button.mp3", false);
}

// A touch id that has no entry yet gets one at zero before it is raised.
void SimTestLayer::touchesMoved(const scenekit::TouchSet& touches) {
    for (const scenekit::Touch* t : touches) ++moves_[t->id()];
}

// The move count is logged before its entry is erased. Where the finger lifts decides about the
// services, not where it came down, and two fingers lifted on the spot cue them twice.
void SimTestLayer::touchesEnded(const scenekit::TouchSet& touches) {
    for (const scenekit::Touch* t : touches) {
        ++stats_->taps;
        scenekit::log("touch %d up at %s after %d moves", t->id(), at(t).c_str(), moves_[t->id()]);
        moves_.erase(t->id());
        if (kServicesSpot.containsPoint(t->location())) cueServices();
    }
}

// Registers here and not in init(), so that onExit can undo it each time the layer leaves the
// stage.
void SimTestLayer::onEnter() {
    Layer::onEnter();
    if (auto* center = scenekit::Service<scenekit::NotificationCenter>::get()) {
        center->addObserver(this, kCueNotification,
                            [](scenekit::Ref*) { scenekit::log("heard %s", kCueNotification); });
    }
}

void SimTestLayer::onExit() {
    // The center does not hold its observers: this layer leaves before it may die.
    if (auto* center = scenekit::Service<scenekit::NotificationCenter>::get())
        center->removeAllObservers(this);
    Layer::onExit();
}

// Each service once, in a fixed order, each leaving its own trace line.
void SimTestLayer::cueServices() {
    // The number is raised once and kept in a local, so the log, the stored value, the request
    // tag, the Java call and the message box all carry the same cue.
    const int cue = ++stats_->serviceCues;
    scenekit::log("services cue %d", cue);
    if (auto* sound = scenekit::Service<scenekit::AudioEngine>::get()) {
        sound->playMusic("SimCue.mp3", false);
        sound->playEffect("SimChime.mp3", false);
    }
    if (auto* defaults = scenekit::Service<scenekit::UserDefaults>::get()) {
        // Overwrites the value of the cue before; the flush stores it at once instead of leaving
        // it to a later one.
        defaults->setInt("simServicesCued", cue);
        defaults->flush();
    }
    if (auto* http = scenekit::Service<scenekit::HttpClient>::get()) {
        scenekit::HttpRequest* request = scenekit::HttpRequest::create();
        request->setUrl(kCueUrl);
        // The tag travels with the request, and onCueAnswer reads it back to tell which cue was
        // answered.
        request->setTag("cue " + std::to_string(cue));
        request->setResponseCallback(this, &SimTestLayer::onCueAnswer);
        http->send(request);  // answered at the simulator's fixed latency
    }
    // The one int matches the signature (I)V, and the handler in the test app reads it as its
    // first argument.
    scenekit::callStaticVoid(TestJavaMethod::kClass, TestJavaMethod::kName,
                             TestJavaMethod::kSignature, {cue});
    scenekit::showMessageBox("Lintleaf", "services cue " + std::to_string(cue));
    if (auto* center = scenekit::Service<scenekit::NotificationCenter>::get())
        center->postNotification(kCueNotification);
}

// Logs a line such as "cue 2 answered: failed". The address has no listener, so a failure is the
// usual outcome and is only logged.
void SimTestLayer::onCueAnswer(scenekit::HttpClient*, scenekit::HttpResponse* response) {
    scenekit::log("%s answered: %s", response->request()->tag().c_str(),
                  response->isSucceed() ? "ok" : "failed");
}

// Drops the move count as an ended touch does, but counts no tap and cues no services.
void SimTestLayer::touchesCancelled(const scenekit::TouchSet& touches) {
    for (const scenekit::Touch* t : touches) {
        scenekit::log("touch %d cancelled at %s", t->id(), at(t).c_str());
        moves_.erase(t->id());
    }
}

// Hands the same stats to the new scene, so the counts go on across the switch.
void SimTestLayer::keyBackClicked() {
    scenekit::log("back key");
    if (auto* director = scenekit::Director::get())
        director->replaceScene(SimSecondLayer::scene(stats_));
}

// Same order as in the first layer: stats first, because init() counts through them.
SimSecondLayer* SimSecondLayer::create(std::shared_ptr<TestStats> stats) {
    auto* layer = scenekit::makeAutoreleased<SimSecondLayer>();
    layer->stats_ = std::move(stats);
    return layer->init() ? layer : nullptr;
}

scenekit::Scene* SimSecondLayer::scene(std::shared_ptr<TestStats> stats) {
    return sceneWith(create(std::move(stats)));
}

// Asks for the back key only; this scene does not handle touches.
bool SimSecondLayer::init() {
    ++stats_->scenesBuilt;
    setKeypadEnabled(true);
    // A showcase of what the engine draws: a picture through a wave grid, a label and a burst.
    addChild(scenekit::LayerColor::create({210, 235, 250, 255}), -1);
    auto* card = scenekit::Sprite::createWithTexture(roundSpot(96, {120, 200, 90}, "SimCard.png"));
    card->setPosition(300, 384);
    card->setScale(2);
    // The wave effect ends by itself, so the repeat around it starts it again and the card keeps
    // moving.
    card->runAction(
        scenekit::RepeatForever::create(scenekit::Waves::create(2, {8, 8}, 2, 12, true, true)));
    addChild(card);
    auto* title = scenekit::Label::create("Lintleaf", "helvetica", 64);
    title->setPosition(700, 560);
    title->setColor({30, 60, 140});
    addChild(title);
    // A white spark leaves the colouring to the start and finish colours of the particles.
    addChild(burst(roundSpot(16, {255, 255, 255}, "SimSpark.png"), {700, 300}));
    return true;
}

// Builds a new first scene instead of bringing back the old one: launch, back key and back key
// again make scenesBuilt 3.
void SimSecondLayer::keyBackClicked() {
    scenekit::log("back key");
    if (auto* director = scenekit::Director::get())
        director->replaceScene(SimTestLayer::scene(stats_));
}

}  // namespace sim
