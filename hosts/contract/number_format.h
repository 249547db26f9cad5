// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sim {

// At most two decimals, no trailing zeros, never "-0": how snapshots and logs print numbers, so
// that float noise in the last bits does not change a trace.
std::string formatNumber(double value);

}  // namespace sim
