// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "scenekit/bridge/table_java_bridge.h"

namespace gamehost {

// The static Java methods the game's activity and the engine's activity class offer, registered
// on a host's table bridge so that the game's calls reach it (and are traced). Each answers like
// the Java side would: the activity methods hand back the activity object. `onGetInstance`, when
// given, is what the host does when the back key of the first screens asks for the activity
// (the desktop host quits).
void registerJavaSide(scenekit::TableJavaBridge& bridge, std::function<void()> onGetInstance = {});

}  // namespace gamehost
