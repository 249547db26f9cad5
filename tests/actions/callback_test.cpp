// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "scenekit/actions/actions.h"
#include "scenekit/nodes/layer.h"
#include "tests/actions/action_fixture.h"

using namespace scenekit;

namespace {

// A call-back target in the engine's style: an object with member functions.
class Recorder : public Ref {
public:
    void plain() { calls.push_back("plain"); }
    void withNode(Node* node) { calls.push_back("node " + std::to_string(node->tag())); }
    void withData(Node* node, void* data) {
        calls.push_back("data " + std::to_string(node->tag()) + " " +
                        *static_cast<std::string*>(data));
    }
    void withObject(Ref* object) { calls.push_back(object == payload ? "object" : "other"); }

    std::vector<std::string> calls;
    Ref* payload = nullptr;
};

class Payload : public Ref {};

}  // namespace

using CallbackTest = ActionTest;

TEST_F(CallbackTest, EveryFormCallsItsMemberWithItsArguments) {
    RefPtr<Recorder> recorder = RefPtr<Recorder>::adopt(new Recorder);
    RefPtr<Payload> payload = RefPtr<Payload>::adopt(new Payload);
    recorder->payload = payload.get();
    std::string text = "hello";
    Node* node = addNode();
    node->setTag(5);
    node->runAction(Sequence::create({
        CallFunc::create(recorder.get(), &Recorder::plain),
        CallFuncN::create(recorder.get(), &Recorder::withNode),
        CallFuncND::create(recorder.get(), &Recorder::withData, &text),
        CallFuncO::create(recorder.get(), &Recorder::withObject, payload.get()),
    }));
    tick();
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"plain", "node 5", "data 5 hello", "object"}));
}

// The target and the object stay alive while the action does, and no longer.
TEST_F(CallbackTest, TargetAndObjectAreRetainedWhileTheActionLives) {
    RefPtr<Recorder> recorder = RefPtr<Recorder>::adopt(new Recorder);
    RefPtr<Payload> payload = RefPtr<Payload>::adopt(new Payload);
    recorder->payload = payload.get();
    Node* node = addNode();
    node->runAction(
        Sequence::create(DelayTime::create(0.1f),
                         CallFuncO::create(recorder.get(), &Recorder::withObject, payload.get())));
    tick();  // the pool is drained: only the action holds the extra references now
    EXPECT_EQ(recorder->referenceCount(), 2u);
    EXPECT_EQ(payload->referenceCount(), 2u);
    tick(6);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"object"});
    tick();
    EXPECT_EQ(recorder->referenceCount(), 1u);
    EXPECT_EQ(payload->referenceCount(), 1u);

    // std::function forms, with and without a target to keep alive.
    int calls = 0;
    node->runAction(Sequence::create(
        CallFunc::create([&] { ++calls; }),
        CallFuncN::create(recorder.get(), [&](Node* n) { calls += n == node ? 10 : 0; })));
    tick();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(CallFunc::create(CallFunc::Function()), nullptr);
    EXPECT_EQ(CallFuncN::create(static_cast<Recorder*>(nullptr), &Recorder::withNode), nullptr);
}

// A call-back that removes its own node: the rest of the sequence dies with it, under ASan.
TEST_F(CallbackTest, CallBackCanRemoveItsOwnNode) {
    int after = 0;
    Node* node = addNode();
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, {10, 0}), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
         CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, {10, 0})}));
    node->runAction(
        Spawn::create(DelayTime::create(1), CallFuncN::create([](Node* n) { n->setTag(3); })));
    tick(7);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(after, 0);
    tick(10);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);

    // The same from inside a repeat and a spawn.
    Node* again = addNode();
    again->runAction(
        Repeat::create(Spawn::create(RotateBy::create(0.1f, 5),
                                     CallFuncN::create([](Node* n) { n->removeFromParent(); })),
                       3));
    tick(3);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
}

