// SPDX-License-Identifier: MIT
#include "tools/assetgen/painters.h"

namespace assetgen {
namespace {

// Maps painter names to functions through two constant tables, which findPainter searches and
// painterNames lists, so a painter added to either table is picked up by both.
struct Named {
    const char* name;
    Painter painter;
};

constexpr Named kPainters[] = {
    {"scene", paintScene},       {"cloth", paintCloth},
    {"drumload", paintDrumLoad}, {"basket", paintBasket},
    {"tub", paintTub},           {"machine", paintMachine},
    {"bottle", paintBottle},     {"pour", paintPour},
    {"tap", paintTap},           {"tool", paintTool},
    {"beater", paintBeater},     {"peg", paintPeg},
    {"rope", paintRope},         {"button", paintButton},
    {"sign", paintSign},         {"arrow", paintArrow},
    {"bubble", paintBubble},     {"water", paintWater},
    {"note", paintNote},         {"fxtexture", paintParticleTexture},
    {"hitarea", paintHitArea},   {"appicon", paintAppIcon},
};

// The browser page's pictures (paint_web.cpp).
constexpr Named kWebPainters[] = {{"webpicture", paintWebPicture}};

}  // namespace

// Compares whole names, case included, and takes the first match, with kPainters searched before
// kWebPainters. Callers must check for null before calling the result.
Painter findPainter(std::string_view name) {
    for (const Named& n : kPainters) {
        if (name == n.name) return n.painter;
    }
    for (const Named& n : kWebPainters) {
        if (name == n.name) return n.painter;
    }
    return nullptr;
}

// Lists names in table order, the web ones last.
std::vector<std::string> painterNames() {
    std::vector<std::string> names;
    for (const Named& n : kPainters) names.emplace_back(n.name);
    for (const Named& n : kWebPainters) names.emplace_back(n.name);
    return names;
}

// Deliberately empty: the canvas keeps whatever it held, yet the name still resolves to a callable
// painter instead of null.
void paintHitArea(Canvas&, const PaintJob&) {}

}  // namespace assetgen
