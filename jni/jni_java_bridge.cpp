// SPDX-License-Identifier: MIT
#include "jni/jni_java_bridge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jni/jni_env.h"
#include "scenekit/base/log.h"
#include "scenekit/bridge/jni_signature.h"

namespace jnihost {
namespace {

using scenekit::JavaArgs;
using scenekit::JavaStaticMethod;

// Names a method in log lines, such as "com/a/B f ()V".
std::string describe(const JavaStaticMethod& method) {
    return method.classPath + " " + method.name + " " + method.signature;
}

// The JNI values of a call's arguments; the Java strings made for it live as long as this.
struct CallArgs {
    // One value per parameter, in signature order, as the JNI calls ending in A expect. String
    // entries are bare handles owned by the list below.
    std::vector<jvalue> values;
    // Moving a LocalRef passes the handle on without deleting it, so growth of this vector and the
    // return from prepare leave the handles in values good.
    std::vector<LocalRef<jstring>> strings;
};

// One argument as the JNI value of a parameter type; false when it does not fit.
bool convert(JNIEnv* env, const scenekit::JavaArg& arg, const std::string& type, CallArgs& out) {
    jvalue value{};
    // The C++ type must match exactly, with no widening: an int offered for "J" is refused.
    // Parameter types not listed here, such as arrays or other classes, never fit.
    if (type == "Z" && std::holds_alternative<bool>(arg)) {
        value.z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
    } else if (type == "I" && std::holds_alternative<int>(arg)) {
        value.i = std::get<int>(arg);
    } else if (type == "J" && std::holds_alternative<long long>(arg)) {
        value.j = std::get<long long>(arg);
    } else if (type == "F" && std::holds_alternative<float>(arg)) {
        value.f = std::get<float>(arg);
    } else if (type == "D" && std::holds_alternative<double>(arg)) {
        value.d = std::get<double>(arg);
    } else if (type == "Ljava/lang/String;" && std::holds_alternative<std::string>(arg)) {
        jstring text = toJavaString(env, std::get<std::string>(arg));
        // A string the VM cannot make counts as not fitting, so the call is dropped.
        if (!text) return false;
        out.strings.emplace_back(env, text);
        value.l = text;
    } else {
        return false;
    }
    out.values.push_back(value);
    return true;
}

// What a call of `method` in this form with these arguments passes to JNI; nothing (and a log
// line) when the call cannot be made.
std::optional<CallArgs> prepare(JNIEnv* env, const JavaStaticMethod& method, bool voidForm,
                                const JavaArgs& args) {
    // releaseMethod zeroes both handles, which is what this test recognises.
    if (!method.classHandle || !method.methodHandle) {
        scenekit::log("java: %s called after it was released", describe(method).c_str());
        return std::nullopt;
    }
    const std::optional<scenekit::JniSignature> signature =
        scenekit::JniSignature::parse(method.signature);
    if (!signature) return std::nullopt;  // findStaticMethod never hands one out
    if (signature->returnsVoid() != voidForm) {
        scenekit::log("java: %s called through the %s form", describe(method).c_str(),
                      voidForm ? "void" : "object");
        return std::nullopt;
    }
    CallArgs call;
    // The count is compared first and guards the loop, so parameters[i] is always in range.
    // "(ILjava/lang/String;)V" needs exactly an int followed by a std::string.
    bool fit = args.size() == signature->parameters.size();
    for (std::size_t i = 0; fit && i < args.size(); ++i)
        fit = convert(env, args[i], signature->parameters[i], call);
    if (!fit) {
        scenekit::log("java: %s called with arguments that do not fit", describe(method).c_str());
        return std::nullopt;
    }
    return call;
}

// The handle is a global reference, so it may be used on any thread. It also keeps the class
// loaded, and the method id is valid only as long as that holds.
jclass classOf(const JavaStaticMethod& method) {
    return reinterpret_cast<jclass>(method.classHandle);
}
jmethodID idOf(const JavaStaticMethod& method) {
    return reinterpret_cast<jmethodID>(method.methodHandle);
}

void logThrown(const JavaStaticMethod& method, const std::string& thrown) {
    scenekit::log("java: %s threw %s", describe(method).c_str(), thrown.c_str());
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {}

// Class references held by found methods are not tracked here; their holders give them back
// through releaseMethod while the bridge still exists.
JniJavaBridge::~JniJavaBridge() {
    deleteGlobal(lastResult_);
    deleteGlobal(classLoader_);
}

// The member is nulled even when no environment can be had, so a reference is never deleted twice.
void JniJavaBridge::deleteGlobal(jobject& ref) {
    if (!ref) return;
    ThreadEnv env(vm_);
    if (env) env->DeleteGlobalRef(ref);
    ref = nullptr;
}

// Asks the class for its loader by reflection. The members change only once every step has
// succeeded, so a failure on the way keeps the loader set earlier.
void JniJavaBridge::useClassLoaderOf(JNIEnv* env, jclass appClass) {
    if (!appClass) return;
    // The class of a jclass object is java.lang.Class, where getClassLoader is declared.
    LocalRef<jclass> classClass(env, env->GetObjectClass(appClass));
    const jmethodID getClassLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getClassLoader) {
        takePendingException(env);
        return;
    }
    LocalRef<jobject> loader(env, env->CallObjectMethod(appClass, getClassLoader));
    if (takePendingException(env) || !loader) return;  // the boot loader: FindClass sees it all
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    const jmethodID loadClass = loaderClass
                                    ? env->GetMethodID(loaderClass.get(), "loadClass",
                                                       "(Ljava/lang/String;)Ljava/lang/Class;")
                                    : nullptr;
    // One test covers both failures: the ClassLoader class not found, or its method missing.
    if (!loadClass) {
        takePendingException(env);
        return;
    }
    jobject global = env->NewGlobalRef(loader.get());
    if (!global) return;
    // The old loader is let go only after the new global reference exists.
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
    classLoader_ = global;
    loadClass_ = loadClass;
}

jclass JniJavaBridge::findClass(JNIEnv* env, std::string_view classPath) {
    const std::string path(classPath);
    if (jclass found = env->FindClass(path.c_str())) return found;
    // The failed FindClass left an exception pending, which must go before the loader can be
    // called.
    env->ExceptionClear();
    if (!classLoader_) return nullptr;
    std::string dotted = path;
    // FindClass takes "java/lang/String", but loadClass wants the dotted name "java.lang.String".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    LocalRef<jstring> name(env, toJavaString(env, dotted));
    if (!name) return nullptr;
    jobject loaded = env->CallObjectMethod(classLoader_, loadClass_, name.get());
    if (env->ExceptionCheck()) {  // ClassNotFoundException: the loader does not know it either
        env->ExceptionClear();
        return nullptr;
    }
    return static_cast<jclass>(loaded);
}

std::optional<JavaStaticMethod> JniJavaBridge::findStaticMethod(std::string_view classPath,
                                                                std::string_view name,
                                                                std::string_view signature) {
    // Checking before the thread is attached keeps malformed text away from the VM, and lets
    // prepare rely on the signature parsing again.
    if (!scenekit::isJniClassPath(classPath) || name.empty() ||
        !scenekit::JniSignature::parse(signature)) {
        scenekit::log("java: cannot look up '%.*s' '%.*s' '%.*s'",
                      static_cast<int>(classPath.size()), classPath.data(),
                      static_cast<int>(name.size()), name.data(),
                      static_cast<int>(signature.size()), signature.data());
        return std::nullopt;
    }
    ThreadEnv env(vm_);
    if (!env) return std::nullopt;
    LocalRef<jclass> type(env.get(), findClass(env.get(), classPath));
    if (!type) return std::nullopt;
    // JNI needs terminated strings, which a string_view does not promise.
    const std::string nameText(name);
    const std::string signatureText(signature);
    const jmethodID id =
        env->GetStaticMethodID(type.get(), nameText.c_str(), signatureText.c_str());
    if (!id) {
        // NoSuchMethodError, or the class's static initialiser failed: either way not callable.
        env->ExceptionClear();
        return std::nullopt;
    }
    // The local reference ends with this function, so the returned handle needs a global one.
    jobject global = env->NewGlobalRef(type.get());
    if (!global) {
        takePendingException(env.get());
        return std::nullopt;
    }
    return JavaStaticMethod{std::string(classPath), nameText, signatureText,
                            reinterpret_cast<std::uintptr_t>(global),
                            reinterpret_cast<std::uintptr_t>(id)};
}

scenekit::JavaObject JniJavaBridge::callStaticObjectMethod(const JavaStaticMethod& method,
                                                           const JavaArgs& args) {
    ThreadEnv env(vm_);
    if (!env) return {};
    std::optional<CallArgs> call = prepare(env.get(), method, false, args);
    if (!call) return {};
    LocalRef<jobject> result(env.get(), env->CallStaticObjectMethodA(classOf(method), idOf(method),
                                                                     call->values.data()));
    // The previous object is dropped only once the call has really run. A call refused by prepare
    // leaves it valid, while one that throws or returns null ends it. JNI allows this delete with
    // an exception pending.
    if (lastResult_) {
        env->DeleteGlobalRef(lastResult_);
        lastResult_ = nullptr;
    }
    // The exception is taken before the result is looked at, since a result means nothing after a
    // throw and NewGlobalRef must not run with one pending.
    if (std::optional<std::string> thrown = takePendingException(env.get())) {
        logThrown(method, *thrown);
        return {};
    }
    if (!result) return {};
    lastResult_ = env->NewGlobalRef(result.get());
    return scenekit::JavaObject{reinterpret_cast<std::uintptr_t>(lastResult_)};
}

void JniJavaBridge::callStaticVoidMethod(const JavaStaticMethod& method, const JavaArgs& args) {
    ThreadEnv env(vm_);
    if (!env) return;
    // The arguments stay in this variable until the function returns, so the Java strings outlive
    // the call.
    std::optional<CallArgs> call = prepare(env.get(), method, true, args);
    if (!call) return;
    env->CallStaticVoidMethodA(classOf(method), idOf(method), call->values.data());
    if (std::optional<std::string> thrown = takePendingException(env.get()))
        logThrown(method, *thrown);
}

// Only the class handle is a reference to delete; a method id needs no freeing. Zeroing both makes
// a second release do nothing and later calls be refused.
void JniJavaBridge::releaseMethod(JavaStaticMethod& method) {
    if (method.classHandle) {
        ThreadEnv env(vm_);
        if (env) env->DeleteGlobalRef(classOf(method));
    }
    method.classHandle = 0;
    method.methodHandle = 0;
}

}  // namespace jnihost
