// SPDX-License-Identifier: MIT
#include "tools/assetgen/color.h"

namespace assetgen {

// Scans a small fixed table from the top for an exact, case-sensitive match, and falls back to
// white, so a misspelt name gives no error.
Rgb namedColour(std::string_view name) {
    struct Named {
        std::string_view name;
        Rgb colour;
    };
    // Built at compile time and never changed, so several threads can read it at once.
    static constexpr Named kNames[] = {
        {"red", Rgb::hex(0xf0433a)},    {"blue", Rgb::hex(0x3a86f0)},
        {"green", Rgb::hex(0x43c45a)},  {"orange", Rgb::hex(0xff9320)},
        {"purple", Rgb::hex(0x9b5de5)}, {"pink", Rgb::hex(0xff6fae)},
        {"yellow", Rgb::hex(0xffd23f)}, {"teal", Rgb::hex(0x1fc7b6)},
        {"navy", Rgb::hex(0x3451b8)},   {"lime", Rgb::hex(0x9bd83c)},
        {"white", Rgb::hex(0xffffff)},
    };
    for (const Named& n : kNames) {
        if (n.name == name) return n.colour;
    }
    return ink::kWhite;
}

}  // namespace assetgen
