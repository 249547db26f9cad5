// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace scenekit {

// A volume as the trace shows it: rounded to two decimals, no trailing zeros ("1", "0.5", "0.33").
std::string volumeText(float volume);

}  // namespace scenekit
