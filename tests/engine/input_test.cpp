// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Joins the ids in the order of the set, so touches 1 and 2 give "1,2" and an empty set gives an
// empty string.
std::string idsOf(const TouchSet& touches) {
    std::string ids;
    for (const Touch* t : touches) ids += (ids.empty() ? "" : ",") + std::to_string(t->id());
    return ids;
}

// A single-touch handler that claims (or not) every touch that begins.
class Claimer : public Ref, public TargetedTouchDelegate {
public:
    // The handler keeps a bare pointer to the journal, which therefore has to outlive it.
    Claimer(Journal* journal, std::string name, bool claims)
        : journal_(journal), name_(std::move(name)), claims_(claims) {}
    // The note is written before the hook runs, so a hook can tell from the journal how far the
    // event has got. The return value is the claim: true makes this handler the one that hears the
    // touch move and end.
    bool touchBegan(Touch* t) override {
        note("began", t);
        if (onBegan) onBegan();
        return decides ? decides(t->id()) : claims_;
    }
    void touchMoved(Touch* t) override { note("moved", t); }
    void touchEnded(Touch* t) override { note("ended", t); }
    std::function<void()> onBegan;
    std::function<bool(int id)> decides;  // overrides the fixed answer

private:
    void note(const char* what, const Touch* t) {
        journal_->push_back(name_ + " " + what + " " + std::to_string(t->id()));
    }
    Journal* journal_;
    std::string name_;
    bool claims_;
};

// A set-of-touches handler.
class Taker : public Ref, public StandardTouchDelegate {
public:
    // Writes one line per event with all its touches, where Claimer writes one line per touch; the
    // journal thus shows how the dispatcher grouped them.
    Taker(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void touchesBegan(const TouchSet& t) override {
        journal_->push_back(name_ + " began " + idsOf(t));
    }
    void touchesMoved(const TouchSet& t) override {
        journal_->push_back(name_ + " moved " + idsOf(t));
    }
    void touchesEnded(const TouchSet& t) override {
        journal_->push_back(name_ + " ended " + idsOf(t));
    }

private:
    Journal* journal_;
    std::string name_;
};

// Drives a dispatcher directly, without a director or scene, so that the journal holds nothing but
// touch calls.
class TouchDispatch : public ::testing::Test {
protected:
    // Lower priority numbers are asked first. Swallowing matters only together with a claim: a
    // handler that refuses the touch lets it go on. The pool is not drained before TearDown, so
    // the returned pointer stays usable throughout the test.
    Claimer* claimer(const std::string& name, int priority, bool claims, bool swallows) {
        auto* c = makeAutoreleased<Claimer>(&journal, name, claims);
        dispatcher.addTargetedDelegate(c, c, priority, swallows);
        return c;
    }
    Taker* taker(const std::string& name) {
        auto* t = makeAutoreleased<Taker>(&journal, name);
        dispatcher.addStandardDelegate(t, t);
        return t;
    }
    // An id gets its Touch on first use and keeps it for later phases, so Began, Moved and Ended
    // with the same id pass the same object. The set holds raw pointers; the map keeps the touches
    // alive.
    void send(TouchPhase phase, std::vector<int> ids) {
        TouchSet set;
        for (int id : ids) {
            if (!touches.count(id)) touches[id] = RefPtr<Touch>::adopt(new Touch(id, {}, {}));
            set.push_back(touches[id].get());
        }
        dispatcher.dispatch(phase, set);
    }
    void TearDown() override {
        // Handlers are unregistered before the pool lets go of them, and both happen while the
        // journal they point to still exists.
        dispatcher.removeAllDelegates();
        AutoreleasePool::current().drain();
    }

