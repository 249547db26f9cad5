#include "hosts/sim/platform_services.h"

namespace sim {

PlatformServices::PlatformServices(const std::filesystem::path& defaultsFile)
    : defaults_(defaultsFile) {}

}  // namespace sim
