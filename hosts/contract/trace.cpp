#include "hosts/contract/trace.h"

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"

namespace sim {
namespace {

// One event stays one line: trailing newlines go, inner ones are written as "\n".
std::string oneLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

}  // namespace

Trace::Trace(std::ostream& out, const TraceClock& clock) : out_(out), clock_(clock) {
    scenekit::setTraceSink(
        [this](std::string_view kind, std::string_view details) { event(kind, details); });
    scenekit::setLogSink([this](std::string_view line) { event("log", line); });
}

Trace::~Trace() {
    scenekit::setTraceSink({});
    scenekit::setLogSink({});
}

void Trace::event(std::string_view kind, std::string_view details) {
    out_ << clock_.milliseconds() << ' ' << kind;
    if (!details.empty()) out_ << ' ' << oneLine(details);
    out_ << std::endl;  // flushed, so a crash still leaves the events before it
}

void Trace::sceneEntered(const scenekit::Scene& scene) {
    event("scene", sceneName(scene));
}

void Trace::print(std::string_view line) {
    out_ << line << std::endl;
}

std::string Trace::sceneName(const scenekit::Scene& scene) {
    for (const scenekit::Node* child : scene.children())
        if (dynamic_cast<const scenekit::Layer*>(child)) return child->className();
    return scene.className();
}

}  // namespace sim
