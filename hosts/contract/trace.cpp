// SPDX-License-Identifier: MIT
#include "hosts/contract/trace.h"

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

namespace sim {

// A 250-byte print keeps its first 200 bytes and ends in "... (50 more bytes)"; the line ends
// already dropped are not counted.
std::string outputLogLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() <= kMaxOutputBytes) return std::string(text);
    return std::string(text.substr(0, kMaxOutputBytes)) + "... (" +
           std::to_string(text.size() - kMaxOutputBytes) + " more bytes)";
}

// The sinks capture `this`, and the stream and clock are held by reference, so both must outlive
// the trace. Keep one Trace at a time: a second takes over the sinks, and destroying either clears
// them.
Trace::Trace(std::ostream& out, const TraceClock& clock) : out_(out), clock_(clock) {
    scenekit::setTraceSink(
        [this](std::string_view kind, std::string_view details) { event(kind, details); });
    scenekit::setLogSink([this](std::string_view line) { event("log", line); });
    // Standard output is the trace: what the game prints there becomes a log line of its own.
    scenekit::setOutputSink([this](std::string_view text) { event("log", outputLogLine(text)); });
}

// Must clear all three, or the engine would go on calling into a destroyed object.
Trace::~Trace() {
    scenekit::setTraceSink({});
    scenekit::setLogSink({});
    scenekit::setOutputSink({});
}

void Trace::event(std::string_view kind, std::string_view details) {
    out_ << clock_.milliseconds() << ' ' << kind;
    if (!details.empty()) out_ << ' ' << scenekit::oneLine(details);
    out_ << std::endl;  // flushed, so a crash still leaves the events before it
}

void Trace::sceneEntered(const scenekit::Scene& scene) {
    event("scene", sceneName(scene));
}

void Trace::print(std::string_view line) {
    out_ << scenekit::oneLine(line) << std::endl;
}

// Looks only at direct children, and the cast accepts classes derived from Layer.
std::string Trace::sceneName(const scenekit::Scene& scene) {
    for (const scenekit::Node* child : scene.children())
        if (dynamic_cast<const scenekit::Layer*>(child)) return child->className();
    return scene.className();
}

}  // namespace sim
