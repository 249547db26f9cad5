// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "scenekit/audio/audio_engine.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/file_user_defaults.h"
#include "scenekit/text/font_cache.h"

namespace sim {

// The platform services every host gives the game, each the engine's service while this lives:
// the user defaults in a file, the real HTTP client, a Java side that is a table of handlers,
// notifications and fonts, with the host's own sound and message box. The sound and the message
// box belong to the host and must outlive this.
class HostServices {
public:
    HostServices(const std::filesystem::path& defaultsFile, scenekit::AudioEngine& audio,
                 scenekit::MessageBox& messageBox);
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    scenekit::FileUserDefaults& defaults() { return defaults_; }
    scenekit::CurlHttpClient& http() { return http_; }
    scenekit::TableJavaBridge& bridge() { return bridge_; }

private:
    scenekit::ProvidedService<scenekit::AudioEngine> audioService_;
    scenekit::FileUserDefaults defaults_;
    scenekit::ProvidedService<scenekit::UserDefaults> defaultsService_{defaults_};
    scenekit::CurlHttpClient http_;
    scenekit::ProvidedService<scenekit::HttpClient> httpService_{http_};
    scenekit::TableJavaBridge bridge_;
    scenekit::ProvidedService<scenekit::JavaBridge> bridgeService_{bridge_};
    scenekit::ProvidedService<scenekit::MessageBox> messageBoxService_;
    scenekit::NotificationCenter notifications_;
    scenekit::ProvidedService<scenekit::NotificationCenter> notificationService_{notifications_};
    scenekit::FontCache fonts_;
};

}  // namespace sim
