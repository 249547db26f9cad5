// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scenekit {

// A reference to a Java object handed back by an object-form call; 0 is null. The native side
// only passes it on or drops it.
struct JavaObject {
    std::uintptr_t handle = 0;
    explicit operator bool() const { return handle != 0; }
};

// Arguments of a call: Z, I, J, F, D and java/lang/String parameters, in signature order.
using JavaArg = std::variant<bool, int, long long, float, double, std::string>;
using JavaArgs = std::vector<JavaArg>;

// A static method that a lookup found. The handles belong to the bridge that made it (the class
// and method ids of a JNI bridge) and are given back with releaseMethod.
struct JavaStaticMethod {
    std::string classPath;  // JNI form: "com/orlavo/lintleaf/lintleaf"
    std::string name;
    std::string signature;  // "()Lcom/orlavo/lintleaf/lintleaf;"
    std::uintptr_t classHandle = 0;
    std::uintptr_t methodHandle = 0;
};

// The native side's way to the Java side: find a static method by class path, name and JNI
// signature, then call it in the object form (the signature returns an object) or the void form.
// A lookup that fails returns nullopt without a log line: a missing method is a normal answer.
// Engine thread only; hosts provide one through Service<JavaBridge>.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual std::optional<JavaStaticMethod> findStaticMethod(std::string_view classPath,
                                                             std::string_view name,
                                                             std::string_view signature) = 0;
    virtual JavaObject callStaticObjectMethod(const JavaStaticMethod& method,
                                              const JavaArgs& args = {}) = 0;
    virtual void callStaticVoidMethod(const JavaStaticMethod& method,
                                      const JavaArgs& args = {}) = 0;
    // Gives back what the lookup holds (the JNI class reference); the method is unusable after.
    virtual void releaseMethod(JavaStaticMethod& method) = 0;
};

// Look up, call and release in one go through Service<JavaBridge>; without a bridge or with a
// failed lookup nothing happens. True when the method was found and called.
bool callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature,
                    const JavaArgs& args = {});
JavaObject callStaticObject(std::string_view classPath, std::string_view name,
                            std::string_view signature, const JavaArgs& args = {});

}  // namespace scenekit