    Journal journal;
    TouchDispatcher dispatcher;
    std::map<int, RefPtr<Touch>> touches;
};

// Registration is deliberately out of order: "menu" comes third but is asked first for its -128,
// while "late" and "same" share 0 and keep their order. All three refuse the touch, so it reaches
// both layers although they are registered as swallowing.
TEST_F(TouchDispatch, TargetedByPriorityThenStandardInRegistrationOrder) {
    taker("layerA");
    claimer("late", 0, false, true);
    claimer("menu", -128, false, true);
    taker("layerB");
    claimer("same", 0, false, true);
    send(TouchPhase::Began, {1});
    EXPECT_THAT(journal, ElementsAre("menu began 1", "late began 1", "same began 1",
                                     "layerA began 1", "layerB began 1"));
}

TEST_F(TouchDispatch, ASwallowingClaimKeepsTheTouchFromEveryoneAfter) {
    claimer("menu", -128, true, true);
    claimer("after", 0, false, true);
    taker("layer");
    send(TouchPhase::Began, {1, 2});
    // Both touches are claimed by the menu and swallowed.
    EXPECT_THAT(journal, ElementsAre("menu began 1", "menu began 2"));
    journal.clear();
    // Only touch 1 moves, so the menu hears one move but two ends; a claim is kept for each touch
    // separately.
    send(TouchPhase::Moved, {1});
    send(TouchPhase::Ended, {1, 2});
    EXPECT_THAT(journal, ElementsAre("menu moved 1", "menu ended 1", "menu ended 2"));
}

// "watcher" claims touch 3 without swallowing it, so "picky" is still asked and the layer still
// gets it. Having refused, "picky" hears nothing when the touch ends.
TEST_F(TouchDispatch, ANonSwallowingClaimSharesAndUnclaimedTouchesGoOn) {
    claimer("watcher", -10, true, false);
    claimer("picky", 0, false, true);
    taker("layer");
    send(TouchPhase::Began, {3});
    EXPECT_THAT(journal, ElementsAre("watcher began 3", "picky began 3", "layer began 3"));
    journal.clear();
    send(TouchPhase::Ended, {3});
    // Only the handler that claimed it hears the end among the targeted ones.
    EXPECT_THAT(journal, ElementsAre("watcher ended 3", "layer ended 3"));
}

TEST_F(TouchDispatch, OnlyTheUnswallowedTouchesOfAnEventReachTheLayers) {
    // Touch 1 is claimed and swallowed, touch 2 refused. The split made at the beginning also
    // holds at the end: the layer's set contains 2 alone.
    claimer("menu", -128, true, true)->decides = [](int id) { return id == 1; };
    taker("layer");
    send(TouchPhase::Began, {1, 2});
    EXPECT_THAT(journal, ElementsAre("menu began 1", "menu began 2", "layer began 2"));
    journal.clear();
    send(TouchPhase::Ended, {1, 2});
    EXPECT_THAT(journal, ElementsAre("menu ended 1", "layer ended 2"));
}

TEST_F(TouchDispatch, HandlersRegisteredDuringAnEventStartWithTheNextOne) {
    Claimer* first = claimer("first", 0, false, true);
    first->onBegan = [&] {
        // True only in the first event, when "first began 1" is the sole line. In the second,
        // "added began 2" is already there, the size is 2, and no further handlers are registered.
        if (journal.size() == 1) {
            claimer("added", -200, false, true);
            taker("addedLayer");
        }
    };
    send(TouchPhase::Began, {1});
    EXPECT_THAT(journal, ElementsAre("first began 1"));
    journal.clear();
    send(TouchPhase::Began, {2});
    EXPECT_THAT(journal, ElementsAre("added began 2", "first began 2", "addedLayer began 2"));
}

// A layer that notes the back key and the touches it is given.
class InputLayer : public RecordingLayer {
public:
    using RecordingLayer::RecordingLayer;
    // The inherited create would make a plain RecordingLayer, without the overrides below.
    static InputLayer* create(Journal* journal, std::string name) {
        return makeAutoreleased<InputLayer>(journal, std::move(name));
    }
    void keyBackClicked() override { note("back"); }
    // The note comes before the hook, which may remove this very layer from its scene. Moves and
    // ends are not noted.
    void touchesBegan(const TouchSet& t) override {
        note("touch " + idsOf(t));
        if (onTouch) onTouch();
    }
    std::function<void()> onTouch;
};

class BackKey : public EngineTest {};

TEST_F(BackKey, GoesToTheKeypadLayersOfTheRunningSceneOnly) {
    Scene* below = Scene::create();
    InputLayer* listening = InputLayer::create(&journal, "listening");
    listening->setKeypadEnabled(true);
    below->addChild(listening);
    below->addChild(InputLayer::create(&journal, "deaf"));
    // Has its keypad enabled but is never put into a scene. The RefPtr keeps it alive past the
    // pool, so its silence shows that being enabled is not enough.
    RefPtr<InputLayer> outside = InputLayer::create(&journal, "outside");
    outside->setKeypadEnabled(true);
    start(below);
    Scene* above = Scene::create();
    InputLayer* top = InputLayer::create(&journal, "top");
    top->setKeypadEnabled(true);
    above->addChild(top);
    journal.clear();
    director.handleBackKey();
    EXPECT_THAT(journal, ElementsAre("listening back"));
    journal.clear();
    director.pushScene(above);
    tick();
    journal.clear();
    director.handleBackKey();
    EXPECT_THAT(journal, ElementsAre("top back"));
    director.popScene();
    tick();
    // Whatever the popped layers still note while they are released lands before the clear.
    AutoreleasePool::current().drain();
    journal.clear();
    director.handleBackKey();
    EXPECT_THAT(journal, ElementsAre("listening back"));
    journal.clear();
    // Takes effect without a tick: the very next back key finds no listener.
    listening->setKeypadEnabled(false);
    director.handleBackKey();
    EXPECT_THAT(journal, IsEmpty());
}

class DirectorTouches : public EngineTest {};

TEST_F(DirectorTouches, ALayerMayRemoveItselfOrReplaceTheSceneFromItsTouchHandler) {
    Scene* scene = Scene::create();
    InputLayer* leaving = InputLayer::create(&journal, "leaving");
    leaving->setTouchEnabled(true);
    // Captures a raw pointer because the layer owns this function; a RefPtr here would make the
    // layer keep itself alive.
    leaving->onTouch = [leaving] { leaving->removeFromParent(); };
    InputLayer* replacing = InputLayer::create(&journal, "replacing");
    replacing->setTouchEnabled(true);
    // The tick inside start drains the pool before the touch arrives, and no scene tree holds this
    // one, so it needs its own reference.
    RefPtr<Scene> next = Scene::create();
    replacing->onTouch = [&] { director.replaceScene(next); };
    scene->addChild(leaving);
    scene->addChild(replacing);
    start(scene);
    journal.clear();
    // Touches are delivered at once, without a tick. "leaving" goes through exit and cleanup
    // inside its own handler but is destroyed only after "replacing" has had its turn, so the
    // object outlives the delivery.
    director.handleTouch(TouchPhase::Began, 1, {10, 10});
    EXPECT_THAT(journal, ElementsAre("leaving touch 1", "leaving exit-started", "leaving exit",
                                     "leaving cleanup", "replacing touch 1", "leaving destroyed"));
    director.handleTouch(TouchPhase::Ended, 1, {10, 10});
    journal.clear();
    // The replacement asked for in the touch handler waits for this tick, as one asked for in a
    // timer does.
    tick();
    EXPECT_EQ(director.runningScene(), next.get());
    EXPECT_THAT(journal, ElementsAre("replacing exit-started", "replacing exit",
                                     "replacing cleanup", "replacing destroyed"));
}

}  // namespace
}  // namespace enginetest
