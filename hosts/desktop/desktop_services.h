#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "scenekit/audio/mixer_audio_engine.h"
#include "scenekit/base/service.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/platform/message_box.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/file_user_defaults.h"
#include "scenekit/text/font_cache.h"

namespace desktop {

// The platform around the game on the desktop, each the engine's service while this lives: sound
// through the sound device (silent without one, or when muted), the user defaults in a file that
// outlives the run, the real HTTP client, real dialogs (only logged when `dialogs` is off, for
// tests), fonts, and a Java side whose every call is logged. `quit` is what the back
// key of the first screens does when it asks the Java side for the activity.
class DesktopServices {
public:
    DesktopServices(const std::filesystem::path& defaultsFile, bool mute, bool dialogs,
                    std::function<void()> quit);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    scenekit::MixerAudioEngine& audio() { return audio_; }
    scenekit::TableJavaBridge& bridge() { return bridge_; }
    scenekit::UserDefaults& defaults() { return defaults_; }

private:
    scenekit::MixerAudioEngine audio_;
    scenekit::ProvidedService<scenekit::AudioEngine> audioService_{audio_};
    scenekit::FileUserDefaults defaults_;
    scenekit::ProvidedService<scenekit::UserDefaults> defaultsService_{defaults_};
    scenekit::CurlHttpClient http_;
    scenekit::ProvidedService<scenekit::HttpClient> httpService_{http_};
    scenekit::TableJavaBridge bridge_;
    scenekit::ProvidedService<scenekit::JavaBridge> bridgeService_{bridge_};
    std::unique_ptr<scenekit::MessageBox> messageBox_;
    scenekit::ProvidedService<scenekit::MessageBox> messageBoxService_{*messageBox_};
    scenekit::NotificationCenter notifications_;
    scenekit::ProvidedService<scenekit::NotificationCenter> notificationService_{notifications_};
    scenekit::FontCache fonts_;
};

}  // namespace desktop
