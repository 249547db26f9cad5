// SPDX-License-Identifier: MIT
#pragma once

#include <jni.h>

#include "scenekit/bridge/java_bridge.h"

namespace jnihost {

// The Java bridge over JNI. Every operation gets the calling thread's JNIEnv, attaching the thread
// for the operation when the VM does not know it (and detaching it again), and leaves no local
// reference and no pending exception behind:
// - a lookup that fails (no such class or method) clears the NoClassDefFoundError or
//   NoSuchMethodError and returns nullopt, without a log line;
// - an exception thrown by the called method is logged and cleared;
// - a call in the wrong form (void form on an object method or the reverse) or with arguments
//   that do not fit the signature is logged and not made, since JNI would not catch it.
// A found method holds a global reference to its class until releaseMethod. The object that an
// object-form call hands back stays valid until the next object-form call (the bridge keeps one
// global reference to it).
class JniJavaBridge : public scenekit::JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    JavaVM* vm() const { return vm_; }

    // Threads attached by native code find classes through the VM's system class loader, which
    // on a phone does not see the app's classes: lookups that fail there are tried again through
    // the loader of this class (one of the app's, such as the renderer). Call on a Java thread.
    void useClassLoaderOf(JNIEnv* env, jclass appClass);
    bool hasClassLoader() const { return classLoader_ != nullptr; }

    std::optional<scenekit::JavaStaticMethod> findStaticMethod(std::string_view classPath,
                                                               std::string_view name,
                                                               std::string_view signature) override;
    scenekit::JavaObject callStaticObjectMethod(const scenekit::JavaStaticMethod& method,
                                                const scenekit::JavaArgs& args = {}) override;
    void callStaticVoidMethod(const scenekit::JavaStaticMethod& method,
                              const scenekit::JavaArgs& args = {}) override;
    void releaseMethod(scenekit::JavaStaticMethod& method) override;

private:
    jclass findClass(JNIEnv* env, std::string_view classPath);  // a local reference, or null
    // Global references go with the VM; at process end, when it is gone, they are simply dropped.
    void deleteGlobal(jobject& ref);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;  // global
    jmethodID loadClass_ = nullptr;
    jobject lastResult_ = nullptr;  // global
};

}  // namespace jnihost
