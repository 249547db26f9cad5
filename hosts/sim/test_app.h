// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "hosts/contract/app.h"

namespace sim {

// The host's own small game, run until the real one exists: a scene that logs touches and spins a
// node, a second scene behind the back key, music from launch that pauses in the background, and
// logs for the platform's calls.
std::unique_ptr<App> makeTestApp();

}  // namespace sim
