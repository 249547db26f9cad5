// SPDX-License-Identifier: MIT
#include "AnalyticsSettings.h"

#include "scenekit/base/service.h"

#ifndef LINTLEAF_ANALYTICS_ENDPOINT
#define LINTLEAF_ANALYTICS_ENDPOINT ""
#endif
#ifndef LINTLEAF_ANALYTICS_TRACKING_ID
#define LINTLEAF_ANALYTICS_TRACKING_ID ""
#endif

AnalyticsSettings::AnalyticsSettings()
    : endpoint_(LINTLEAF_ANALYTICS_ENDPOINT), trackingId_(LINTLEAF_ANALYTICS_TRACKING_ID) {}

std::string AnalyticsSettings::collectUrl() const {
    if (endpoint_.empty()) return {};
    // After "scheme://", the host (and port) runs up to the first '/', '?' or '#'.
    const std::size_t scheme = endpoint_.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t pathStart = endpoint_.find_first_of("/?#", hostStart);
    const std::size_t pathEnd = endpoint_.find_first_of("?#", hostStart);
    const std::string host = endpoint_.substr(0, pathStart);
    // No path, or only "/": the usual collection path. A query or fragment is dropped either way:
    // the hit brings its own.
    const std::string path =
        pathStart == std::string::npos ? "" : endpoint_.substr(pathStart, pathEnd - pathStart);
    return host + (path.empty() || path == "/" ? "/collect" : path);
}

const AnalyticsSettings& AnalyticsSettings::current() {
    static const AnalyticsSettings buildDefaults;
    const AnalyticsSettings* provided = scenekit::Service<AnalyticsSettings>::get();
    return provided ? *provided : buildDefaults;
}
