// SPDX-License-Identifier: MIT
#include "GoogleAnalytics.h"

#include <cstdio>

#include "AnalyticsSettings.h"
#include "LayerFactory.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/base/trace.h"
#include "scenekit/director/director.h"
#include "scenekit/net/http_request.h"

namespace {
// Builds a screen-view query from the window size, the tracking id and fixed texts, and sends it
// as one GET request. Without an endpoint or an HTTP client the hit goes to the trace and the log
// instead. Otherwise the answer arrives later in onHttpRequestCompleted, which only reports it and
// changes no state.
constexpr const char* kApplicationName = "Lintleaf";  // already URL-encoded text
constexpr const char* kApplicationId = "com.orlavo.lintleaf";
constexpr const char* kApplicationVersion = "22.5.2";
constexpr const char* kRequestTag = "POST test1";
}  // namespace

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);  // it handles no touch; kept as the screens have always done
    createActor();
}

GoogleAnalytics* GoogleAnalytics::create() {
    return scenekit::makeAutoreleased<GoogleAnalytics>();
}

scenekit::Scene* GoogleAnalytics::scene() {
    return sceneWithLayer<GoogleAnalytics>();
}

std::string GoogleAnalytics::hitQuery(const std::string& screenName) {
    scenekit::Size win;
    if (auto* director = scenekit::Director::get()) win = director->winSize();
    // The casts drop any fraction: a window of 1024 by 768 gives "1024x768".
    const std::string resolution = std::to_string(static_cast<int>(win.width)) + "x" +
                                   std::to_string(static_cast<int>(win.height));
    const std::string& trackingId = AnalyticsSettings::current().trackingId();
    // Every installation reports the same client id.
    const std::string clientId = std::string(kApplicationName) + trackingId;
    // Nothing is escaped while joining, so each piece must already be fit for a URL; an & inside
    // screenName would begin a new parameter.
    return "?v=1&ul=en-us&t=appview&sr=" + resolution + "&an=" + kApplicationName +
           "&a=448166238&tid=" + trackingId + "&aid=" + kApplicationId + "&cid=" + clientId +
           "&_u=.sB&av=" + kApplicationVersion + "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const std::string& screenName) {
    const std::string url = AnalyticsSettings::current().collectUrl();
    // Built before the check below, because the unsent branch traces the whole query too.
    const std::string query = hitQuery(screenName);
    auto* client = scenekit::Service<scenekit::HttpClient>::get();
    if (url.empty() || !client) {
        scenekit::trace("analytics", "unsent /collect" + query);
        scenekit::log("analytics: %s, hit %s not sent",
                      url.empty() ? "no endpoint set" : "no HTTP client", screenName.c_str());
        return;
    }
    scenekit::HttpRequest* request = scenekit::HttpRequest::create();
    request->setRequestType(scenekit::HttpRequest::Type::Get);
    request->setUrl(url + query);
    request->setTag(kRequestTag);
    request->setResponseCallback(this, &GoogleAnalytics::onHttpRequestCompleted);
    client->send(request);  // the client holds the request, and so this layer, until it answers
}

void GoogleAnalytics::onHttpRequestCompleted(scenekit::HttpClient* /*client*/,
                                             scenekit::HttpResponse* response) {
    if (!response) return;
    // An answer without a request gives an empty tag, which skips the "completed" line.
    const std::string tag = response->request() ? response->request()->tag() : std::string();
    if (!tag.empty()) scenekit::log("%s completed", tag.c_str());
    const long code = response->responseCode();
    char status[64];
    // snprintf cuts a longer text to 63 characters and a terminator; code 200 with kRequestTag
    // needs 39.
    std::snprintf(status, sizeof status, "HTTP Status Code: %ld, tag = %s", code, tag.c_str());
    scenekit::log("response code: %ld", code);
    scenekit::log("response code: %s", status);
    // The code decides only this line; isSucceed decides whether the error or the body is written.
    if (code == 200) scenekit::log("Success. Thank You");
    if (!response->isSucceed()) {
        scenekit::log("response failed");
        scenekit::log("error buffer: %s", response->errorBuffer().c_str());
        return;
    }
    // Standard output, through the engine so that a host whose standard output is its trace
    // (the simulator) keeps the trace whole.
    scenekit::printOutput("Http Test, dump data: " + response->responseData() + "\n");
}
