// SPDX-License-Identifier: MIT
// The real HTTP client against servers that misbehave, answers too big for one read, call-back
// targets whose scene is gone, and what a client leaves behind in the process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "scenekit/director/director.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/nodes/scene.h"
#include "tests/services/service_fixture.h"
#include "tests/support/local_http_server.h"

using namespace scenekit;
using namespace std::chrono_literals;
using service_testing::LocalHttpServer;
using service_testing::RefusingPort;
using service_testing::TraceCapture;

namespace {

constexpr float kFrame = 1.0f / 60;

// What a node heard back, kept outside the node so that it can be read after the node is gone.
struct Heard {
    bool alive = false;
    int answers = 0;
    bool runningWhenAnswered = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
};

// A node that asks for a page, with itself as the call-back target.
class Asker : public Node {
public:
    explicit Asker(Heard* heard) : heard_(heard) { heard_->alive = true; }
    ~Asker() override { heard_->alive = false; }
    static Asker* create(Heard* heard) { return makeAutoreleased<Asker>(heard); }

    void ask(HttpClient& client, const std::string& url) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback(this, &Asker::onAnswer);
        client.send(request);
    }

private:
    void onAnswer(HttpClient*, HttpResponse* response) {
        ++heard_->answers;
        heard_->runningWhenAnswered = isRunning();
        heard_->succeeded = response->isSucceed();
        heard_->code = response->responseCode();
        heard_->body = response->responseData();
        heard_->error = response->errorBuffer();
        setPosition(10, 20);  // uses the node itself: a freed one would show under ASan
    }

    Heard* heard_;
};

// A scene that notes when it is destroyed.
class WatchedScene : public Scene {
public:
    explicit WatchedScene(bool* alive) : alive_(alive) { *alive_ = true; }
    ~WatchedScene() override { *alive_ = false; }

private:
    bool* alive_;
};

