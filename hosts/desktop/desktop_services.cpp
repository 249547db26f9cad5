// SPDX-License-Identifier: MIT
#include "hosts/desktop/desktop_services.h"

#include <string>

#include "hosts/desktop/dialog_message_box.h"
#include "hosts/game/java_side.h"
#include "scenekit/audio/sdl_audio_output.h"
#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"

namespace desktop {
namespace {

std::unique_ptr<scenekit::AudioOutput> soundOutput(bool mute) {
    if (!mute) return scenekit::openSoundDevice();
    scenekit::log("sound: muted; playing silently");
    return std::make_unique<scenekit::SilentAudioOutput>();
}

std::unique_ptr<scenekit::MessageBox> messageBox(bool dialogs) {
    if (dialogs) return std::make_unique<DialogMessageBox>();
    return std::make_unique<LoggedMessageBox>();
}

// The folder of the defaults file is made when missing, so a first launch has somewhere to save.
std::filesystem::path prepared(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return file;
}

}  // namespace

DesktopServices::DesktopServices(const std::filesystem::path& defaultsFile, bool mute, bool dialogs,
                                 std::function<void()> quit)
    : audio_(soundOutput(mute)),
      messageBox_(messageBox(dialogs)),
      shared_(prepared(defaultsFile), audio_, *messageBox_) {
    // Sounds decode on a worker from the start, so the first play of the long tune costs no frame.
    audio_.decodeAheadFromAssetFolder();
    gamehost::registerJavaSide(shared_.bridge(), std::move(quit));
    // What the Java side is asked and what goes over the network is worth a line in the log.
    scenekit::setTraceSink([](std::string_view kind, std::string_view details) {
        if (kind == "java" || kind == "http")
            scenekit::log("%.*s: %.*s", static_cast<int>(kind.size()), kind.data(),
                          static_cast<int>(details.size()), details.data());
    });
}

DesktopServices::~DesktopServices() {
    shared_.http().shutdown();
    scenekit::setTraceSink({});
}

}  // namespace desktop
