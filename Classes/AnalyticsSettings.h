// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Where the analytics hits go and under which property: the collection endpoint (an http or
// https URL; "/collect" is its path when it has none, and its own query is dropped since the hit
// brings one) and the tracking id. Both start from the
// build's defaults (empty unless configured); a host may provide its own settings through
// Service<AnalyticsSettings> to override them at run time. No endpoint: hits are not sent.
class AnalyticsSettings {
public:
    AnalyticsSettings();

    const std::string& endpoint() const { return endpoint_; }
    void setEndpoint(std::string url) { endpoint_ = std::move(url); }
    const std::string& trackingId() const { return trackingId_; }
    void setTrackingId(std::string id) { trackingId_ = std::move(id); }

    // The address hits are sent to, or empty when there is no endpoint.
    std::string collectUrl() const;

    // The host's settings if it provided some, else the build's defaults.
    static const AnalyticsSettings& current();

private:
    std::string endpoint_;
    std::string trackingId_;
};