// Runs frames until `done` holds, within a generous bound; no timing is asserted.
template <class Done>
bool frameUntil(Director& director, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        director.mainLoop(kFrame);
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

std::size_t entriesIn(const char* folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Open descriptors and threads of this process.
struct ProcessCounts {
    std::size_t fds = entriesIn("/proc/self/fd");
    std::size_t threads = entriesIn("/proc/self/task");
    bool operator==(const ProcessCounts&) const = default;
};

class CurlClientFaults : public ::testing::Test {
protected:
    // One request to a fresh client and its answer, heard by a node in the running scene.
    Heard fetch(const std::string& url) {
        Heard heard;
        CurlHttpClient client;
        Asker* asker = Asker::create(&heard);
        scene->addChild(asker);
        asker->ask(client, url);
        EXPECT_TRUE(frameUntil(director, [&] { return heard.answers > 0; })) << url;
        asker->removeFromParent();
        return heard;
    }

    TraceCapture capture;
    Director director;
    Scene* scene = [this] {
        Scene* s = Scene::create();
        director.runWithScene(s);
        director.mainLoop(kFrame);
        return s;
    }();
    LocalHttpServer server;
};

TEST_F(CurlClientFaults, AnAnswerThatEndsBadlyIsStillOneAnswer) {
    struct Case {
        const char* path;
        bool succeeded;
        long code;
        const char* body;
        const char* error;  // part of the client's reason
    };
    const Case cases[] = {
        {"/error", true, 500, "the server broke", ""},  // an HTTP answer, whatever its status
        {"/cut", false, 0, "", "closed"},               // fewer bytes than promised, then closed
        {"/reset", false, 0, "", "reset"},              // reset mid-body
        {"/silent", false, 0, "", "mpty reply"},        // closed before any answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        capture.events.clear();
        const Heard heard = fetch(server.url(c.path));
        EXPECT_EQ(heard.answers, 1);
        EXPECT_EQ(heard.succeeded, c.succeeded);
        EXPECT_EQ(heard.code, c.code);
        // A failed transfer hands on nothing of what came before it broke.
        EXPECT_TRUE(heard.body == c.body)
            << heard.body.size() << " bytes: " << heard.body.substr(0, 40);
        EXPECT_EQ(heard.error.empty(), c.succeeded) << heard.error;
        EXPECT_NE(heard.error.find(c.error), std::string::npos) << heard.error;
        EXPECT_EQ(capture.events.back(), "http done " + std::to_string(c.code));
    }
}

TEST_F(CurlClientFaults, ABodyOfSeveralMegabytesArrivesWhole) {
    const std::string expected = LocalHttpServer::bigBody();
    const Heard heard = fetch(server.url("/big"));
    ASSERT_TRUE(heard.succeeded) << heard.error;
    EXPECT_EQ(heard.code, 200);
    EXPECT_EQ(heard.body.size(), expected.size());
    EXPECT_TRUE(heard.body == expected);  // no diff of megabytes on failure
}

TEST_F(CurlClientFaults, WaitingForAnswersPutsThemAllInTheNextTick) {
    RefusingPort refusing;
    Heard ok, refused, hanging;
    CurlHttpClient client;
    Asker* askers[] = {Asker::create(&ok), Asker::create(&refused), Asker::create(&hanging)};
    for (Asker* asker : askers) scene->addChild(asker);
    askers[0]->ask(client, server.url("/ok"));
    askers[1]->ask(client, refusing.url("/collect"));
    EXPECT_TRUE(client.waitForAnswers(20s));
    EXPECT_EQ(ok.answers + refused.answers, 0);  // delivery stays with the ticks
    director.mainLoop(kFrame);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(refused.answers, 1);

    askers[2]->ask(client, server.url("/hang"));
    EXPECT_FALSE(client.waitForAnswers(50ms));  // it never answers
    client.shutdown();
    EXPECT_TRUE(client.waitForAnswers(0ms));  // cancelled: nothing is in flight
    for (Asker* asker : askers) asker->removeFromParent();
    director.mainLoop(kFrame);  // lets go of the last request, and with it its asker
}

TEST_F(CurlClientFaults, APendingRequestKeepsItsTargetAliveAfterItsSceneIsGone) {
    CurlHttpClient client;
    Heard heard;
    bool oldSceneAlive = false;
    {
        auto* old = makeAutoreleased<WatchedScene>(&oldSceneAlive);
        director.replaceScene(old);
        director.mainLoop(kFrame);
        Asker* asker = Asker::create(&heard);
        old->addChild(asker);
        asker->ask(client, server.url("/held"));
    }
    director.replaceScene(Scene::create());
    for (int i = 0; i < 3; ++i) director.mainLoop(kFrame);
    EXPECT_FALSE(oldSceneAlive);
    EXPECT_TRUE(heard.alive);  // the request holds it
    EXPECT_EQ(heard.answers, 0);

    server.releaseHeld();
    ASSERT_TRUE(frameUntil(director, [&] { return heard.answers > 0; }));
    EXPECT_EQ(heard.code, 200);
    EXPECT_EQ(heard.body, "held answer");
    EXPECT_FALSE(heard.runningWhenAnswered);  // delivered to a node out of any scene
    director.mainLoop(kFrame);
    EXPECT_FALSE(heard.alive);  // and let go once answered
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(CurlClientLifetime, ARequestPendingWhenTheDirectorGoesIsDroppedWithItsTarget) {
    // The simulator's order at exit: the director and its scene go first, the client after.
    TraceCapture capture;
    LocalHttpServer server;
    Heard heard;
    {
        CurlHttpClient client;
        {
            Director director;
            Scene* running = Scene::create();
            director.runWithScene(running);
            director.mainLoop(kFrame);
            Asker* asker = Asker::create(&heard);
            running->addChild(asker);
            asker->ask(client, server.url("/hang"));
            ASSERT_TRUE(server.waitForHangingRequest());
            director.mainLoop(kFrame);
        }
        EXPECT_TRUE(heard.alive);  // held by the pending request alone
    }
    EXPECT_FALSE(heard.alive);
    EXPECT_EQ(heard.answers, 0);
}

TEST_F(CurlClientFaults, NoThreadOrDescriptorOutlivesTheClient) {
    RefusingPort refusing;
    const std::size_t threadsBeforeWarmUp = ProcessCounts().threads;
    fetch(server.url("/ok"));  // curl's one-time set-up is not a leak
    // The server's own connections end on its threads; counts are taken once those are gone.
    const auto quiet = [&] {
        EXPECT_TRUE(server.waitUntilIdle());
        return ProcessCounts();
    };
    // The warm-up client's worker, joined, may still linger in /proc on a busy machine: the
    // count to come back to is taken once it is gone.
    ProcessCounts before = quiet();
    for (int i = 0; i < 1000 && before.threads > threadsBeforeWarmUp; ++i) {
        std::this_thread::sleep_for(5ms);
        before = ProcessCounts();
    }

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Heard ok, reset, refused, hanging;
        CurlHttpClient client;
        Asker* askers[] = {Asker::create(&ok), Asker::create(&reset), Asker::create(&refused),
                           Asker::create(&hanging)};
        for (Asker* asker : askers) scene->addChild(asker);
        askers[0]->ask(client, server.url("/ok"));
        askers[1]->ask(client, server.url("/reset"));
        askers[2]->ask(client, refusing.url("/collect"));
        askers[3]->ask(client, server.url("/hang"));
        ASSERT_TRUE(frameUntil(director,
                               [&] { return ok.answers + reset.answers + refused.answers == 3; }));
        ASSERT_TRUE(server.waitForHangingRequest(round));
        EXPECT_GT(ProcessCounts().threads, before.threads);  // the worker is running
        client.shutdown();                                   // mid-transfer for the hanging one
        for (Asker* asker : askers) asker->removeFromParent();
        EXPECT_EQ(hanging.answers, 0);
    }
    director.mainLoop(kFrame);
    // A thread that was joined may linger in /proc for a moment: allow it that long.
    ProcessCounts after = quiet();
    for (int i = 0; i < 1000 && !(after == before); ++i) {
        std::this_thread::sleep_for(5ms);
        after = ProcessCounts();
    }
    EXPECT_EQ(after.fds, before.fds);
    EXPECT_EQ(after.threads, before.threads);
}

}  // namespace
