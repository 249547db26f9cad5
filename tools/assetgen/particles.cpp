// SPDX-License-Identifier: MIT
// The particle effects as data: each preset gives the values that make it what it is (a burst
// of soap bubbles, a jet of water, sparkles, steam), every other key takes its default.
#include "tools/assetgen/particles.h"

#include <zlib.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace assetgen {
namespace {

// Turns a named set of numbers into the XML property list of a particle effect.
// particleDescription looks the name up in a constant table, lays the preset's values over a few
// defaults, then walks particleKeys to write the entries in a fixed order, with 0 for a number
// nobody set. The texture is given by file name and, when its bytes are passed in, also embedded:
// zlibCompress packs them first and base64 then makes them fit to stand in XML text. Nothing but
// constant tables is kept between calls, so calls do not depend on each other.
constexpr int kSrcAlpha = 770;
// These are OpenGL's own numbers for the blend factors, and they go into the file as plain
// integers. Source alpha paired with one minus source alpha is ordinary transparency: a particle
// at alpha 0.9 covers nine tenths of what lies behind it.
constexpr int kOneMinusSrcAlpha = 771;
// As the destination factor this keeps the background at full strength and adds the particle's
// light to it, so overlapping particles grow brighter. The four sparkle and star presets use it;
// water, bubbles, steam and confetti use the transparent pair instead.
constexpr int kOne = 1;

using Values = std::initializer_list<std::pair<std::string_view, double>>;

// One row of the table. Both members only refer to their data: the name to a string literal, the
// values to an array that lives as long as kPresets because the table is brace-initialised at
// namespace scope. A Preset filled from a list inside a function must not outlive that function.
struct Preset {
    // Matched exactly, case included, by findPreset, so renaming a preset changes what callers
    // have to ask for. Names must be unique, as a second row with the same name would never be
    // reached.
    std::string_view name;
    // Each key must be spelled exactly as in particleKeys. The writer looks values up by the names
    // in that list, so a key that is not there gets no entry in the file and raises no error.
    Values values;
};

// Colours are 0..1; angles in degrees (90 = up); sizes in points; times in seconds.
const Preset kPresets[] = {
    // A soap bubble bursting: droplets and little bubbles fly out and fall.
    {"bubbleburst",
     {{"maxParticles", 250},
      {"duration", 0.15},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 240},
      {"speedVariance", 60},
      {"gravityy", -80},
      {"particleLifespan", 0.7},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 32},
      {"startParticleSizeVariance", 12},
      {"finishParticleSize", 10},
      {"finishParticleSizeVariance", 4},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.95},
      {"startColorVarianceRed", 0.1},
      {"startColorVarianceGreen", 0.1},
      {"finishColorRed", 0.8},
      {"finishColorGreen", 0.95},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // A cloth lands in its basket: a small puff of golden sparkles.
    {"clothsparkle",
     {{"maxParticles", 24},
      {"duration", 0.1},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 90},
      {"speedVariance", 40},
      {"radialAcceleration", -40},
      {"particleLifespan", 0.6},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 20},
      {"startParticleSizeVariance", 8},
      {"finishParticleSize", 4},
      {"startColorRed", 1},
      {"startColorGreen", 0.95},
      {"startColorBlue", 0.6},
      {"startColorAlpha", 1},
      {"startColorVarianceGreen", 0.05},
      {"startColorVarianceBlue", 0.3},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"rotationEnd", 180},
      {"rotationEndVariance", 90},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOne}}},
    // The big celebration: for a second, confetti in the palette's colours bursts every way
    // from a wide band across the middle and tumbles down across the screen. The pieces live
    // longer than the slowest needs to fall out of sight, so none fades in view.
    {"celebration",
     {{"maxParticles", 200},
      {"duration", 1.0},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 420},
      {"speedVariance", 200},
      {"gravityy", -650},
      {"particleLifespan", 2.8},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 100},
      {"startParticleSizeVariance", 20},
      {"finishParticleSize", 90},
      {"finishParticleSizeVariance", 16},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 1},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 1},
      {"sourcePositionVariancex", 300},
      {"sourcePositionVariancey", 60},
      {"rotationStartVariance", 180},
      {"rotationEndVariance", 540},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // A puff of soap bubbles that swell and fade.
    {"bubblepuff",
     {{"maxParticles", 30},
      {"duration", 0.12},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 110},
      {"speedVariance", 50},
      {"gravityy", 40},
      {"particleLifespan", 0.8},
      {"particleLifespanVariance", 0.3},
      {"startParticleSize", 24},
      {"startParticleSizeVariance", 12},
      {"finishParticleSize", 34},
      {"finishParticleSizeVariance", 10},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.9},
      {"finishColorRed", 0.8},
      {"finishColorGreen", 0.95},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // Clean and shiny: twinkling stars that swirl out.
    {"sparkles",
     {{"maxParticles", 40},
      {"duration", 0.25},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 140},
      {"speedVariance", 60},
      {"radialAcceleration", -60},
      {"tangentialAcceleration", 40},
      {"tangentialAccelVariance", 20},
      {"particleLifespan", 0.9},
      {"particleLifespanVariance", 0.3},
      {"startParticleSize", 28},
      {"startParticleSizeVariance", 12},
      {"finishParticleSize", 6},
      {"startColorRed", 1},
      {"startColorGreen", 0.9},
      {"startColorBlue", 0.4},
      {"startColorAlpha", 1},
      {"startColorVarianceGreen", 0.1},
      {"startColorVarianceBlue", 0.3},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"rotationEnd", 270},
      {"rotationEndVariance", 90},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOne}}},
    // A wet cloth pegged on the line: light blue twinkles.
    {"hangsparkle",
     {{"maxParticles", 30},
      {"duration", 0.15},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 100},
      {"speedVariance", 40},
      {"gravityy", -120},
      {"particleLifespan", 0.8},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 20},
      {"startParticleSizeVariance", 8},
      {"finishParticleSize", 6},
      {"startColorRed", 0.7},
      {"startColorGreen", 0.9},
      {"startColorBlue", 1},
      {"startColorAlpha", 1},
      {"startColorVarianceRed", 0.2},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"rotationEnd", 180},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOne}}},
    // The beater hits the wet cloth: water splashes up and falls back.
    {"beatsplash",
     {{"maxParticles", 36},
      {"duration", 0.1},
      {"angle", 90},
      {"angleVariance", 80},
      {"speed", 220},
      {"speedVariance", 80},
      {"gravityy", -500},
      {"particleLifespan", 0.6},
      {"particleLifespanVariance", 0.2},
      {"startParticleSize", 16},
      {"startParticleSizeVariance", 8},
      {"finishParticleSize", 10},
      {"startColorRed", 0.6},
      {"startColorGreen", 0.88},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.95},
      {"startColorVarianceRed", 0.1},
      {"startColorVarianceGreen", 0.05},
      {"finishColorRed", 0.7},
      {"finishColorGreen", 0.9},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // Bubbles that keep coming from the brush while it scrubs.
    {"spongebubbles",
     {{"maxParticles", 30},
      {"duration", -1},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 40},
      {"speedVariance", 20},
      {"gravityy", 30},
      {"particleLifespan", 1.0},
      {"particleLifespanVariance", 0.3},
      {"startParticleSize", 18},
      {"startParticleSizeVariance", 10},
      {"finishParticleSize", 26},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.9},
      {"finishColorRed", 0.85},
      {"finishColorGreen", 0.95},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"sourcePositionVariancex", 20},
      {"sourcePositionVariancey", 12},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // The hose: a steady jet of water down and to the left of the nozzle.
    {"hosejet",
     {{"maxParticles", 120},
      {"duration", -1},
      {"angle", 225},
      {"angleVariance", 10},
      {"speed", 420},
      {"speedVariance", 60},
      {"gravityy", -250},
      {"particleLifespan", 0.6},
      {"particleLifespanVariance", 0.1},
      {"startParticleSize", 14},
      {"startParticleSizeVariance", 6},
      {"finishParticleSize", 24},
      {"finishParticleSizeVariance", 6},
      {"startColorRed", 0.6},
      {"startColorGreen", 0.88},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.9},
      {"finishColorRed", 0.85},
      {"finishColorGreen", 0.95},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"sourcePositionVariancex", 3},
      {"sourcePositionVariancey", 3},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // A step is done: a ring of bright stars.
    {"stepdone",
     {{"maxParticles", 50},
      {"duration", 0.2},
      {"angle", 90},
      {"angleVariance", 180},
      {"speed", 200},
      {"speedVariance", 80},
      {"gravityy", -100},
      {"particleLifespan", 1.0},
      {"particleLifespanVariance", 0.3},
      {"startParticleSize", 30},
      {"startParticleSizeVariance", 10},
      {"finishParticleSize", 8},
      {"startColorRed", 1},
      {"startColorGreen", 0.85},
      {"startColorBlue", 0.3},
      {"startColorAlpha", 1},
      {"startColorVarianceGreen", 0.15},
      {"startColorVarianceBlue", 0.5},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"rotationEnd", 360},
      {"rotationEndVariance", 180},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOne}}},
    // Steam rising from the hot iron.
    {"steam",
     {{"maxParticles", 40},
      {"duration", -1},
      {"angle", 90},
      {"angleVariance", 25},
      {"speed", 70},
      {"speedVariance", 20},
      {"gravityy", 20},
      {"particleLifespan", 1.2},
      {"particleLifespanVariance", 0.3},
      {"startParticleSize", 22},
      {"startParticleSizeVariance", 8},
      {"finishParticleSize", 56},
      {"finishParticleSizeVariance", 12},
      {"startColorRed", 1},
      {"startColorGreen", 1},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.55},
      {"finishColorRed", 1},
      {"finishColorGreen", 1},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"sourcePositionVariancex", 18},
      {"sourcePositionVariancey", 4},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
    // One squeeze of the spray bottle: a fine mist falling onto the cloth.
    {"mist",
     {{"maxParticles", 40},
      {"duration", 0.25},
      {"angle", 270},
      {"angleVariance", 30},
      {"speed", 160},
      {"speedVariance", 50},
      {"gravityy", -60},
      {"particleLifespan", 0.5},
      {"particleLifespanVariance", 0.15},
      {"startParticleSize", 10},
      {"startParticleSizeVariance", 6},
      {"finishParticleSize", 26},
      {"finishParticleSizeVariance", 8},
      {"startColorRed", 0.75},
      {"startColorGreen", 0.92},
      {"startColorBlue", 1},
      {"startColorAlpha", 0.8},
      {"finishColorRed", 0.9},
      {"finishColorGreen", 0.97},
      {"finishColorBlue", 1},
      {"finishColorAlpha", 0},
      {"blendFuncSource", kSrcAlpha},
      {"blendFuncDestination", kOneMinusSrcAlpha}}},
};

