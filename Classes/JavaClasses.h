// SPDX-License-Identifier: MIT
#pragma once

// The Java side's classes and signatures that the native side names (JNI form).
namespace java_classes {

// The game's activity.
inline constexpr const char* kGameActivity = "com/orlavo/lintleaf/lintleaf";
// The engine's activity base class, which offers the full-screen advert.
inline constexpr const char* kEngineActivity = "com/corvane/scenekit/SceneKitActivity";
// The helper class whose natives report the banner room and the adverts.
inline constexpr const char* kAndroidJni = "com/corvane/scenekit/jni/AndroidJNI";

// The game activity's static methods all hand back the activity object.
inline constexpr const char* kReturnsActivity = "()Lcom/orlavo/lintleaf/lintleaf;";
inline constexpr const char* kReturnsVoid = "()V";

}  // namespace java_classes
