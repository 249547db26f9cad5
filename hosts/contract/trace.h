// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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

// The most of one print on standard output that the trace keeps (the analytics answer's body
// can be anything a server sends).
inline constexpr std::size_t kMaxOutputBytes = 200;

// A print on standard output as the text of one log event: line ends at its end dropped, cut
// after kMaxOutputBytes with the number of bytes left out.
std::string outputLogLine(std::string_view text);

// The run's trace: one event a line, "T KIND DETAILS", T the clock's time in whole milliseconds.
// While it lives it is the engine's trace sink, log sink and output sink (log lines and prints
// on standard output become `log` events). Every line stays one line: control characters in
// the details are written as escapes (scenekit::oneLine).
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
