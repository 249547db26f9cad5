// SPDX-License-Identifier: MIT
#include "hosts/contract/host_services.h"

namespace sim {

// Hands the host's sound, message box and defaults file to the members; the rest initialise
// themselves in the class.
HostServices::HostServices(const std::filesystem::path& defaultsFile, scenekit::AudioEngine& audio,
                           scenekit::MessageBox& messageBox)
    : audioService_(audio), defaults_(defaultsFile), messageBoxService_(messageBox) {}

}  // namespace sim
