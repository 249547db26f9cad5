// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "hosts/contract/host_services.h"
#include "scenekit/audio/mixer_audio_engine.h"
#include "scenekit/platform/message_box.h"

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
    scenekit::TableJavaBridge& bridge() { return shared_.bridge(); }
    scenekit::UserDefaults& defaults() { return shared_.defaults(); }

private:
    scenekit::MixerAudioEngine audio_;
    std::unique_ptr<scenekit::MessageBox> messageBox_;
    sim::HostServices shared_;  // goes before the sound and the message box it provides
};

}  // namespace desktop
