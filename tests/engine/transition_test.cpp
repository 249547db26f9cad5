// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include "engine_fixture.h"
#include "scenekit/director/transition.h"
#include "scenekit/director/transition_fade.h"
#include "scenekit/nodes/grid.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the touches and back keys it hears.
class Listener : public RecordingLayer {
public:
    using RecordingLayer::RecordingLayer;
    // The returned pointer is autoreleased; a scene has to take the layer as a child for it to
    // last.
    static Listener* create(Journal* journal, std::string name) {
        return makeAutoreleased<Listener>(journal, std::move(name));
    }
    void touchesBegan(const TouchSet&) override { note("touch began"); }
    void touchesEnded(const TouchSet&) override { note("touch ended"); }
    void keyBackClicked() override { note("back"); }
};

// Scene A runs; B is the scene the transitions bring in.
class Transitions : public EngineTest {
protected:
    void SetUp() override {
        // A has to be running before the observer is installed below. That way seen starts out
        // empty and records just the changes a test causes.
        a = RecordingScene::create(&journal, "A");
        start(a);
        b = RecordingScene::create(&journal, "B");
        director.setSceneObserver([this](Scene* s) { seen.push_back(s); });
    }
    // Asks for the change and runs the one tick that carries it out. On return the transition is
    // running with no time elapsed, so a half second one hands over exactly 30 ticks later.
    // EXPECT_NE is used because the fatal ASSERT macros need a function that returns void.
    TransitionScene* present(int kind, float duration) {
        TransitionScene* t = Transition::create(kind, duration, b);
        EXPECT_NE(t, nullptr);
        director.replaceScene(t);
        tick();
        EXPECT_EQ(director.runningScene(), t);
        return t;
    }
    TransitionScene* present(TransitionKind kind, float duration) {
        return present(static_cast<int>(kind), duration);
    }

    // Not an owning pointer. A is destroyed at the hand-over when it is replaced, so a test that
    // looks at it afterwards has to hold a RefPtr of its own.
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
    std::vector<Scene*> seen;
};

struct TimingCase {
    const char* name;
    float duration;
    int ticks;  // from the tick the transition starts running to the hand-over
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class TransitionTiming : public Transitions, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TransitionTiming, HandsOverAtTheFirstTickWhereTheDurationHasElapsed) {
    TransitionScene* t = present(TransitionKind::CrossFade, GetParam().duration);
    EXPECT_TRUE(t->isTransition());
    EXPECT_THAT(seen, IsEmpty());  // a transition is not a scene change of its own
    EXPECT_EQ(ticksUntil([&] { return director.runningScene() == b; }), GetParam().ticks);
    EXPECT_THAT(seen, ElementsAre(b));
    // The destination takes the transition's place on the stack; a depth of 2 would mean that the
    // transition or A was left underneath.
    EXPECT_EQ(director.sceneStackDepth(), 1u);
}

// At 60 ticks a second, 1 s takes 60 ticks and 0.5 s takes 30. Zero, negative, NaN and infinite
// durations all finish on the first tick, so a bad number cannot keep the game in a transition.
INSTANTIATE_TEST_SUITE_P(
    Durations, TransitionTiming,
    ::testing::Values(TimingCase{"OneSecond", 1, 60}, TimingCase{"HalfSecond", 0.5f, 30},
                      TimingCase{"Zero", 0, 1}, TimingCase{"Negative", -2, 1},
                      TimingCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 1},
                      TimingCase{"Infinite", std::numeric_limits<float>::infinity(), 1}),
    ByName());

