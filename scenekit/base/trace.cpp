// SPDX-License-Identifier: MIT
#include "scenekit/base/trace.h"

namespace scenekit {
namespace {
// Holds the one sink that all tracing shares in a function-local static, built on first use; an
// empty function means tracing is off.
TraceSink& sink() {
    static TraceSink current;
    return current;
}
}  // namespace

void setTraceSink(TraceSink s) {
    sink() = std::move(s);
}
bool isTracing() {
    return static_cast<bool>(sink());
}
void trace(std::string_view kind, std::string_view details) {
    if (sink()) sink()(kind, details);
}

}  // namespace scenekit