// Scans the table from the top, which is quick enough for a dozen rows. The pointer returned leads
// into the constant table, so it stays valid while the program runs and the caller must not free
// it. An unknown or empty name gives null, which both callers test for.
const Preset* findPreset(std::string_view name) {
    for (const Preset& p : kPresets) {
        // The loop variable is a reference, so this is the address of the table's own row. With a
        // copy it would point at a local that is gone after the return.
        if (p.name == name) return &p;
    }
    // Null is an ordinary answer here: isParticlePreset turns it into false, and
    // particleDescription into an exception.
    return nullptr;
}

// Chooses between the integer and the real element; the digits come from number either way. A key
// listed here must therefore hold a whole value that number prints without a point or exponent, as
// it does for 250 or 771. A new whole-number key has to be added here, or it is written as a real.
bool isIntegerKey(std::string_view key) {
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

// Gives the shortest form with at most six significant digits: 0.95 stays 0.95, 1.0 becomes 1 and
// -650 stays -650. From a million upwards the form changes, 1000000 becoming 1e+06, so values
// meant for integer elements have to stay below that.
std::string number(double v) {
    // Six digits with sign, point and exponent take at most 13 characters, as in -1.23457e+308, so
    // 32 bytes always hold the text and its terminating zero.
    char buf[32];
    // The decimal separator comes from the current C locale, which is a point at program start.
    // Code that switches the numeric locale before this call would change the files.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Replaces the characters that XML text could take for markup. Quotes may stay as they are because
// the result is used as the content of an element, not inside an attribute. Only the texture file
// name passes through here; the keys are fixed words and base64 text has none of these characters.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Working through the input one character at a time, with the output kept apart, means the
        // ampersand of an inserted entity is not escaped again. Replacing in place, one kind after
        // another, would need the ampersand to go first.
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The order here is the order of the entries in the file, whatever order a preset lists its values
// in. A name added to this list is written as a number, 0 when nobody sets it, unless
// particleDescription handles it by name as it does the two texture keys.
const std::vector<std::string>& particleKeys() {
    // Built on the first call and shared after that, which is why a reference can be returned. The
    // language makes this first initialisation happen once even when several threads arrive
    // together.
    static const std::vector<std::string> keys = {"maxParticles",
                                                  "duration",
                                                  "emitterType",
                                                  "angle",
                                                  "angleVariance",
                                                  "speed",
                                                  "speedVariance",
                                                  "gravityx",
                                                  "gravityy",
                                                  "radialAcceleration",
                                                  "radialAccelVariance",
                                                  "tangentialAcceleration",
                                                  "tangentialAccelVariance",
                                                  "particleLifespan",
                                                  "particleLifespanVariance",
                                                  "startParticleSize",
                                                  "startParticleSizeVariance",
                                                  "finishParticleSize",
                                                  "finishParticleSizeVariance",
                                                  "startColorRed",
                                                  "startColorGreen",
                                                  "startColorBlue",
                                                  "startColorAlpha",
                                                  "startColorVarianceRed",
                                                  "startColorVarianceGreen",
                                                  "startColorVarianceBlue",
                                                  "startColorVarianceAlpha",
                                                  "finishColorRed",
                                                  "finishColorGreen",
                                                  "finishColorBlue",
                                                  "finishColorAlpha",
                                                  "finishColorVarianceRed",
                                                  "finishColorVarianceGreen",
                                                  "finishColorVarianceBlue",
                                                  "finishColorVarianceAlpha",
                                                  "sourcePositionx",
                                                  "sourcePositiony",
                                                  "sourcePositionVariancex",
                                                  "sourcePositionVariancey",
                                                  "rotationStart",
                                                  "rotationStartVariance",
                                                  "rotationEnd",
                                                  "rotationEndVariance",
                                                  "maxRadius",
                                                  "maxRadiusVariance",
                                                  "minRadius",
                                                  "rotatePerSecond",
                                                  "rotatePerSecondVariance",
                                                  "blendFuncSource",
                                                  "blendFuncDestination",
                                                  "textureFileName",
                                                  "textureImageData"};
    return keys;
}

// Uses the same lookup as particleDescription, so a name accepted here does not make that function
// throw for an unknown preset. It lets a caller check a name without catching an exception.
bool isParticlePreset(const std::string& preset) {
    return findPreset(preset) != nullptr;
}

// Collects the numbers first and writes the text second: defaults, then the preset on top, then
// one pass over particleKeys that formats each entry by its kind. An empty texturePng is allowed
// and means that the texture is given by name only.
std::string particleDescription(const std::string& presetName, const std::string& textureFile,
                                const std::vector<std::uint8_t>& texturePng) {
    const Preset* preset = findPreset(presetName);
    // Checked before anything is built, since the preset is dereferenced further down. The message
    // repeats the requested name so that a typing error can be found.
    if (!preset) throw std::invalid_argument("no particle preset \"" + presetName + "\"");
    // The keys are views, not copies. They refer to literals in this function and in kPresets,
    // which outlive the map; a view of a temporary string must not be put in here.
    std::map<std::string_view, double> values;
    // Only keys whose default is not 0 need a line in this group. Left out, a finish size would be
    // written as 0 and the particles would shrink to nothing.
    values["finishParticleSize"] = -1;  // same as start unless the preset says otherwise
    // OpenGL reads a blend factor of 0 as zero, and with both factors at zero a particle would
    // paint black. These two lines give a preset without blend values ordinary transparency.
    values["blendFuncSource"] = kSrcAlpha;
    values["blendFuncDestination"] = kOneMinusSrcAlpha;
    // Has to come after the defaults, because assignment overwrites what is there: for steam,
    // finishParticleSize goes from -1 to 56. If a preset names a key twice, the later value wins.
    for (const auto& [key, value] : preset->values) values[key] = value;

    // The fixed opening of an XML property list. What follows is one flat dictionary in which each
    // key element is directly followed by the element with its value, so the two must always be
    // written together.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Driven by the full key list and not by the map, so a file also states the values a preset
    // leaves alone, and two presets can be compared entry by entry.
    for (const std::string& key : particleKeys()) {
        if (key == "textureFileName") {
            // Written even when the image is embedded as well. The name comes from the caller and
            // may hold an ampersand, hence the escaping.
            xml += "\t<key>textureFileName</key>\n\t<string>" + escape(textureFile) + "</string>\n";
        } else if (key == "textureImageData") {
            // Without bytes the key is left out altogether, where an empty string would look like
            // an embedded image of no length. It is the one key that can be absent from the file.
            if (texturePng.empty()) continue;
            // Compression has to come first: its output is binary and could not stand in XML,
            // while base64 turns any bytes into plain characters. A reader undoes the steps the
            // other way round, decoding and then inflating, and gets the original bytes back.
            xml += "\t<key>textureImageData</key>\n\t<string>" + base64(zlibCompress(texturePng)) +
                   "</string>\n";
        } else {
            // Looked up with find and not with the index operator, which would add an entry to the
            // map for each missing key.
            auto it = values.find(key);
            // A key that neither the defaults nor the preset set becomes 0. For hosejet that holds
            // for emitterType, rotationStart and every colour variance, among others.
            const double v = it == values.end() ? 0 : it->second;
            xml += "\t<key>" + key + "</key>\n";
            // The value is a double in both branches and only the element differs: maxParticles
            // 120 goes out as an integer, duration -1 as a real.
            if (isIntegerKey(key)) {
                xml += "\t<integer>" + number(v) + "</integer>\n";
            } else {
                xml += "\t<real>" + number(v) + "</real>\n";
            }
        }
    }
    xml += "</dict>\n</plist>\n";
    return xml;
}

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits. The bytes
// of "Man" are 77, 97 and 110, which split into 19, 22, 5 and 46 and give "TWFu". The result has
// no line breaks, and empty input gives an empty string.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    // The position of a character is the value it stands for, so the order must not change. Each
    // index is masked with 63, which keeps it within the 64 characters.
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three before multiplying: 4 bytes give (4 + 2) / 3 = 2 groups
    // and so 8 characters, exactly the final length including padding.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        // In a last group that is not full, the missing bytes count as 0. The bytes that are there
        // keep their place in the 24 bits, and the test keeps the index inside the vector.
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t v = (a << 16) | (b << 8) | c;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // A digit that would hold only filler bits is replaced by padding, which tells a decoder
        // how many bytes are real. The single byte 77 gives "TQ==", and the two bytes 77 and 97
        // give "TWE=".
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// Produces a zlib stream, with zlib's own header and checksum, not a gzip file or bare deflate
// data. A reader has to inflate it in that format.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& bytes) {
    // The largest size the result can have, slightly more than the input, since data that is
    // already compressed, such as a PNG, may grow a little.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    // The size goes in as the room available and comes back as the length written. With room for
    // the worst case, running out of memory is the main way left to fail. Level 9 spends the most
    // time for the smallest result.
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK) {
        throw std::runtime_error("zlib could not compress a texture");
    }
    // Cuts off the unused end of the buffer; otherwise its zero bytes would be encoded into the
    // file after the stream.
    out.resize(size);
    return out;
}

}  // namespace assetgen
