#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace scenekit {
class Scene;
}

namespace sim {

// The time a trace stamps its events with, in whole milliseconds; each host keeps its own.
class TraceClock {
public:
    virtual ~TraceClock() = default;
    virtual std::uint64_t milliseconds() const = 0;
};

// The run's trace: one event a line, "T KIND DETAILS", T the clock's time in whole milliseconds.
// While it lives it is the engine's trace sink and log sink (log lines become `log` events).
class Trace {
public:
    Trace(std::ostream& out, const TraceClock& clock);
    ~Trace();  // gives the engine its default sinks back
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void event(std::string_view kind, std::string_view details);
    void sceneEntered(const scenekit::Scene& scene);  // a `scene` event
    void print(std::string_view line);                // an untimed line (snapshot, state)

    // The class name of the scene's first child layer (the scene's own when it has none).
    static std::string sceneName(const scenekit::Scene& scene);

private:
    std::ostream& out_;
    const TraceClock& clock_;
};

}  // namespace sim
