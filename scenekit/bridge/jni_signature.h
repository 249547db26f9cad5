// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenekit {

// A JNI method signature such as "(Ljava/lang/String;I)V", taken apart into its parameter types
// and its return type, each in JNI form ("Z", "I", "Ljava/lang/String;", "[B", "V", ...).
struct JniSignature {
    std::vector<std::string> parameters;
    std::string returnType;

    bool returnsVoid() const { return returnType == "V"; }
    bool returnsObject() const { return returnType[0] == 'L' || returnType[0] == '['; }

    // nullopt when the text is not a well-formed method signature.
    static std::optional<JniSignature> parse(std::string_view text);
};

// Whether a class path is in JNI form: slash-separated Java identifiers ("com/orlavo/lintleaf/X").
bool isJniClassPath(std::string_view path);

}  // namespace scenekit