TEST_F(Transitions, BothScenesLiveDuringTheTransitionAndTheOldOnesWorkDiesAtTheEnd) {
    int aTicks = 0, bTicks = 0, aPending = 0;
    a->schedule("count", [&](float) { ++aTicks; });
    // Due after 1 s, but A leaves after half a second. If it survived the hand-over it would fire
    // during the 60 extra ticks below.
    a->scheduleOnce(
        "navigate", [&](float) { ++aPending; }, 1);
    a->runAction(ActionInterval::create(10));
    // Scheduled before B is in any running scene, so it stays paused until B enters.
    b->schedule("count", [&](float) { ++bTicks; });
    journal.clear();
    present(TransitionKind::SlideInLeft, 0.5f);
    // A has only begun to leave and B has not finished entering; the second half of both is held
    // back until the hand-over.
    EXPECT_THAT(journal, ElementsAre("A exit-started", "B enter"));
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(a->isRunning());
    journal.clear();
    tick(29);
    EXPECT_EQ(aTicks, 30);  // the tick that started the transition, then 29 more
    // One fewer than A, because B entered at the end of the starting tick, after that tick's
    // timers had run.
    EXPECT_EQ(bTicks, 29);
    EXPECT_TRUE(journal.empty());
    tick();  // the 30th: hand-over at its end
    EXPECT_EQ(director.runningScene(), b);
    // A is out and cleaned up before B hears enter-finished, so B can start its work there without
    // A's timers or actions still around.
    EXPECT_THAT(journal, ElementsAre("A exit", "A cleanup", "B enter-finished", "A destroyed"));
    tick(60);
    // The 30 from before plus the hand-over tick, in which A's timers still ran.
    EXPECT_EQ(aTicks, 31);
    EXPECT_EQ(aPending, 0);
    // 29 during the transition, 1 in the hand-over tick and 60 after it: B's timer runs through
    // the change without a gap.
    EXPECT_EQ(bTicks, 90);
    EXPECT_EQ(director.actionManager().runningActionCount(), 0u);
    EXPECT_EQ(director.scheduler().timerCount(), 1u);  // B's
}

