// SPDX-License-Identifier: MIT
#include "tests/support/front_run.h"

#include <cmath>
#include <cstdio>

#include "tests/support/pack_images.h"

namespace fronttest {
namespace {

// Builds on GameRun to bring the game past its splash to the front screens and to turn what
// happened there into text a test can compare. The constructor fills the asset folder before the
// game starts; toHome() then starts it, and toModeSelection() goes on from there with more script
// lines. Afterwards takeQuietEvents() drains the trace without its noise, and boxText() prints
// where a node lies. The plist here is the one particle description that writeBurstParticles()
// stores under each name it is given.
constexpr const char* kBurstPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>8</real><key>duration</key><real>0.2</real>
<key>particleLifespan</key><real>0.5</real><key>speed</key><real>100</real>
<key>textureFileName</key><string>fx_bubble.png</string>
</dict></plist>
)";

}  // namespace

FrontRun::FrontRun(const Setup& setup) : GameRun(setup) {
    // The base constructor has already created the folder. The %d name is expanded to its whole
    // catalogued family; the others name one file each.
    testing_assets::writePackImages(assets(), {"cloth_mainScreen_bg.png",
                                               "cloth_mainScreen_bubble.png",
                                               "cloth_mainScreen_lintleaf.png",
                                               "cloth_mainScreen_bubble-animation.png",
                                               "cloth_mainScreen_more.png",
                                               "cloth_mainScreen_play.png",
                                               "cloth_mainScreen_sound.png",
                                               "cloth_mainScreen_sound1.png",
                                               "cloth_mainScreen_sound2.png",
                                               "WaterDrop_Animation%d.png",
                                               "whitebubble.png",
                                               "Machine_bubble.png",
                                               "cloth_level_bg.png",
                                               "cloth_level_machine-wash.png",
                                               "cloth_level_hand-wash.png",
                                               "cloth_level_choose-activities.png",
                                               "cloth_level_back.png",
                                               "cloth_btn_setting.png",
                                               "cloth_btn_menu.png",
                                               "cloth_btn_sound-on.png",
                                               "cloth_btn_sound-off.png",
                                               "cloth_btn_privios.png",
                                               "cloth_btn_next.png",
                                               "fx_bubble.png"});
    writeBurstParticles(assets(),
                        {"Particle_BubbleBlast1.plist", "PressView_ClothfinishPar.plist"});
}

// Calls start() itself, so a test's further images have to be in assets() before this.
void FrontRun::toHome() {
    start();
    run("tap 538 203");
}

void FrontRun::toModeSelection() {
    toHome();
    // The long wait lets the home screen's opening finish before play is tapped. The tap points
    // are constants and do not follow a surface size chosen in Setup.
    run("wait 6.1\ntap 828 233\nwait 0.7");
}

std::vector<std::string> FrontRun::takeQuietEvents() {
    // Taking comes first, so the lines filtered out below are consumed too and no later take
    // returns them.
    std::vector<std::string> events = takeEvents();
    // The last condition drops logs of bare numbers: "log 512,384" has a comma and nothing but
    // number characters from index 4, just past "log ". "log 512" stays for want of a comma, "log
    // ready,3" because of its letters.
    std::erase_if(events, [](const std::string& e) {
        return e.ends_with("View Scale") || e.starts_with("analytics ") ||
               e.starts_with("log analytics") || e.starts_with("log ccp(") ||
               (e.starts_with("log ") && e.find(',') != std::string::npos &&
                e.find_first_not_of("0123456789.,-", 4) == std::string::npos);
    });
    return events;
}

void writeBurstParticles(const testing_assets::AssetFolder& assets,
                         std::initializer_list<const char*> names) {
    const std::string plist(kBurstPlist);
    for (const char* name : names)
        assets.write(name, std::vector<std::uint8_t>(plist.begin(), plist.end()));
}

std::string boxText(const scenekit::Node* node) {
    const scenekit::Rect box = node->boundingBox();
    auto num = [](float v) {
        char text[32];
        // 12.3456 becomes 1234.56, then 1235, then 12.35. %g drops trailing zeros (10.50 prints as
        // 10.5) and keeps six significant digits (12345.67 prints as 12345.7).
        std::snprintf(text, sizeof text, "%g", std::round(static_cast<double>(v) * 100) / 100);
        return std::string(text);
    };
    return num(box.minX()) + "," + num(box.minY()) + "," + num(box.maxX()) + "," + num(box.maxY());
}

}  // namespace fronttest
