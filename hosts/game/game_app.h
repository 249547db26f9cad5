// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "hosts/contract/app.h"

namespace gamehost {

// The real game as a host's App: each call goes to the game's native entry. Making it is
// the library load, so the game's shared state starts from its initial values; destroying it lets
// go of the application object. While it lives its analytics settings (endpoint `analyticsUrl`,
// empty: hits are not sent) are the game's.
std::unique_ptr<sim::App> makeGameApp(const std::string& analyticsUrl);

}  // namespace gamehost
