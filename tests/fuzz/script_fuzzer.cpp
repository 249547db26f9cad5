// SPDX-License-Identifier: MIT
// libFuzzer entry for the script parser: whatever a script holds, it is read whole or refused
// with one line that names a line of the script, and what it accepts is in range.
// Run: script_fuzzer -dict=script_fuzzer.dict CORPUS_DIR corpus/script_fuzzer
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Classes/DesignSpace.h"
#include "hosts/contract/script.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    __builtin_trap();
}

bool inDesignSpace(scenekit::Vec2 p) {
    return p.x >= 0 && p.x <= DesignSpace::kWidth && p.y >= 0 && p.y <= DesignSpace::kHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    try {
        int last = 0;
        for (const sim::Command& c : sim::parseScript(text)) {
            if (c.line <= last || c.line > lines)
                fail("line numbers out of order", std::to_string(c.line));
            last = c.line;
            if (!(c.seconds >= 0 && c.seconds <= 86400))
                fail("wait out of range", std::to_string(c.seconds));
            if (!inDesignSpace(c.from) || !inDesignSpace(c.to))
                fail("point outside", std::to_string(c.line));
            if (c.touchId < 0 || c.touchId > 1000) fail("touch id", std::to_string(c.touchId));
            if (c.count > 100'000'000) fail("count", std::to_string(c.count));
        }
    } catch (const sim::ScriptError& e) {
        const std::string message = e.what();
        // One line for the person, naming a line there is, no longer than what it quotes needs.
        if (message.find_first_of("\n\r") != std::string::npos)
            fail("message of two lines", message);
        if (e.line() < 1 || e.line() > lines) fail("message names no line of the script", message);
        if (message.rfind("line " + std::to_string(e.line()) + ": ", 0) != 0)
            fail("message", message);
        if (message.size() > size + 120) fail("message longer than its input", message);
    }
    return 0;
}
