// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/GameState.h"
#include "Classes/LumSound.h"
#include "Classes/NativeEntries.h"
#include "Classes/SplashActivity.h"
#include "Classes/demoClass.h"
#include "scenekit/audio/recording_audio_engine.h"
#include "scenekit/base/service.h"
#include "scenekit/director/application.h"
#include "scenekit/platform/gl_context_hooks.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/file_user_defaults.h"
#include "tests/support/game_run.h"

namespace {

using shelltest::activityCall;
using shelltest::GameRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A cold start writes the home-screen pop-up off (whatever the last run left), hides the
// promotion button from the splash's build step and shows the splash.
TEST(LaunchTest, StartsTheSplashWithThePopupOffEvenWhenTheLastRunLeftItOn) {
    GameRun game;
    auto& defaults = game.runner().platform().defaults();
    defaults.setBool("OpenMainScreenPopup", true);
    defaults.flush();
    game.takeEvents();

    game.start();
    EXPECT_THAT(game.takeEvents(),
                ElementsAre("defaults set OpenMainScreenPopup false", "defaults flush",
                            activityCall("hideMore"), "log 99 View Scale", "scene SplashActivity"));
    EXPECT_NE(game.runningLayer<SplashActivity>(), nullptr);
    scenekit::FileUserDefaults stored(game.defaultsFile());
    EXPECT_TRUE(stored.hasKey("OpenMainScreenPopup"));
    EXPECT_FALSE(stored.getBool("OpenMainScreenPopup", true));
}

// Exact fit: the window stays 1024 x 768 on any surface, each axis stretched on its own, and
// touches come back from surface pixels to design points.
TEST(LaunchTest, AWideSurfaceKeepsTheDesignWindowAndStretchesEachAxis) {
    GameRun game(GameRun::Setup::surface(1920, 1080));
    game.start();
    scenekit::Director& director = game.director();
    EXPECT_EQ(director.winSize(), scenekit::Size(1024, 768));
    EXPECT_EQ(director.frameSize(), scenekit::Size(1920, 1080));
    ASSERT_NE(director.openGLView(), nullptr);
    EXPECT_FLOAT_EQ(director.openGLView()->scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(director.openGLView()->scaleY(), 1.40625f);

    SplashActivity* splash = game.runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->playPicture()->position(), scenekit::Vec2(538, 203));
    EXPECT_EQ(splash->playPicture()->scaleX(), 1);
    game.run("tap 538 203");
    EXPECT_THAT(game.takeEvents(), testing::Contains("scene HelloWorld"));
}

struct LifecycleCase {
    const char* name;
    int sound;
    std::vector<std::string> background;
    std::vector<std::string> foreground;
};

class LifecycleTest : public testing::TestWithParam<LifecycleCase> {};

// Sound on: music first, then the effects, both ways. Sound off: the audio engine is not touched
// at all. The director stops and starts either way.
TEST_P(LifecycleTest, BackgroundAndForegroundFollowTheSoundSwitch) {
    const LifecycleCase& c = GetParam();
    GameRun game;
    game.start();
    game.run("tap 538 203");  // the splash starts the music
    LumSound::playEffect("Button.mp3", true);
    gameState().status_sound = c.sound;
    game.takeEvents();

    game.run("background\nwait 1");
    EXPECT_EQ(game.takeEvents(), c.background);
    EXPECT_FALSE(game.director().isAnimating());
    game.run("foreground");
    EXPECT_EQ(game.takeEvents(), c.foreground);
    EXPECT_TRUE(game.director().isAnimating());

    const auto& audio = game.runner().platform().audio();
    EXPECT_EQ(audio.musicState(), scenekit::RecordingAudioEngine::State::Playing);
    ASSERT_EQ(audio.effects().size(), 1u);
    EXPECT_EQ(audio.effects()[0].state, scenekit::RecordingAudioEngine::State::Playing);
}

INSTANTIATE_TEST_SUITE_P(Sound, LifecycleTest,
                         testing::Values(LifecycleCase{"On",
                                                       1,
                                                       {"music pause", "effect pause-all"},
                                                       {"music resume", "effect resume-all"}},
                                         LifecycleCase{"Off", 0, {}, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// What the renderer does about a lost context, in order, next to the notification centre's post.
class RecordingHooks : public scenekit::GLContextHooks {
public:
    explicit RecordingHooks(std::vector<std::string>& journal) : journal_(journal) {}
    void invalidateStateCache() override { journal_.push_back("invalidate"); }
    void reloadShaders() override { journal_.push_back("shaders"); }
    void reinitPrimitives() override { journal_.push_back("primitives"); }
    void restoreDirectorDefaults() override { journal_.push_back("defaults"); }

private:
    std::vector<std::string>& journal_;
};

// A re-created surface rebuilds GL state only: the same application, the same splash, no
// user-default write, and the shared state as it was.
TEST(LaunchTest, ASecondRendererInitialisationOnlyRestoresGLState) {
    GameRun game;
    game.start();
    game.frames(3);
    std::vector<std::string> journal;
    RecordingHooks hooks(journal);
    scenekit::ProvidedService<scenekit::GLContextHooks> provided(hooks);
    scenekit::RefPtr<scenekit::Node> observer = scenekit::Node::create();
    auto* notifications = scenekit::Service<scenekit::NotificationCenter>::get();
    ASSERT_NE(notifications, nullptr);
    notifications->addObserver(observer.get(), "event_come_to_foreground",
                               [&journal](scenekit::Ref*) { journal.push_back("notified"); });

    scenekit::Application* application = scenekit::Application::get();
    ASSERT_NE(application, nullptr);
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    GameState& state = gameState();
    state.status_sound = 0;
    state.SourceView = 2;
    state.SelectedPair = 4;
    state.IronColorCloth = {1, 2, 3};
    const GameState before = state;
    game.takeEvents();

    game.run("surface-recreated\nwait 0.5");
    EXPECT_THAT(journal,
                ElementsAre("invalidate", "shaders", "primitives", "notified", "defaults"));
    EXPECT_THAT(game.takeEvents(), ElementsAre("notify event_come_to_foreground"));
    EXPECT_EQ(scenekit::Application::get(), application);
    EXPECT_EQ(game.runningLayer<SplashActivity>(), splash);
    EXPECT_EQ(game.director().frameSize(), scenekit::Size(1024, 768));
    EXPECT_EQ(state.status_sound, before.status_sound);
    EXPECT_EQ(state.SourceView, before.SourceView);
    EXPECT_EQ(state.SelectedPair, before.SelectedPair);
    EXPECT_EQ(state.IronColorCloth, before.IronColorCloth);
    EXPECT_EQ(state.ScalePixels, 100);
    notifications->removeAllObservers(observer.get());
}

TEST(LaunchTest, AdvertNativesShowTheirMessageAndWriteTheDefault) {
    GameRun game;
    game.start();
    game.takeEvents();
    game.run("ad-available");
    EXPECT_THAT(game.takeEvents(),
                ElementsAre("msgbox AdColony ad Available | AdColony ad Available",
                            "defaults set isAdColonyAdAvailable true", "defaults flush"));
    game.run("ad-shown");
    EXPECT_THAT(game.takeEvents(),
                ElementsAre("msgbox AdColony Video Compelte | AdColony Video Compelte",
                            "defaults set isAdColonyAdAvailable false", "defaults flush"));
    EXPECT_FALSE(
        scenekit::FileUserDefaults(game.defaultsFile()).getBool("isAdColonyAdAvailable", true));
}

// Before the renderer there is no application: the lifecycle calls do nothing, the banner room
// is stored for the first scene and the advert natives work as usual.
TEST(LaunchTest, EntriesBeforeTheRendererAreStoredOrDoNothing) {
    GameRun game(GameRun::Setup::withoutBanner());
    game.takeEvents();
    nativeEnteredBackground();
    nativeEnteringForeground();
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_TRUE(game.director().isAnimating());

    nativeScaleMyView("49");
    nativeIsAdColonyAdAvailable();
    EXPECT_THAT(
        game.takeEvents(),
        ElementsAre("log 49 View Scale", "msgbox AdColony ad Available | AdColony ad Available",
                    "defaults set isAdColonyAdAvailable true", "defaults flush"));
    EXPECT_EQ(gameState().ScalePixels, 50);

    // The splash picks the stored report up on its first tick.
    game.start();
    game.run("wait 0.6");
    SplashActivity* splash = game.runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->scaleY(), 0.5f);
    EXPECT_EQ(gameState().IsScaleWithAnimation, 0);
}

TEST(LaunchTest, EntriesWithoutAnyDirectorDoNothing) {
    resetGameState();
    nativeRendererInit(1024, 768);
    nativeEnteredBackground();
    nativeEnteringForeground();
    EXPECT_EQ(scenekit::Application::get(), nullptr);
    nativeScaleMyView("7");
    EXPECT_EQ(gameState().ScalePixels, 8);
    nativeShutdown();
    resetGameState();
}

// Class paths, names and signatures must match the Java side's exactly, or the lookup fails.
TEST(LaunchTest, EveryOutgoingCallReachesItsJavaMethod) {
    GameRun game;
    game.start();
    game.takeEvents();
    demoClass::LumPromotion_ShowHomeScreenPopup(true);
    demoClass::LumPromotion_ShowHomeScreenPopup(false);
    demoClass::LumPromotion_ShowMoreButton();
    demoClass::LumPromotion_HideMoreButton();
    demoClass::OpenActivityInstance();
    demoClass::ShowFullScreenAd();
    const std::string activityClass = "java com/orlavo/lintleaf/lintleaf ";
    const std::string activity = " ()Lcom/orlavo/lintleaf/lintleaf;";
    EXPECT_THAT(
        game.takeEvents(),
        ElementsAre(activityClass + "mainScreenTrue" + activity,
                    activityClass + "mainScreenFalse" + activity,
                    activityClass + "showMore" + activity, activityClass + "hideMore" + activity,
                    activityClass + "getInstance" + activity,
                    "java com/corvane/scenekit/SceneKitActivity showInterstitialAd ()V"));
}

// A Java side that offers none of the methods: every call is skipped without a trace or a log,
// and the game goes on.
TEST(LaunchTest, MissingJavaMethodsAreSkippedSilently) {
    GameRun game(GameRun::Setup::withoutJavaSide());
    game.start();
    game.run("back\ntap 538 203");
    const std::vector<std::string> events = game.takeEvents();
    EXPECT_THAT(events, testing::Contains("log Open Web View......"));
    EXPECT_THAT(events, testing::Contains("scene HelloWorld"));
    for (const std::string& event : events) EXPECT_THAT(event, Not(testing::StartsWith("java ")));
}

}  // namespace