TEST_F(Transitions, UnknownKindsAndUnusableScenesGiveNoTransition) {
    // Valid kinds run from 0 to the count minus one, so the count itself is the first number past
    // the end.
    for (int kind : {kTransitionKindCount, -1, 1000})
        EXPECT_EQ(Transition::create(kind, 1, b), nullptr) << kind;
    EXPECT_EQ(Transition::create(0, 1, nullptr), nullptr);
    EXPECT_EQ(Transition::create(0, 1, a), nullptr);  // already running
    // Made but never presented. The ticks below show that creating a transition does not by itself
    // touch the running scene.
    TransitionScene* t = Transition::create(0, 1, b);
    EXPECT_EQ(Transition::create(0, 1, t), nullptr);  // a transition is not a destination
    tick(5);
    EXPECT_EQ(director.runningScene(), a);
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(Transitions, TouchesAndTheBackKeyAreOffWhileTheTransitionRuns) {
    // Both scenes get a listener, so the empty journal below covers the old scene as well as the
    // new one.
    for (auto [scene, name] : {std::pair<Scene*, const char*>{a, "a"}, {b, "b"}}) {
        Listener* layer = Listener::create(&journal, name);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
    }
    present(TransitionKind::MoveInTop, 0.5f);
    journal.clear();
    director.handleTouch(TouchPhase::Began, 1, {5, 5});
    director.handleBackKey();
    tick(10);
    // Touch 2 goes down during the transition and is lifted after it, while touch 1 begins and
    // ends inside it. Between them they cover both ways a touch can overlap the quiet period.
    director.handleTouch(TouchPhase::Began, 2, {5, 5});
    director.handleTouch(TouchPhase::Ended, 1, {5, 5});
    EXPECT_THAT(journal, IsEmpty());
    ticksUntil([&] { return director.runningScene() == b; });
    journal.clear();
    director.handleTouch(TouchPhase::Ended, 2, {5, 5});  // went down unheard: stays unheard
    director.handleTouch(TouchPhase::Began, 3, {5, 5});
    director.handleBackKey();
    EXPECT_THAT(journal, ElementsAre("b touch began", "b back"));
}

TEST_F(Transitions, ASceneChangeDuringTheTransitionTakesBothScenesOut) {
    int aTicks = 0, bTicks = 0;
    a->schedule("count", [&](float) { ++aTicks; });
    b->schedule("count", [&](float) { ++bTicks; });
    present(TransitionKind::FlipVertical, 1);
    tick(10);
    auto* c = RecordingScene::create(&journal, "C");
    journal.clear();
    director.replaceScene(c);
    tick();
    EXPECT_EQ(director.runningScene(), c);
    // A heard exit-started when the transition began, so it gets just the exit now. B had entered
    // without finishing, yet it still goes through both exit steps. C enters only once both are
    // destroyed.
    EXPECT_THAT(journal, ElementsAre("A exit", "B exit-started", "B exit", "A cleanup", "B cleanup",
                                     "A destroyed", "B destroyed", "C enter", "C enter-finished"));
    // B was never the running scene in its own right, so the observer does not hear of it.
    EXPECT_THAT(seen, ElementsAre(c));
    const int aBefore = aTicks, bBefore = bTicks;
    tick(100);
    EXPECT_EQ(aTicks, aBefore);
    EXPECT_EQ(bTicks, bBefore);
}

TEST_F(Transitions, APushedTransitionKeepsTheSceneBelowForThePop) {
    int aTicks = 0;
    a->schedule("count", [&](float) { ++aTicks; });
    // Pushed, not replaced: A has to survive the hand-over, keeping its timers but paused, because
    // the pop will bring it back.
    director.pushScene(Transition::create(TransitionKind::ShrinkGrow, 0.25f, b));
    tick();
    ticksUntil([&] { return director.runningScene() == b; });
    EXPECT_EQ(director.sceneStackDepth(), 2u);
    const int suspendedAt = aTicks;
    tick(10);
    EXPECT_EQ(aTicks, suspendedAt);
    director.popScene();
    tick(3);
    EXPECT_EQ(director.runningScene(), a);
    // The first of the three ticks carries out the pop, which leaves two in which A's timer runs.
    EXPECT_EQ(aTicks, suspendedAt + 2);  // back, with its schedule alive
    // ShrinkGrow changes the scale and the anchor of the old scene. Both must be put back, or A
    // would return from the pop shrunken or off centre.
    EXPECT_EQ(a->scale(), 1);
    EXPECT_EQ(a->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(Transitions, PausedDirectorFreezesTheTransition) {
    TransitionScene* t = present(TransitionKind::CrossFade, 0.5f);
    tick(10);
    director.pause();
    tick(100);
    EXPECT_EQ(director.runningScene(), t);
    // Half a second is 30 ticks and 10 had passed before the pause. The 100 paused ticks add
    // nothing, so 20 remain after resuming.
    EXPECT_NEAR(t->progress(), 10.0f / 30, 1e-4f);
    director.resume();
    EXPECT_EQ(ticksUntil([&] { return director.runningScene() == b; }), 20);
}

// Anything the renderer would show differently from the scenes' own looks.
bool showsAnEffect(const TransitionScene* t) {
    for (const Scene* s : t->scenesInDrawOrder()) {
        // One altered property on either scene is enough. The grid may be null, so it is tested
        // before being asked whether it is active.
        if (s->position() != Vec2() || s->scaleX() != 1 || s->scaleY() != 1 || s->rotation() != 0 ||
            s->opacity() != 255 || !s->isVisible() || (s->grid() && s->grid()->isActive()))
            return true;
    }
    // At 0 or 100 percent nothing is partly covered, so a wipe counts as an effect only in
    // between.
    if (const SceneWipe* w = t->wipe(); w && w->percentage > 0 && w->percentage < 100) return true;
    for (const Node* child : t->children())
        if (child->isVisible() && child->opacity() > 0) return true;
    return false;
}

// Not simply the opposite of showsAnEffect: it also requires the centred anchor, which ShrinkGrow
// moves to a third of the width. A scene left with a moved anchor could look right until something
// scales or turns it.
bool looksUntouched(const Scene* s) {
    return s->position() == Vec2() && s->scaleX() == 1 && s->scaleY() == 1 && s->rotation() == 0 &&
           s->opacity() == 255 && s->isVisible() && s->anchorPoint() == Vec2(0.5f, 0.5f) &&
           !(s->grid() && s->grid()->isActive());
}

class EveryKind : public Transitions, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, ShowsItsEffectMidwayAndLeavesBothScenesAsTheyWere) {
    const int kind = GetParam();
    TransitionScene* t = present(kind, 1);
    EXPECT_EQ(t->scenesInDrawOrder().size(), 2u);
    // Samples ticks 15, 30 and 45 of 60. A kind that shows nothing at one of these points fails,
    // so new kinds need a visible effect at the halfway point too.
    for (int quarter = 1; quarter <= 3; ++quarter) {
        tick(15);
        EXPECT_TRUE(showsAnEffect(t)) << transitionStyle(kind)->name << " at " << quarter << "/4";
    }
    // Keeps A alive past the hand-over, which would otherwise destroy it before its properties can
    // be read.
    RefPtr<Scene> old = a;
    EXPECT_EQ(ticksUntil([&] { return director.runningScene() == b; }), 15);
    EXPECT_TRUE(looksUntouched(b)) << transitionStyle(kind)->name;
    EXPECT_TRUE(looksUntouched(old)) << transitionStyle(kind)->name;
}

// Named after the kind's number, then what it does: Kind07_flip_around_the_vertical_axis.
std::string kindName(const ::testing::TestParamInfo<int>& p) {
    // Pads to two digits so that the names sort in the order of the kinds.
    std::string name = (p.param < 10 ? "Kind0" : "Kind") + std::to_string(p.param) + "_";
    // GoogleTest accepts only letters, digits and underscores in these names, so other characters
    // turn into underscores. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char ch : transitionStyle(p.param)->name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Range leaves out its end value, so this covers 0 to the count minus one and picks up new kinds
// by itself.
INSTANTIATE_TEST_SUITE_P(Transitions, EveryKind, ::testing::Range(0, kTransitionKindCount),
                         kindName);

// The very first scene may come in through a transition too: nothing runs before it.
class EveryKindFirst : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKindFirst, BringsInTheFirstSceneOverNothing) {
    RefPtr<Scene> first = Scene::create();
    TransitionScene* t = Transition::create(GetParam(), 0.5f, first);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->outScene(), nullptr);
    // With no old scene the list holds one entry instead of two, so code that walks it must not
    // assume a pair.
    EXPECT_THAT(t->scenesInDrawOrder(), ElementsAre(first.get()));
    director.runWithScene(t);
    // One tick to start the transition, which present() would otherwise have spent, plus 30 for
    // the half second.
    EXPECT_EQ(ticksUntil([&] { return director.runningScene() == first.get(); }), 31);
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(looksUntouched(first));
    EXPECT_EQ(director.sceneStackDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transitions, EveryKindFirst, ::testing::Range(0, kTransitionKindCount),
                         kindName);

struct EffectCase {
    const char* name;
    TransitionKind kind;
    // Divided by 60 this is the progress: 15 is a quarter, 30 is half. It must stay below 60, or
    // the hand-over would end the transition before the check runs.
    int ticks;  // into a one-second transition
    std::function<void(const TransitionScene*, const Scene* a, const Scene* b)> check;
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

class Effects : public Transitions, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(Effects, SetTheScenesPropertiesAlongTheProgress) {
    TransitionScene* t = present(static_cast<int>(GetParam().kind), 1);
    tick(GetParam().ticks);
    GetParam().check(t, a, b);
}

// The cosine of 45 degrees, which is half the square root of two. A flip turns through 90 degrees
// in each half, so it stands at 45 after a quarter and again after three quarters.
constexpr float kRoot2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Transitions, Effects,
    ::testing::Values(
        EffectCase{"CrossFadeOldOnTopFadingOut", TransitionKind::CrossFade, 15,
                   [](auto tr, auto a, auto b) {
                       // Later entries are drawn on top, so the old scene covers the new one and
                       // fades away over it.
                       EXPECT_THAT(tr->scenesInDrawOrder(), ElementsAre(b, a));
                       // Three quarters of 255 is 191.25. The new scene underneath stays fully
                       // opaque.
                       EXPECT_EQ(a->opacity(), 191);
                       EXPECT_EQ(b->opacity(), 255);
                   }},
        EffectCase{"FadeColorVeilsTheOldScene", TransitionKind::FadeColor, 15,
                   [](auto tr, auto a, auto b) {
                       auto* fade = dynamic_cast<const TransitionFadeColor*>(tr);
                       ASSERT_NE(fade, nullptr);
                       // The veil closes during the first half, so a quarter of the way through it
                       // is half closed: 127.5, rounded to 128. The scenes swap behind it at the
                       // middle, and it opens again in the second half.
                       EXPECT_EQ(fade->veil()->opacity(), 128);
                       EXPECT_EQ(fade->veil()->color(), Color3B::black());
                       EXPECT_TRUE(a->isVisible());
                       EXPECT_FALSE(b->isVisible());
                   }},
        EffectCase{"FadeColorUnveilsTheNewScene", TransitionKind::FadeColor, 45,
                   [](auto tr, auto a, auto b) {
                       EXPECT_EQ(dynamic_cast<const TransitionFadeColor*>(tr)->veil()->opacity(),
                                 128);
                       EXPECT_FALSE(a->isVisible());
                       EXPECT_TRUE(b->isVisible());
                   }},
        EffectCase{"MoveInFromTheLeftOverTheOldScene", TransitionKind::MoveInLeft, 30,
                   [](auto tr, auto a, auto b) {
                       EXPECT_TRUE(tr->isInSceneOnTop());
                       // The scene starts a full width away, at -1024. Halfway through the time a
                       // quarter of the distance is left, not half, because the motion is eased
                       // and slows towards the end.
                       EXPECT_NEAR(b->position().x, -256, 1e-2f);
                       expectNear(a->position(), Vec2());
                   }},
        EffectCase{"MoveInFromTheTop", TransitionKind::MoveInTop, 30,
                   [](auto, auto, auto b) { expectNear(b->position(), Vec2(0, 192)); }},
        EffectCase{"SlideInFromTheRightPushesTheOldOut", TransitionKind::SlideInRight, 30,
                   [](auto, auto a, auto b) {
                       expectNear(b->position(), Vec2(256, 0));
                       // Exactly one width, 1024, behind the new scene at 256, so the two stay
                       // edge to edge with no gap or overlap.
                       expectNear(a->position(), Vec2(-768, 0));
                   }},
        EffectCase{"FlipAroundTheVerticalAxisNarrowsTheOldScene", TransitionKind::FlipVertical, 15,
                   [](auto, auto a, auto b) {
                       EXPECT_NEAR(a->scaleX(), kRoot2, 1e-3f);
                       EXPECT_NEAR(a->scaleY(), 1, 1e-3f);
                       EXPECT_FALSE(b->isVisible());
                   }},
        EffectCase{"FlipWidensTheNewSceneInTheSecondHalf", TransitionKind::FlipVertical, 45,
                   [](auto, auto a, auto b) {
                       EXPECT_FALSE(a->isVisible());
                       EXPECT_TRUE(b->isVisible());
                       EXPECT_NEAR(b->scaleX(), kRoot2, 1e-3f);
                   }},
        EffectCase{"ZoomFlipAroundTheHorizontalAxisAlsoShrinks", TransitionKind::ZoomFlipHorizontal,
                   15,
                   [](auto, auto a, auto) {
                       // The zoom takes off up to half the size, here 0.5 * 0.7071, leaving about
                       // 0.646. The flip then narrows just the height, to about 0.457.
                       const float size = 1 - 0.5f * kRoot2;
                       EXPECT_NEAR(a->scaleX(), size, 1e-3f);
                       EXPECT_NEAR(a->scaleY(), size * kRoot2, 1e-3f);
                   }},
        EffectCase{"HorizontalWipeShrinksTheOldSceneToTheRight", TransitionKind::ProgressHorizontal,
                   30,
                   [](auto tr, auto a, auto) {
                       ASSERT_NE(tr->wipe(), nullptr);
                       EXPECT_EQ(tr->wipe()->scene, a);
                       EXPECT_FALSE(tr->isInSceneOnTop());
                       // Half of 1024 is gone from the left, which leaves the right half at full
                       // height.
                       expectNear(tr->wipe()->visibleRect({1024, 768}), Rect(512, 0, 512, 768));
                   }},
        EffectCase{"VerticalWipeShrinksTheOldSceneDownwards", TransitionKind::ProgressVertical, 15,
                   [](auto tr, auto, auto) {
                       // A quarter of 768 is gone, leaving 576. The origin stays at y = 0, so the
                       // cut comes down from the top.
                       expectNear(tr->wipe()->visibleRect({1024, 768}), Rect(0, 0, 1024, 576));
                   }},
        EffectCase{"InOutGrowsTheNewSceneFromTheMiddle", TransitionKind::ProgressInOut, 30,
                   [](auto tr, auto, auto b) {
                       EXPECT_EQ(tr->wipe()->scene, b);
                       EXPECT_TRUE(tr->isInSceneOnTop());
                       // Half size in both directions and centred: (1024 - 512) / 2 = 256 and (768
                       // - 384) / 2 = 192. Here the wiped scene is the new one, so it has to be on
                       // top.
                       expectNear(tr->wipe()->visibleRect({1024, 768}), Rect(256, 192, 512, 384));
                   }},
        EffectCase{"ClockwiseRadialWipeUncoversBehindTheHand", TransitionKind::ProgressRadialCW, 15,
                   [](auto tr, auto a, auto) {
                       EXPECT_EQ(tr->wipe()->scene, a);
                       const auto sector = tr->wipe()->visibleSector();
                       // A quarter of the circle, 90 degrees, has been swept, so the remaining 270
                       // begin where the hand stands.
                       EXPECT_NEAR(sector.startDegrees, 90, 1e-3f);
                       EXPECT_NEAR(sector.spanDegrees, 270, 1e-3f);
                   }},
        EffectCase{"CounterClockwiseRadialWipe", TransitionKind::ProgressRadialCCW, 15,
                   [](auto tr, auto, auto) {
                       const auto sector = tr->wipe()->visibleSector();
                       // Swept the other way, the missing quarter is the last one, from 270 to
                       // 360, so the start stays at 0 while the span shrinks.
                       EXPECT_NEAR(sector.startDegrees, 0, 1e-3f);
                       EXPECT_NEAR(sector.spanDegrees, 270, 1e-3f);
                   }},
        EffectCase{"RotateZoomSpinsTheOldSceneAway", TransitionKind::RotateZoom, 15,
                   [](auto, auto a, auto b) {
                       EXPECT_NEAR(a->scale(), 0.5f, 1e-3f);
                       // The old scene has the first half to itself. After a quarter it is midway
                       // through that: down to half size and one full turn round, with the new
                       // scene still hidden.
                       EXPECT_NEAR(a->rotation(), 360, 1e-3f);
                       EXPECT_FALSE(b->isVisible());
                   }},
        EffectCase{"ShrinkGrowAboutOppositeThirds", TransitionKind::ShrinkGrow, 30,
                   [](auto, auto a, auto b) {
                       EXPECT_NEAR(a->anchorPoint().x, 1.0f / 3, 1e-3f);
                       EXPECT_NEAR(b->anchorPoint().x, 2.0f / 3, 1e-3f);
                       // Eased like the moves: at half time three quarters of the change is done,
                       // so the old scene is at 0.25 and the new one at 0.75.
                       EXPECT_NEAR(a->scale(), 0.25f, 1e-3f);
                       EXPECT_NEAR(b->scale(), 0.75f, 1e-3f);
                   }},
        EffectCase{"JumpZoomWaitsSmallOffscreenWhileTheOldSceneLeaves", TransitionKind::JumpZoom,
                   15,
                   [](auto, auto a, auto b) {
                       EXPECT_NEAR(a->scale(), 0.5f, 1e-3f);
                       expectNear(a->position(), Vec2());
                       EXPECT_NEAR(b->scale(), 0.5f, 1e-3f);
                       // One full width to the right. The old scene shrinks in place first, and
                       // the new one waits outside the view already at half size.
                       expectNear(b->position(), Vec2(1024, 0));
                   }}),
    ByName());

}  // namespace
}  // namespace enginetest
