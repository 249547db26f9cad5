// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "Classes/AnalyticsSettings.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/SplashActivity.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/net/http_request.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/local_http_server.h"

namespace {

using shelltest::GameRun;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using Fields = std::vector<std::pair<std::string, std::string>>;

// "?k=v&k=v" as its pairs, in order.
Fields queryFields(const std::string& query) {
    Fields fields;
    EXPECT_TRUE(query.starts_with("?")) << query;
    std::size_t at = 1;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string field = query.substr(at, end - at);
        const std::size_t eq = field.find('=');
        fields.emplace_back(field.substr(0, eq),
                            eq == std::string::npos ? "" : field.substr(eq + 1));
        at = end + 1;
    }
    return fields;
}

std::string expectedQuery(const std::string& screen, const std::string& trackingId) {
    return "?v=1&ul=en-us&t=appview&sr=1024x768&an=Lintleaf&a=448166238&tid=" + trackingId +
           "&aid=com.orlavo.lintleaf&cid=Lintleaf" + trackingId +
           "&_u=.sB&av=22.5.2&_v=ma1b3&cd=" + screen + "&qt=2500&z=185";
}

// Adds an analytics layer to the running splash and sends one hit.
GoogleAnalytics* sendHit(GameRun& game, const std::string& screen) {
    auto* analytics = GoogleAnalytics::create();
    game.runningLayer<SplashActivity>()->addChild(analytics);
    analytics->call_google_analytics(screen);
    return analytics;
}

TEST(AnalyticsTest, TheHitCarriesEveryFieldInOrderWithTheScreenNameUnencoded) {
    GameRun game(GameRun::Setup::surface(1920, 1080));  // the resolution is the design window's
    game.start();
    scenekit::Service<AnalyticsSettings>::get()->setTrackingId("UA-1234-5");
    EXPECT_EQ(queryFields(GoogleAnalytics::hitQuery("HandWash_View_2")),
              (Fields{{"v", "1"},
                      {"ul", "en-us"},
                      {"t", "appview"},
                      {"sr", "1024x768"},
                      {"an", "Lintleaf"},
                      {"a", "448166238"},
                      {"tid", "UA-1234-5"},
                      {"aid", "com.orlavo.lintleaf"},
                      {"cid", "LintleafUA-1234-5"},
                      {"_u", ".sB"},
                      {"av", "22.5.2"},
                      {"_v", "ma1b3"},
                      {"cd", "HandWash_View_2"},
                      {"qt", "2500"},
                      {"z", "185"}}));
}

TEST(AnalyticsTest, TheCollectAddressAddsThePathOnlyWhenTheEndpointHasNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"http://collect.example", "http://collect.example/collect"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/collect"},
        {"https://collect.example/", "https://collect.example/collect"},
        {"http://collect.example?x=1", "http://collect.example/collect"},
        {"https://collect.example/v1/collect", "https://collect.example/v1/collect"},
        {"http://collect.example/v1/hit?x=1#top", "http://collect.example/v1/hit"},
    };
    for (const auto& [endpoint, url] : cases) {
        AnalyticsSettings settings;
        settings.setEndpoint(endpoint);
        EXPECT_EQ(settings.collectUrl(), url) << endpoint;
    }
}

TEST(AnalyticsTest, WithoutAnEndpointTheHitIsTracedAndLoggedButNotSent) {
    GameRun game;
    game.start();
    game.takeEvents();
    sendHit(game, "Helloworld");
    game.run("wait 0.5");
    EXPECT_THAT(game.takeEvents(),
                ElementsAre("analytics unsent /collect" + expectedQuery("Helloworld", ""),
                            "log analytics: no endpoint set, hit Helloworld not sent"));
}

// Sent for real to a loopback server, which knows no /collect page: the 404 is only logged, and
// the pending request keeps the layer alive even after it left its scene.
TEST(AnalyticsTest, TheHitReachesTheServerAndTheAnswerIsLogged) {
    service_testing::LocalHttpServer server;
    GameRun game(GameRun::Setup::analytics(server.url("")));
    game.start();
    game.takeEvents();
    GoogleAnalytics* analytics = sendHit(game, "Level_Screen");
    analytics->removeFromParent();
    ASSERT_TRUE(game.waitForEvent("dump data"));

    const std::vector<std::string> events = game.takeEvents();
    EXPECT_THAT(events,
                Contains("http GET " + server.url("/collect") + expectedQuery("Level_Screen", "")));
    EXPECT_THAT(events, Contains("http done 404"));
    const auto logged = [&events](const std::string& line) {
        return std::find(events.begin(), events.end(), "log " + line) != events.end();
    };
    EXPECT_TRUE(logged("POST test1 completed"));
    EXPECT_TRUE(logged("response code: 404"));
    EXPECT_TRUE(logged("response code: HTTP Status Code: 404, tag = POST test1"));
    EXPECT_FALSE(logged("Success. Thank You"));
    EXPECT_FALSE(logged("response failed"));
    // The simulator's standard output is its trace: the dump is a log line there.
    EXPECT_TRUE(logged("Http Test, dump data: no such page"));
}

