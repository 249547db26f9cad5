// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/net/http_client.h"
#include "scenekit/net/http_response.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

// The screen-view hit every scene but the splash sends when it is built: one HTTP GET in the
// form of the Measurement Protocol (version 1), whose answer is only logged. The scene adds the
// layer to itself; a pending request also keeps it alive.
class GoogleAnalytics : public scenekit::Layer {
public:
    GoogleAnalytics();
    static GoogleAnalytics* create();
    static scenekit::Scene* scene();

    void createActor() {}

    // Builds the hit for `screenName` (inserted as it is, not URL-encoded) and sends it to the
    // configured endpoint. Without an endpoint the hit is traced and logged, not sent.
    void call_google_analytics(const std::string& screenName);
    void onHttpRequestCompleted(scenekit::HttpClient* client, scenekit::HttpResponse* response);

    // The query of a hit for `screenName`, starting with "?".
    static std::string hitQuery(const std::string& screenName);
};
