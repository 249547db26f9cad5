// SPDX-License-Identifier: MIT
#pragma once

#include <jni.h>

#include <filesystem>

namespace jnihost {

// Where a JVM process keeps the game's files, from Java system properties read when the library
// loads (relative paths are taken from the working directory):
//   lintleaf.assets    the asset folder                        (default: ./assets)
//   lintleaf.defaults  the folder of the user-defaults file    (default: the working directory)
//   lintleaf.log       a file that log lines are appended to   (default: none, stderr only)
struct JvmSettings {
    static constexpr const char* kDefaultsFileName = "UserDefault.xml";

    std::filesystem::path assets;
    std::filesystem::path defaultsFile;
    std::filesystem::path logFile;  // empty: none

    static JvmSettings fromSystemProperties(JNIEnv* env);
};

}  // namespace jnihost
