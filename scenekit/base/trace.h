// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

namespace scenekit {

// What the engine's services did (music played, a request sent, a default written), for hosts that
// record a run, such as the simulator. Nothing is recorded until a host installs a sink.
using TraceSink = std::function<void(std::string_view kind, std::string_view details)>;

void setTraceSink(TraceSink sink);
bool isTracing();
void trace(std::string_view kind, std::string_view details);

}  // namespace scenekit