// Whatever the server answers, the trace keeps one event a line: the body's control characters
// are escaped, so its lines cannot pass for events, and it is cut to a bounded length.
TEST(AnalyticsTest, AnAnswerCannotForgeTraceLines) {
    service_testing::LocalHttpServer server;
    GameRun game(GameRun::Setup::analytics(server.url("/forged")));
    game.start();
    game.takeEvents();
    sendHit(game, "Press_View");
    ASSERT_TRUE(game.waitForEvent("dump data"));
    const std::vector<std::string> events = game.takeEvents();
    EXPECT_THAT(events, Not(Contains("scene PressView")));
    // The body is service_testing::kForgedBody; 200 bytes of the dump are kept.
    EXPECT_THAT(events, Contains("log Http Test, dump data: ok\\n123 scene PressView\\r\\n"
                                 "\\x1b[2J\\x00" +
                                 std::string(149, 'x') + "... (151 more bytes)"));
}

// The simulator hands every answer over six frames after its request, whether the server
// answered at once, after a while or refused: the trace does not depend on the machine.
TEST(AnalyticsTest, AnswersArriveOnTheSameFrameHoweverFastTheServerIs) {
    service_testing::LocalHttpServer server;
    service_testing::RefusingPort refusing;
    const struct {
        const char* name;
        std::string url;
        bool held;
    } cases[] = {
        {"at once", server.url("/ok"), false},
        {"after 300 ms", server.url("/held"), true},
        {"refused", refusing.url("/collect"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun game(GameRun::Setup::analytics(c.url));
        game.start();
        game.takeEvents();
        sendHit(game, "Rope_View");
        std::thread release;
        if (c.held)
            release = std::thread([&server] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                server.releaseHeld();
            });
        int doneAt = 0;
        for (int frame = 1; frame <= 12 && doneAt == 0; ++frame) {
            game.frames(1);
            for (const std::string& event : game.takeEvents())
                if (event.starts_with("http done")) doneAt = frame;
        }
        if (release.joinable()) release.join();
        EXPECT_EQ(doneAt, 7);  // sent between frames: six after the first frame, the GET's
    }
}

TEST(AnalyticsTest, ARefusedConnectionIsLoggedAsAFailure) {
    service_testing::RefusingPort port;
    GameRun game(GameRun::Setup::analytics(port.url("/collect")));
    game.start();
    game.takeEvents();
    sendHit(game, "Rope_View");
    ASSERT_TRUE(game.waitForEvent("http done"));
    const std::vector<std::string> events = game.takeEvents();
    EXPECT_THAT(events, Contains("log response code: 0"));
    EXPECT_THAT(events, Contains("log response failed"));
    EXPECT_THAT(events, Contains(testing::StartsWith("log error buffer: ")));
    EXPECT_THAT(events, Not(Contains("log Success. Thank You")));
}

// The answer handler on its own: a 200 thanks and dumps the body; no response does nothing.
TEST(AnalyticsTest, ASuccessfulAnswerIsThankedAndDumped) {
    GameRun game;
    game.start();
    auto* analytics = GoogleAnalytics::create();
    auto* request = scenekit::HttpRequest::create();
    request->setTag("POST test1");
    scenekit::RefPtr<scenekit::HttpResponse> response =
        scenekit::RefPtr<scenekit::HttpResponse>::adopt(
            new scenekit::HttpResponse(request, {true, 200, "fine", {}, {}}));

    testing_assets::LogCapture log;
    analytics->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(log.lines().empty());
    scenekit::setOutputSink({});  // the real standard output, as on a device
    testing::internal::CaptureStdout();
    analytics->onHttpRequestCompleted(nullptr, response.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Http Test, dump data: fine\n");
    EXPECT_THAT(log.lines(), ElementsAre("POST test1 completed", "response code: 200",
                                         "response code: HTTP Status Code: 200, tag = POST test1",
                                         "Success. Thank You"));
}

}  // namespace
