// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace sim {

// One of the game's own numbers that scripts are written from: a scene's counts, run lengths and
// timings, named as in the code ("MachineView::kRunTicks").
struct Fact {
    std::string name;
    std::string value;  // as C++ prints it, shortest form: "15", "2.8"
};

// Every fact, in a fixed order; `lintleaf-sim --facts` prints them one a line as "NAME VALUE".
std::vector<Fact> gameFacts();

}  // namespace sim
