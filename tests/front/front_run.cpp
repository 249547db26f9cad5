/*
 * Adds to GameRun what tests of the front screens share: the assets those screens load, shortcuts
 * to the first screens, and results in a form that is easy to compare. The constructor fills the
 * asset store, so images and particle files exist before a test calls start(). The shortcuts
 * replay a player's taps and build on each other, toModeSelection() going through toHome().
 */
#include "tests/front/front_run.h"

#include <cmath>
#include <cstdio>

namespace fronttest {
namespace {

// Node boxes follow from image sizes, so changing one can move what a scripted tap hits.
struct Image {
    const char* name;
    int width, height;
};

// Sizes as the asset pack's catalog gives them.
constexpr Image kImages[] = {
    {"cloth_mainScreen_bg.png", 1024, 768},
    {"cloth_mainScreen_bubble.png", 1024, 768},
    {"cloth_mainScreen_lintleaf.png", 520, 200},
    {"cloth_mainScreen_bubble-animation.png", 100, 100},
    {"cloth_mainScreen_more.png", 200, 90},
    {"cloth_mainScreen_play.png", 260, 130},
    {"cloth_mainScreen_sound.png", 120, 130},
    {"cloth_mainScreen_sound1.png", 70, 90},
    {"cloth_mainScreen_sound2.png", 70, 90},
    {"whitebubble.png", 32, 32},
    {"Machine_bubble.png", 50, 50},
    {"cloth_level_bg.png", 1024, 768},
    {"cloth_level_machine-wash.png", 380, 400},
    {"cloth_level_hand-wash.png", 380, 400},
    {"cloth_level_choose-activities.png", 600, 110},
    {"cloth_level_back.png", 100, 100},
    {"cloth_btn_setting.png", 96, 96},
    {"cloth_btn_menu.png", 96, 96},
    {"cloth_btn_sound-on.png", 96, 96},
    {"cloth_btn_sound-off.png", 96, 96},
    {"cloth_btn_privios.png", 96, 96},
    {"cloth_btn_next.png", 96, 96},
    {"fx_bubble.png", 16, 16},
};

// A short burst: 0.2 s of emission plus 0.5 s of particle life, over after about 0.7 s. Its
// texture must also be listed in kImages.
constexpr const char* kBurstPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>8</real><key>duration</key><real>0.2</real>
<key>particleLifespan</key><real>0.5</real><key>speed</key><real>100</real>
<key>textureFileName</key><string>fx_bubble.png</string>
</dict></plist>
)";

}  // namespace

FrontRun::FrontRun(const Setup& setup) : GameRun(setup) {
    for (const Image& image : kImages) assets().writeImage(image.name, image.width, image.height);
    // The drop's frames are numbered from 1, so the names end in 1 to 10.
    for (int i = 1; i <= 10; ++i)
        assets().writeImage("WaterDrop_Animation" + std::to_string(i) + ".png", 44, 96);
    // Both effects get the same bytes, without the terminating null.
    const std::string plist(kBurstPlist);
    for (const char* name : {"Particle_BubbleBlast1.plist", "PressView_ClothfinishPar.plist"})
        assets().write(name, std::vector<std::uint8_t>(plist.begin(), plist.end()));
}

void FrontRun::toHome() {
    start();
    run("tap 538 203");
}

void FrontRun::toModeSelection() {
    toHome();
    // The play button takes touches only from 6 s, hence 6.1; the scene changes 0.6 s after the
    // tap, hence 0.7.
    run("wait 6.1\ntap 828 233\nwait 0.7");
}

std::vector<std::string> FrontRun::takeQuietEvents() {
    // Empties the whole log, so the entries filtered out below are gone too.
    std::vector<std::string> events = takeEvents();
    // Drops scale, analytics and coordinate entries. "log 380.000000,490.000000" goes, having a
    // comma and nothing but number characters after the four of "log "; "log method called" stays.
    std::erase_if(events, [](const std::string& e) {
        return e.ends_with("View Scale") || e.starts_with("analytics ") ||
               e.starts_with("log analytics") || e.starts_with("log ccp(") ||
               (e.starts_with("log ") && e.find(',') != std::string::npos &&
                e.find_first_not_of("0123456789.,-", 4) == std::string::npos);
    });
    return events;
}

std::string boxText(const scenekit::Node* node) {
    const scenekit::Rect box = node->boundingBox();
    auto num = [](float v) {
        char text[32];
        // Rounding to hundredths hides float noise, and %g drops trailing zeros: 519.999 gives
        // "520", 116.5 stays "116.5".
        std::snprintf(text, sizeof text, "%g", std::round(static_cast<double>(v) * 100) / 100);
        return std::string(text);
    };
    return num(box.minX()) + "," + num(box.minY()) + "," + num(box.maxX()) + "," + num(box.maxY());
}

}  // namespace fronttest
