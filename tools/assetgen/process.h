// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Runs a program with these arguments (no shell: names with spaces stay whole), stdin from
// /dev/null. Returns its exit status; `output` gets what it wrote to stdout and stderr.
// Throws std::runtime_error when it cannot be started.
int runProgram(const std::vector<std::string>& argv, std::string* output);

// The full path of a program found on PATH, or nothing.
std::optional<std::string> findProgram(const std::string& name);

}  // namespace assetgen
