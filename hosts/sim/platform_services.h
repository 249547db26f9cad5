// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>

#include "hosts/contract/host_services.h"
#include "scenekit/audio/recording_audio_engine.h"
#include "scenekit/platform/message_box.h"

namespace sim {

// Every HTTP answer is delivered on this tick after its request (100 ms at 60 fps), waiting for
// it up to kHttpPatience of real time; one that has not come by then is delivered as a failure.
inline constexpr unsigned kHttpAnswerTicks = 6;
inline constexpr std::chrono::milliseconds kHttpPatience{10'000};

// The platform around the game in the simulator: silent audio, a message box and a Java side that
// only record (into the trace), the real user-default file, HTTP client (answers at a fixed
// simulated latency) and fonts. Each is the engine's service while this lives.
class PlatformServices {
public:
    explicit PlatformServices(const std::filesystem::path& defaultsFile);

    scenekit::RecordingAudioEngine& audio() { return audio_; }
    scenekit::TableJavaBridge& bridge() { return shared_.bridge(); }
    scenekit::UserDefaults& defaults() { return shared_.defaults(); }

private:
    scenekit::RecordingAudioEngine audio_;
    scenekit::RecordingMessageBox messageBox_;
    HostServices shared_;  // goes before the sound and the message box it provides
};

}  // namespace sim
