// SPDX-License-Identifier: MIT
#include "hosts/sim/platform_services.h"

namespace sim {

PlatformServices::PlatformServices(const std::filesystem::path& defaultsFile)
    : shared_(defaultsFile, audio_, messageBox_) {
    // The trace must not depend on how fast a server (even one on loopback) answers.
    shared_.http().setFixedLatency(kHttpAnswerTicks, kHttpPatience);
}

}  // namespace sim
