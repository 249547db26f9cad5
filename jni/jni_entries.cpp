// SPDX-License-Identifier: MIT
// The library's JNI entries: the load and unload entries, the natives of the engine's renderer
// class and those of the game's helper class. Every entry runs on the GL thread; none lets a C++
// exception reach the VM.
#include <jni.h>

#include <exception>
#include <memory>

#include "NativeEntries.h"
#include "jni/engine_runner.h"
#include "jni/jni_env.h"
#include "jni/jvm_platform.h"
#include "scenekit/base/allocator.h"
#include "scenekit/base/log.h"

namespace {

using jnihost::EngineRunner;
using jnihost::JvmPlatform;
using jnihost::JvmSettings;
using scenekit::TouchPhase;

// What the loaded library is: the platform services, then the engine (which goes first).
struct Library {
    Library(JavaVM* vm, const JvmSettings& settings) : platform(vm, settings) {}
    JvmPlatform platform;
    EngineRunner engine;
};

// Made by JNI_OnLoad, ended by JNI_OnUnload. A process that simply ends keeps it: by then the VM
// is going or gone and must not be called, and the game's own statics may be gone already. The
// user defaults reach their file on every flush and when the app pauses, so nothing is lost.
std::unique_ptr<Library>& library() {
    static auto* const holder = new std::unique_ptr<Library>();  // never destroyed, on purpose
    return *holder;
}

// Runs an entry's work when the library is in place; a C++ exception is logged, not thrown into
// the VM.
template <class Result, class Work>
Result guarded(const char* entry, Result fallback, Work&& work) noexcept {
    try {
        if (Library* lib = library().get()) return work(*lib);
    } catch (const std::exception& e) {
        scenekit::log("%s: %s", entry, e.what());
    } catch (...) {
        scenekit::log("%s: unknown exception", entry);
    }
    return fallback;
}

template <class Work>
void guarded(const char* entry, Work&& work) noexcept {
    guarded(entry, 0, [&](Library& lib) {
        work(lib);
        return 0;
    });
}

void touch(const char* entry, TouchPhase phase, jint id, jfloat x, jfloat y) {
    guarded(entry, [&](Library& lib) { lib.engine.touch(phase, id, x, y); });
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    scenekit::tuneAllocatorForFrames();  // as every host does, before the engine allocates
    try {
        if (!library()) {
            const JvmSettings settings =
                JvmSettings::fromSystemProperties(static_cast<JNIEnv*>(env));
            library() = std::make_unique<Library>(vm, settings);
        }
    } catch (const std::exception& e) {
        scenekit::log("JNI_OnLoad: %s", e.what());
        return JNI_ERR;
    }
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    try {
        nativeShutdown();
        library().reset();
    } catch (...) {
        // The library is going away: nothing is left to tell.
    }
}

// com.corvane.scenekit.SceneKitRenderer (static natives)

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeInit(JNIEnv* env,
                                                                             jclass renderer,
                                                                             jint width,
                                                                             jint height) {
    guarded("nativeInit", [&](Library& lib) {
        // The renderer's class loader finds the app's classes from any thread later on.
        if (!lib.platform.bridge().hasClassLoader())
            lib.platform.bridge().useClassLoaderOf(env, renderer);
        lib.engine.initRenderer(width, height);
    });
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeRender(JNIEnv*, jclass) {
    guarded("nativeRender", [](Library& lib) { lib.engine.renderFrame(); });
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesBegin", TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                                    jint id,
                                                                                    jfloat x,
                                                                                    jfloat y) {
    touch("nativeTouchesMove", TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                   jint id,
                                                                                   jfloat x,
                                                                                   jfloat y) {
    touch("nativeTouchesEnd", TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesCancel", TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                    jint keyCode) {
    const bool handled =
        guarded("nativeKeyDown", false, [&](Library& lib) { return lib.engine.keyDown(keyCode); });
    return handled ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeOnPause(JNIEnv*, jclass) {
    guarded("nativeOnPause", [](Library& lib) {
        lib.engine.pause();
        lib.platform.defaults().flush();  // the process may be killed while in the background
    });
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_SceneKitRenderer_nativeOnResume(JNIEnv*, jclass) {
    guarded("nativeOnResume", [](Library& lib) { lib.engine.resume(); });
}

// com.corvane.scenekit.jni.AndroidJNI (static natives)

JNIEXPORT void JNICALL Java_com_corvane_scenekit_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jclass,
                                                                            jstring percent) {
    guarded("ScaleMyView", [&](Library&) { nativeScaleMyView(jnihost::toUtf8(env, percent)); });
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*,
                                                                                      jclass) {
    guarded("isAdColonyAdAvailable", [](Library&) { nativeIsAdColonyAdAvailable(); });
}

JNIEXPORT void JNICALL Java_com_corvane_scenekit_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*,
                                                                                   jclass) {
    guarded("AdColonyVideoShown", [](Library&) { nativeAdColonyVideoShown(); });
}

}  // extern "C"
