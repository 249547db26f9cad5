// SPDX-License-Identifier: MIT
#pragma once

#include <jni.h>

#include <memory>

#include "jni/jni_java_bridge.h"
#include "jni/jvm_settings.h"
#include "jni/log_file.h"
#include "jni/log_message_box.h"
#include "jni/logging_audio_engine.h"
#include "scenekit/base/service.h"
#include "scenekit/net/curl_http_client.h"
#include "scenekit/platform/notification_center.h"
#include "scenekit/storage/file_user_defaults.h"
#include "scenekit/text/font_cache.h"

namespace jnihost {

// The platform around the game in a JVM process, made when the library loads: the Java bridge
// over JNI, the user defaults in a file, the real HTTP client, a silent audio engine and a message
// box that log, the notification centre and the fonts. Each is the engine's service while this
// lives; it also points the asset lookup at the settings' folder.
class JvmPlatform {
public:
    JvmPlatform(JavaVM* vm, const JvmSettings& settings);
    ~JvmPlatform();
    JvmPlatform(const JvmPlatform&) = delete;
    JvmPlatform& operator=(const JvmPlatform&) = delete;

    const JvmSettings& settings() const { return settings_; }
    JniJavaBridge& bridge() { return bridge_; }
    scenekit::FileUserDefaults& defaults() { return defaults_; }
    LoggingAudioEngine& audio() { return audio_; }
    scenekit::NotificationCenter& notifications() { return notifications_; }

private:
    JvmSettings settings_;
    std::unique_ptr<LogFile> logFile_;  // first in, last out: the others may log while they go
    LoggingAudioEngine audio_;
    scenekit::ProvidedService<scenekit::AudioEngine> audioService_{audio_};
    scenekit::FileUserDefaults defaults_;
    scenekit::ProvidedService<scenekit::UserDefaults> defaultsService_{defaults_};
    scenekit::CurlHttpClient http_;
    scenekit::ProvidedService<scenekit::HttpClient> httpService_{http_};
    JniJavaBridge bridge_;
    scenekit::ProvidedService<scenekit::JavaBridge> bridgeService_{bridge_};
    LogMessageBox messageBox_;
    scenekit::ProvidedService<scenekit::MessageBox> messageBoxService_{messageBox_};
    scenekit::NotificationCenter notifications_;
    scenekit::ProvidedService<scenekit::NotificationCenter> notificationService_{notifications_};
    scenekit::FontCache fonts_;
};

}  // namespace jnihost
