// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "scenekit/director/director.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/net/recording_http_client.h"
#include "tests/services/service_fixture.h"
#include "tests/support/local_http_server.h"

using namespace scenekit;
using namespace std::chrono_literals;
using service_testing::LocalHttpServer;
using service_testing::RefusingPort;
using service_testing::TraceCapture;

namespace {

// Drives the HTTP clients as an engine user would: build a request with a call-back target, send
// it, then run director frames until the answer comes. Answers makes the requests, and its
// Receiver copies each response into a list that the tests read by tag or index, with the thread
// and frame state at the time of the call. Most tests put the curl client against a local server;
// the recording client is tried without a network. A test has to run frames after a send, since
// answers are expected only inside one.
constexpr float kFrame = 1.0f / 60;

// Holds copies, so an answer can be checked after its response is gone. onCompleted fills it by
// position, so the two must keep the same order of fields.
struct Answer {
    std::string tag;
    bool succeeded;
    long code;
    std::string body;
    std::string error;
    std::thread::id thread;
    bool duringFrame;
};

// Collects the answers of the requests it makes and runs frames until they come.
class Answers {
public:
    // A call-back target that notes whether it still lives.
    class Receiver : public Ref {
    public:
        // The flag must outlive the receiver, because the destructor writes through the pointer.
        // The tests therefore declare it before the client.
        Receiver(Answers* answers, bool* alive) : answers_(answers), alive_(alive) {
            if (alive_) *alive_ = true;
        }
        ~Receiver() override {
            if (alive_) *alive_ = false;
        }
        // Appends to the list without a lock, so it relies on being called on the test's own
        // thread, which the recorded id lets the tests check.
        void onCompleted(HttpClient*, HttpResponse* response) {
            answers_->list.push_back({response->request()->tag(), response->isSucceed(),
                                      response->responseCode(), response->responseData(),
                                      response->errorBuffer(), std::this_thread::get_id(),
                                      answers_->inFrame});
        }

    private:
        Answers* answers_;
        bool* alive_;
    };

    // Nothing in this class keeps the receiver. It is handed over autoreleased, so once frames
    // have run the alive flag shows whether the request still holds it. The receiver points back
    // here, so this object must outlive the client.
    HttpRequest* request(const std::string& url, const std::string& tag, bool* alive = nullptr,
                         HttpRequest::Type type = HttpRequest::Type::Get) {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback(makeAutoreleased<Receiver>(this, alive),
                                     &Receiver::onCompleted);
        return request;
    }

    void frame(Director& director) {
        inFrame = true;
        director.mainLoop(kFrame);
        inFrame = false;
    }
    // Runs frames until `count` answers came, within a generous bound; no timing is asserted.
    bool frameUntil(Director& director, std::size_t count) {
        // The steady clock keeps the bound at 20 s even if the system time is changed meanwhile.
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (list.size() < count && std::chrono::steady_clock::now() < giveUp) {
            frame(director);
            // Gives the transfer time to move on instead of spinning through frames.
            std::this_thread::sleep_for(2ms);
        }
        // Counted again because the clock may end the loop in the same pass that brought the last
        // answer.
        return list.size() >= count;
    }
    // The pointer goes into the list, so it is good only until the next answer is added.
    const Answer* find(const std::string& tag) const {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Answer& a) { return a.tag == tag; });
        return it == list.end() ? nullptr : &*it;
    }

    std::vector<Answer> list;
    bool inFrame = false;
};

// Compares whole lines, so "http done 20" would not match "http done 200".
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HttpUrl, OnlyHttpAndHttpsWithAHostAreSent) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/collect?v=1", true},
        {"HTTPS://example.org", true},
        {"https://", false},
        {"http:///path", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"httpx://example.org", false},
        {"example.org/collect", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(isHttpUrl(url), accepted) << url;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Members go in reverse order, and after the client local to each test, so the server and the
    // answers outlive the client that uses them.
    TraceCapture capture;
    Director director;
    LocalHttpServer server;
    Answers answers;
};

