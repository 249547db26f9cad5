#pragma once

#include <filesystem>

#include "scenekit/audio/recording_audio_engine.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/file_user_defaults.h"
#include "scenekit/text/font_cache.h"

namespace sim {

// The platform around the game in the simulator: silent audio, a message box and a Java side that
// only record (into the trace), the real user-default file, HTTP client and fonts. Each is the
// engine's service while this lives.
class PlatformServices {
public:
    explicit PlatformServices(const std::filesystem::path& defaultsFile);

    scenekit::RecordingAudioEngine& audio() { return audio_; }
    scenekit::TableJavaBridge& bridge() { return bridge_; }
    scenekit::UserDefaults& defaults() { return defaults_; }

private:
    scenekit::RecordingAudioEngine audio_;
    scenekit::ProvidedService<scenekit::AudioEngine> audioService_{audio_};
    scenekit::FileUserDefaults defaults_;
    scenekit::ProvidedService<scenekit::UserDefaults> defaultsService_{defaults_};
    scenekit::CurlHttpClient http_;
    scenekit::ProvidedService<scenekit::HttpClient> httpService_{http_};
    scenekit::TableJavaBridge bridge_;
    scenekit::ProvidedService<scenekit::JavaBridge> bridgeService_{bridge_};
    scenekit::RecordingMessageBox messageBox_;
    scenekit::ProvidedService<scenekit::MessageBox> messageBoxService_{messageBox_};
    scenekit::NotificationCenter notifications_;
    scenekit::ProvidedService<scenekit::NotificationCenter> notificationService_{notifications_};
    scenekit::FontCache fonts_;
};

}  // namespace sim
