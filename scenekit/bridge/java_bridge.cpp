// SPDX-License-Identifier: MIT
#include "scenekit/bridge/java_bridge.h"

#include "scenekit/base/service.h"

namespace scenekit {

// Wraps a Java call into one step: get the bridge from the service registry, look the method up,
// call it, give the lookup back. Release comes last because the method is unusable after it.
bool callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature,
                    const JavaArgs& args) {
    JavaBridge* bridge = Service<JavaBridge>::get();
    if (!bridge) return false;
    std::optional<JavaStaticMethod> method = bridge->findStaticMethod(classPath, name, signature);
    if (!method) return false;
    bridge->callStaticVoidMethod(*method, args);
    bridge->releaseMethod(*method);
    return true;
}

JavaObject callStaticObject(std::string_view classPath, std::string_view name,
                            std::string_view signature, const JavaArgs& args) {
    JavaBridge* bridge = Service<JavaBridge>::get();
    if (!bridge) return {};
    std::optional<JavaStaticMethod> method = bridge->findStaticMethod(classPath, name, signature);
    // An empty object also stands for a Java null, so the caller cannot tell a failed lookup from
    // a null result.
    if (!method) return {};
    const JavaObject result = bridge->callStaticObjectMethod(*method, args);
    bridge->releaseMethod(*method);
    return result;
}

}  // namespace scenekit