TEST_F(CurlHttpClientTest, AnswersComeOnTheEngineThreadDuringAFrame) {
    struct Case {
        const char* tag;
        std::string url;
        HttpRequest::Type type;
        std::string body;
        long code;
        std::string expectedBody;
        const char* sentTrace;
    };
    // The echo body has bytes above 0x7f, so it also shows that text beyond ASCII comes back
    // unchanged.
    const Case cases[] = {
        {"ok", server.url("/ok"), HttpRequest::Type::Get, "", 200, "hello from the test", "GET"},
        {"missing", server.url("/missing"), HttpRequest::Type::Get, "", 404, "no such page", "GET"},
        {"echo", server.url("/echo"), HttpRequest::Type::Post, "cd=Level_Screen&x=\xc3\xa9", 200,
         "cd=Level_Screen&x=\xc3\xa9", "POST"},
    };
    CurlHttpClient client;
    for (const Case& c : cases) {
        HttpRequest* request = answers.request(c.url, c.tag, nullptr, c.type);
        request->setRequestData(c.body);
        client.send(request);
    }
    EXPECT_TRUE(answers.list.empty());  // never from inside send
    ASSERT_TRUE(answers.frameUntil(director, std::size(cases)));

    // Looked up by tag because all three requests were sent before the first frame and no order of
    // arrival is assumed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Answer* answer = answers.find(c.tag);
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(answer->succeeded);  // a 404 is an answer too
        EXPECT_EQ(answer->code, c.code);
        EXPECT_EQ(answer->body, c.expectedBody);
        EXPECT_EQ(answer->thread, std::this_thread::get_id());
        EXPECT_TRUE(answer->duringFrame);
        EXPECT_TRUE(contains(capture.events, std::string("http ") + c.sentTrace + " " + c.url));
        EXPECT_TRUE(contains(capture.events, "http done " + std::to_string(c.code)));
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, FailuresAreAnsweredWithWhatWentWrong) {
    RefusingPort refusing;
    struct Case {
        const char* tag;
        std::string url;
        HttpTimeouts timeouts;
        const char* error;
    };
    // Both time-outs of the hanging case lie below the 20 s of frameUntil, so the client gives up
    // before the test does. "onnect" matches with a capital or a small first letter.
    const Case cases[] = {
        {"refused", refusing.url("/collect"), {}, "onnect"},
        {"never answers", server.url("/hang"), {10s, 300ms}, "timed out"},
        {"ftp", "ftp://127.0.0.1/file", {}, "only http and https"},
        {"file", "file:///etc/passwd", {}, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        answers.list.clear();
        // Without this, the "http done 0" of an earlier case would satisfy the check at the end of
        // this one.
        capture.events.clear();
        CurlHttpClient client(c.timeouts);
        client.send(answers.request(c.url, c.tag));
        ASSERT_TRUE(answers.frameUntil(director, 1));
        const Answer& answer = answers.list[0];
        EXPECT_FALSE(answer.succeeded);
        // No HTTP status was received, so the code stays 0, unlike the 404 that counts as success.
        EXPECT_EQ(answer.code, 0);
        EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
        EXPECT_EQ(answer.thread, std::this_thread::get_id());
        EXPECT_TRUE(contains(capture.events, "http done 0"));
    }
}

TEST_F(CurlHttpClientTest, ShutdownMidTransferCancelsWithoutCallingBack) {
    bool alive = false;
    CurlHttpClient client;  // default time-outs: only the shutdown can end this request
    client.send(answers.request(server.url("/hang"), "hang", &alive));
    // Makes sure the transfer is under way, so the shutdown meets a running request and not one
    // still waiting to start.
    ASSERT_TRUE(server.waitForHangingRequest());
    for (int i = 0; i < 5; ++i) answers.frame(director);
    EXPECT_TRUE(alive);  // the pending request holds its target across frames
    EXPECT_EQ(client.pendingCount(), 1u);

    client.shutdown();
    // Checked before another frame runs: the shutdown itself has to let go of the target.
    EXPECT_FALSE(alive);
    EXPECT_EQ(client.pendingCount(), 0u);

    // A send after the shutdown is dropped with a log line and gets no answer, not even a failed
    // one.
    client.send(answers.request(server.url("/ok"), "after"));
    for (int i = 0; i < 5; ++i) answers.frame(director);
    EXPECT_TRUE(answers.list.empty());
    ASSERT_FALSE(capture.logs.empty());
    EXPECT_NE(capture.logs.back().find("shut down"), std::string::npos);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientMidTransferDoesNotHang) {
    bool alive = false;
    {
        CurlHttpClient client;
        client.send(answers.request(server.url("/hang"), "hang", &alive));
        ASSERT_TRUE(server.waitForHangingRequest());
        answers.frame(director);
    }
    EXPECT_FALSE(alive);
    // Would deliver a call-back that the destroyed client had left behind in the director.
    answers.frame(director);
    EXPECT_TRUE(answers.list.empty());
}

TEST(RecordingHttpClient, AnswersOnALaterFrameEvenUnderANewDirector) {
    TraceCapture capture;
    Answers answers;
    RecordingHttpClient client;
    // An optional lets the test destroy the director and build another in the same storage while
    // the client lives on.
    std::optional<Director> director;
    const std::string hit = "http://analytics.invalid/collect?v=1&cd=HandWash_View_2";

    director.emplace();
    client.send(answers.request(hit, "POST test1"));
    EXPECT_TRUE(answers.list.empty());
    answers.frame(*director);
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].code, 200);
    EXPECT_TRUE(answers.list[0].duringFrame);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"http GET " + hit, "http done 200"}));

    // A new director (likely where the old one lived) has its own scheduler: the client finds it.
    director.reset();
    director.emplace();
    client.setAnswer({true, 503, "busy", {}, {}});
    client.send(answers.request(hit, "second"));
    // A URL that is not HTTP fails in spite of the answer set above, yet it is still listed in
    // sent().
    client.send(answers.request("gopher://old.example/", "bad"));
    answers.frame(*director);
    ASSERT_EQ(answers.list.size(), 3u);
    EXPECT_EQ(answers.list[1].code, 503);
    EXPECT_EQ(answers.list[1].body, "busy");
    EXPECT_FALSE(answers.list[2].succeeded);
    ASSERT_EQ(client.sent().size(), 3u);
    EXPECT_EQ(client.sent()[2].url, "gopher://old.example/");
}

}  // namespace
