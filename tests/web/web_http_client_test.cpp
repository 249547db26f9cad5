// SPDX-License-Identifier: MIT
#include "hosts/web/web_http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenekit/base/ref.h"

namespace {

class FakeFetcher : public web::Fetcher {
public:
    struct Sent {
        std::uint64_t id;
        std::string method, url, body;
        std::vector<std::string> headers;
    };
    void fetch(std::uint64_t id, const scenekit::HttpRequest& request) override {
        // The fields are copied out, so a test can inspect them without holding on to the request.
        sent.push_back(
            {id, request.method(), request.url(), request.requestData(), request.headers()});
    }
    std::vector<Sent> sent;
};

struct Answer {
    bool succeeded;
    long code;
    std::string body, error;
};

class WebHttpClientTest : public ::testing::Test {
protected:
    scenekit::RefPtr<scenekit::HttpRequest> request(const std::string& url) {
        auto r = scenekit::RefPtr<scenekit::HttpRequest>::adopt(new scenekit::HttpRequest);
        r->setUrl(url);
        r->setResponseCallback(nullptr, [this](scenekit::HttpClient*, scenekit::HttpResponse* a) {
            // Status, body and error text are copied inside the call-back, so the checks do not
            // depend on how long the response object lives.
            answers.push_back(
                {a->isSucceed(), a->responseCode(), a->responseData(), a->errorBuffer()});
        });
        return r;
    }

    FakeFetcher fetcher;
    web::WebHttpClient client{fetcher};
    std::vector<Answer> answers;
};

TEST_F(WebHttpClientTest, AnAnswerFromThePageReachesTheCallBackOnTheNextDelivery) {
    auto hit = request("http://127.0.0.1:9/collect?v=1");
    hit->setRequestType(scenekit::HttpRequest::Type::Post);
    hit->setRequestData("t=screenview");
    hit->setHeaders({"Content-Type: text/plain"});
    client.send(hit.get());
    ASSERT_EQ(fetcher.sent.size(), 1u);
    EXPECT_EQ(fetcher.sent[0].method, "POST");
    EXPECT_EQ(fetcher.sent[0].body, "t=screenview");
    EXPECT_EQ(fetcher.sent[0].headers, std::vector<std::string>{"Content-Type: text/plain"});

    client.answer(fetcher.sent[0].id, {true, 204, "", {}, ""});
    EXPECT_TRUE(answers.empty());  // never inside the page's own call
    client.dispatchResponses();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].succeeded);
    EXPECT_EQ(answers[0].code, 204);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(WebHttpClientTest, AFetchThatFailsIsAFailedAnswerAndOtherUrlsAreNeverFetched) {
    // The temporary pointer is gone after this statement, so the client itself has to keep what it
    // needs until the answer arrives.
    client.send(request("https://example.invalid/collect").get());
    client.send(request("file:///etc/passwd").get());
    ASSERT_EQ(fetcher.sent.size(), 1u);
    client.answer(fetcher.sent[0].id, {false, 0, {}, {}, "TypeError: Failed to fetch"});
    client.dispatchResponses();
    ASSERT_EQ(answers.size(), 2u);
    for (const Answer& a : answers) {
        EXPECT_FALSE(a.succeeded);
        EXPECT_EQ(a.code, 0);
    }
    // The file URL was sent second but answered first: it is turned down without a fetch, while
    // the other request waits for the page's answer.
    EXPECT_NE(answers[0].error.find("only http and https"), std::string::npos);
    EXPECT_EQ(answers[1].error, "TypeError: Failed to fetch");
}

TEST_F(WebHttpClientTest, AfterShutdownNothingIsSentAndLateAnswersAreDropped) {
    client.send(request("http://127.0.0.1:9/a").get());
    client.shutdown();
    client.answer(fetcher.sent[0].id, {true, 200, "late", {}, ""});
    client.send(request("http://127.0.0.1:9/b").get());
    client.dispatchResponses();
    // The one entry dates from before the shutdown; the request for the second URL did not reach
    // the fetcher.
    EXPECT_EQ(fetcher.sent.size(), 1u);
    EXPECT_TRUE(answers.empty());
    // With nothing outstanding the wait succeeds even with a timeout of zero.
    EXPECT_TRUE(client.waitForAnswers(std::chrono::milliseconds(0)));
}

}  // namespace
