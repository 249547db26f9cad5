// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "scenekit/bridge/java_bridge.h"

namespace scenekit {

// The Java bridge of the simulator and the desktop host: the host registers the static methods
// its stand-in Java side offers, each a handler under class path + name + signature. Every call of
// a found method is traced as `java CLASS METHOD SIGNATURE`; lookups that fail are neither traced
// nor logged. A call in the wrong form (void form on an object method or the reverse) or with
// arguments that do not fit the signature is a bug in the caller: it is logged and not made.
class TableJavaBridge : public JavaBridge {
public:
    using Handler = std::function<JavaObject(const JavaArgs& args)>;

    // Throws std::invalid_argument for a class path not in JNI form or a malformed signature.
    // Registering the same method again replaces its handler.
    void registerMethod(std::string_view classPath, std::string_view name,
                        std::string_view signature, Handler handler);
    void unregisterMethod(std::string_view classPath, std::string_view name,
                          std::string_view signature);

    std::optional<JavaStaticMethod> findStaticMethod(std::string_view classPath,
                                                     std::string_view name,
                                                     std::string_view signature) override;
    JavaObject callStaticObjectMethod(const JavaStaticMethod& method,
                                      const JavaArgs& args = {}) override;
    void callStaticVoidMethod(const JavaStaticMethod& method, const JavaArgs& args = {}) override;
    void releaseMethod(JavaStaticMethod& method) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        Handler handler;
        bool returnsVoid;
        std::vector<std::string> parameters;
    };

    // The registered entry a found method stands for; null (and a log line) when it is gone or
    // the call does not fit it.
    const Entry* entryFor(const JavaStaticMethod& method, bool voidForm, const JavaArgs& args);

    std::map<Key, Entry, std::less<>> methods_;
};

}  // namespace scenekit
