// SPDX-License-Identifier: MIT
#include "scenekit/bridge/table_java_bridge.h"

#include <stdexcept>

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"
#include "scenekit/bridge/jni_signature.h"

namespace scenekit {
namespace {

// Whether an argument can be passed for a parameter of this JNI type.
bool fits(const JavaArg& arg, const std::string& type) {
    // The alternative held must match exactly, with no widening: an int does not fit a "J"
    // parameter.
    if (type == "Z") return std::holds_alternative<bool>(arg);
    if (type == "I") return std::holds_alternative<int>(arg);
    if (type == "J") return std::holds_alternative<long long>(arg);
    if (type == "F") return std::holds_alternative<float>(arg);
    if (type == "D") return std::holds_alternative<double>(arg);
    if (type == "Ljava/lang/String;") return std::holds_alternative<std::string>(arg);
    // Bytes, chars, shorts, arrays and other object types have no matching argument, so a method
    // that takes one can be registered but each call to it is refused.
    return false;
}

std::string describe(const JavaStaticMethod& method) {
    return method.classPath + " " + method.name + " " + method.signature;
}

}  // namespace

void TableJavaBridge::registerMethod(std::string_view classPath, std::string_view name,
                                     std::string_view signature, Handler handler) {
    // All checks run before the table is touched, so a throw leaves an earlier registration as it
    // was.
    if (!isJniClassPath(classPath))
        throw std::invalid_argument("not a JNI class path: " + std::string(classPath));
    // The path check accepts slashes between identifiers, so a name such as "a/b" has to be
    // refused separately.
    if (!isJniClassPath(name) || name.find('/') != std::string_view::npos)
        throw std::invalid_argument("not a Java method name: " + std::string(name));
    const std::optional<JniSignature> parsed = JniSignature::parse(signature);
    if (!parsed)
        throw std::invalid_argument("not a JNI method signature: " + std::string(signature));
    // The parsed parameter types are kept with the handler, so a call can be checked without
    // parsing the signature again.
    methods_[Key(classPath, name, signature)] =
        Entry{std::move(handler), parsed->returnsVoid(), parsed->parameters};
}

void TableJavaBridge::unregisterMethod(std::string_view classPath, std::string_view name,
                                       std::string_view signature) {
    methods_.erase(Key(classPath, name, signature));
}

std::optional<JavaStaticMethod> TableJavaBridge::findStaticMethod(std::string_view classPath,
                                                                  std::string_view name,
                                                                  std::string_view signature) {
    if (methods_.find(Key(classPath, name, signature)) == methods_.end()) return std::nullopt;
    // The handles stay 0 because the three strings identify the method; each call looks its entry
    // up again by them.
    return JavaStaticMethod{std::string(classPath), std::string(name), std::string(signature), 0,
                            0};
}

const TableJavaBridge::Entry* TableJavaBridge::entryFor(const JavaStaticMethod& method,
                                                        bool voidForm, const JavaArgs& args) {
    auto it = methods_.find(Key(method.classPath, method.name, method.signature));
    if (it == methods_.end()) return nullptr;  // unregistered since the lookup: a failed lookup
    const Entry& entry = it->second;
    // The void form is for "V" only; a method returning a primitive, such as "()I", goes through
    // the object form.
    if (entry.returnsVoid != voidForm) {
        log("java: %s called through the %s form", describe(method).c_str(),
            voidForm ? "void" : "object");
        return nullptr;
    }
    // Comparing the counts first keeps the loop from indexing past the parameter list.
    bool argsFit = args.size() == entry.parameters.size();
    for (std::size_t i = 0; argsFit && i < args.size(); ++i)
        argsFit = fits(args[i], entry.parameters[i]);
    if (!argsFit) {
        log("java: %s called with arguments that do not fit", describe(method).c_str());
        return nullptr;
    }
    return &entry;
}

JavaObject TableJavaBridge::callStaticObjectMethod(const JavaStaticMethod& method,
                                                   const JavaArgs& args) {
    const Entry* entry = entryFor(method, false, args);
    if (!entry) return {};
    // Traced before the handler runs, so calls the handler makes in turn appear after this one.
    trace("java", describe(method));
    Handler handler = entry->handler;  // a handler may re-register itself
    // Calling an empty std::function would throw, so a method registered without a handler answers
    // null.
    return handler ? handler(args) : JavaObject{};
}

void TableJavaBridge::callStaticVoidMethod(const JavaStaticMethod& method, const JavaArgs& args) {
    const Entry* entry = entryFor(method, true, args);
    if (!entry) return;
    trace("java", describe(method));
    // Copied so that the function stays alive if the handler unregisters or replaces itself while
    // running.
    Handler handler = entry->handler;
    if (handler) handler(args);
}

// The lookup took nothing that needs freeing, and the registration stays, so the method can be
// found again.
void TableJavaBridge::releaseMethod(JavaStaticMethod& method) {
    method.classHandle = 0;
    method.methodHandle = 0;
}

}  // namespace scenekit
