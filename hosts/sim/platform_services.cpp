#include "hosts/sim/platform_services.h"

namespace sim {

PlatformServices::PlatformServices(const std::filesystem::path& defaultsFile)
    : shared_(defaultsFile, audio_, messageBox_) {}

}  // namespace sim