// Targets that come and go inside one tick: a call-back tears another node down (its last
// owner lets go, so it is destroyed mid-tick) and gives a third node new actions after stopping
// its old ones; nodes made afterwards (perhaps where the dead one was) start clean.
TEST_F(CallbackTest, TargetsRemovedAndAddedDuringATickKeepTheirOwnActions) {
    Node* doomed = addNode();
    doomed->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    Node* moved = addNode();
    moved->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    Node* killer = addNode();
    killer->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                           doomed->removeFromParent();
                                           moved->stopAllActions();
                                           moved->runAction(MoveTo::create(0.1f, {50, 0}));
                                       })));
    tick(4);
    EXPECT_EQ(scene->childCount(), 2u);
    EXPECT_EQ(moved->runningActionCount(), 1u);
    const float turned = moved->rotation();
    tick(10);
    EXPECT_EQ(moved->position(), Vec2(50, 0));
    EXPECT_EQ(moved->rotation(), turned);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);

    for (int i = 0; i < 50; ++i) {
        Node* fresh = addNode();
        fresh->runAction(MoveBy::create(0.1f, {10, 0}));
        EXPECT_EQ(fresh->runningActionCount(), 1u);
        tick(7);
        EXPECT_EQ(fresh->position(), Vec2(10, 0));
        fresh->removeFromParent();
    }
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
}

// A call-back that stops the very sequence it is in: nothing after it runs.
TEST_F(CallbackTest, CallBackCanStopItsOwnSequence) {
    int after = 0;
    Node* node = addNode();
    node->runAction(
        Sequence::create({CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                          CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, {10, 0})}));
    node->runAction(
        RepeatForever::create(Sequence::create(CallFuncN::create([](Node* n) {
                                                   n->runAction(MoveBy::create(0.1f, {1, 0}));
                                               }),
                                               DelayTime::create(1))));
    tick(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// Replacing the running scene from inside an action: the old scene's actions die with it at the
// end of the tick.
TEST_F(CallbackTest, CallBackCanReplaceTheRunningScene) {
    int after = 0;
    Scene* old = scene;
    Layer* layer = Layer::create();
    scene->addChild(layer);
    RefPtr<Scene> next = Scene::create();
    layer->runAction(
        Sequence::create({CallFunc::create([&] { director.replaceScene(next.get()); }),
                          DelayTime::create(0.1f), CallFunc::create([&] { ++after; })}));
    layer->runAction(RepeatForever::create(FadeOut::create(0.2f)));
    tick();
    EXPECT_EQ(director.runningScene(), next.get());
    EXPECT_NE(director.runningScene(), old);
    tick(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);

    // Removing the whole scene's content from a call-back of one of its children.
    Node* a = Node::create();
    Node* b = Node::create();
    next->addChild(a);
    next->addChild(b);
    a->runAction(CallFunc::create([&] { next->removeAllChildren(); }));
    b->runAction(MoveBy::create(1, {5, 5}));
    tick(2);
    EXPECT_EQ(next->childCount(), 0u);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
}

// Actions run from a call-back join the tick where their target's turn is still to come (C), and
// wait for the next tick on a target already stepped (A), on the target being stepped (B) and on
// a target new to the runner (D). Each action is stepped once a tick, in the targets' order.
TEST_F(CallbackTest, ActionsRunDuringATickStartWhenTheirTargetsTurnComes) {
    std::vector<std::string> log;
    int tickNo = 0;
    auto note = [&](std::string name) {
        return CallFunc::create(
            [&log, &tickNo, name] { log.push_back(name + "@" + std::to_string(tickNo)); });
    };
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    Node* d = addNode();
    a->runAction(RepeatForever::create(DelayTime::create(1)));
    b->runAction(Sequence::create(DelayTime::create(kFrame), CallFunc::create([&] {
                                      log.push_back("run@" + std::to_string(tickNo));
                                      a->runAction(note("a"));
                                      b->runAction(note("b"));
                                      c->runAction(note("c"));
                                      d->runAction(note("d"));
                                  })));
    c->runAction(RepeatForever::create(DelayTime::create(1)));
    for (tickNo = 1; tickNo <= 4; ++tickNo) tick();
    EXPECT_EQ(log, (std::vector<std::string>{"run@2", "c@2", "a@3", "b@3", "d@3"}));
    EXPECT_EQ(director.actionManager().runningActionCount(), 2u);
}
