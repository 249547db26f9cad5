// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/base/service.h"
#include "scenekit/platform/gl_context_hooks.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "tests/services/service_fixture.h"

using namespace scenekit;
using service_testing::TraceCapture;

namespace {

// An observer target that notes when it dies.
class Watcher : public Ref {
public:
    // The flag must outlive the watcher, whose destructor writes to it; null means that nobody
    // asks.
    explicit Watcher(bool* alive = nullptr) : alive_(alive) {
        if (alive_) *alive_ = true;
    }
    ~Watcher() override {
        if (alive_) *alive_ = false;
    }

private:
    bool* alive_;
};

RefPtr<Watcher> makeWatcher(bool* alive = nullptr) {
    // adopt takes over the reference the new object starts with. Adding another would keep the
    // watcher alive after its last RefPtr is gone.
    return RefPtr<Watcher>::adopt(new Watcher(alive));
}

class NotificationCenterTest : public ::testing::Test {
protected:
    // An observer that notes "LABEL" when called.
    void observe(Ref* target, const std::string& label, const std::string& name = "event",
                 Ref* sender = nullptr) {
        // The label is copied because the call-back runs long after this method has returned.
        center.addObserver(
            target, name, [this, label](Ref*) { calls.push_back(label); }, sender);
    }

    TraceCapture capture;
    NotificationCenter center;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, PostReachesTheObserversOfThatNameInOrder) {
    auto a = makeWatcher(), b = makeWatcher(), c = makeWatcher(), sender = makeWatcher();
    observe(a, "a");
    observe(b, "b");
    observe(c, "other", "other_event");
    observe(c, "c only from sender", "event", sender);
    observe(a, "a again");  // same target and name: the first call-back stays

    // No sender is given, so the observer bound to one is passed over and only "a" and "b" are
    // called. The second post names that sender and reaches all three.
    center.postNotification("event");
    center.postNotification("event", sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "c only from sender"}));
    // One event for each post, however many observers it reached.
    EXPECT_EQ(capture.events, (std::vector<std::string>{"notify event", "notify event"}));

    Ref* received = nullptr;
    center.addObserver(c, "event_come_to_foreground", [&](Ref* object) { received = object; });
    center.postNotification("event_come_to_foreground", sender);
    EXPECT_EQ(received, sender.get());

    center.removeAllObservers(a);
    calls.clear();
    center.postNotification("event");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    // The count takes in the observer bound to a sender, which the post just above did not call:
    // "b" and that one make 2.
    EXPECT_EQ(center.observerCount("event"), 2u);
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListFromInsideACallBack) {
    auto self = makeWatcher(), later = makeWatcher(), added = makeWatcher();
    center.addObserver(self, "event", [&](Ref*) {
        calls.push_back("self");
        center.removeObserver(self, "event");   // itself
        center.removeObserver(later, "event");  // one whose turn has not come
        observe(added, "added");                // first heard on the next post
    });
    // Added after `self`, so its turn comes second and the removal inside the first call-back is
    // in time.
    observe(later, "later");
    center.postNotification("event");
    // `later` was removed before its turn and `added` came too late for this post, so one label is
    // left.
    EXPECT_EQ(calls, std::vector<std::string>{"self"});
    calls.clear();
    center.postNotification("event");
    EXPECT_EQ(calls, std::vector<std::string>{"added"});
}

TEST_F(NotificationCenterTest, ATargetLivesUntilItsCallBackReturns) {
    bool alive = false;
    RefPtr<Watcher> owner = makeWatcher(&alive);
    // A plain pointer, so that the call-back can name its target without holding a reference to
    // it.
    Watcher* target = owner.get();
    center.addObserver(target, "event", [&](Ref*) {
        center.removeAllObservers(target);
        owner.reset();  // the last outside reference goes
        // The observer entry and the owner are both gone, so only the running post can still be
        // keeping the target.
        EXPECT_TRUE(alive);
    });
    center.postNotification("event");
    EXPECT_FALSE(alive);
}

TEST(MessageBox, RecordsTracesAndFallsBackToTheLog) {
    TraceCapture capture;
    // With no box provided, the title and the text go to the log, joined by a colon.
    showMessageBox("AdColony ad Available", "AdColony ad Available");
    EXPECT_EQ(capture.logs,
              std::vector<std::string>{"AdColony ad Available: AdColony ad Available"});

    RecordingMessageBox box;
    Service<MessageBox>::provide(&box);
    showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    // Cleared before `box` leaves scope, since the service keeps only its address.
    Service<MessageBox>::provide(nullptr);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "AdColony Video Compelte");
    // Holds one event though two boxes were asked for: the one that fell back to the log is not
    // traced.
    EXPECT_EQ(capture.events,
              std::vector<std::string>{"msgbox AdColony Video Compelte | AdColony Video Compelte"});
}

TEST(GLContextHooks, TheProvidedHooksRunOtherwiseNothingHappens) {
    struct Recording : GLContextHooks {
        void invalidateStateCache() override { steps.push_back("cache"); }
        void reloadShaders() override { steps.push_back("shaders"); }
        void reinitPrimitives() override { steps.push_back("primitives"); }
        void restoreDirectorDefaults() override { steps.push_back("defaults"); }
        std::vector<std::string> steps;
    };
    // Without a provided object the function still returns one that can be called, so callers need
    // no null check.
    GLContextHooks& none = glContextHooks();
    none.invalidateStateCache();
    none.restoreDirectorDefaults();

    Recording hooks;
    Service<GLContextHooks>::provide(&hooks);
    // Asked for again, because `none` still refers to the object that does nothing.
    glContextHooks().invalidateStateCache();
    glContextHooks().reloadShaders();
    glContextHooks().reinitPrimitives();
    glContextHooks().restoreDirectorDefaults();
    Service<GLContextHooks>::provide(nullptr);
    EXPECT_EQ(hooks.steps,
              (std::vector<std::string>{"cache", "shaders", "primitives", "defaults"}));
    // Once the service is cleared, the next lookup no longer leads to the local object.
    EXPECT_NE(&glContextHooks(), &hooks);
}

}  // namespace
