// SPDX-License-Identifier: MIT
#include "jni/jvm_settings.h"

#include <system_error>

#include "jni/jni_env.h"

namespace jnihost {
namespace {

// A property's folder or file, or the fallback when it is unset, as an absolute path.
std::filesystem::path resolve(const std::string& property, const char* fallback) {
    const std::filesystem::path path =
        property.empty() ? std::filesystem::path(fallback) : std::filesystem::path(property);
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // If the working directory cannot be read, the path stays as given.
    return ec ? path : full.lexically_normal();
}

}  // namespace

JvmSettings JvmSettings::fromSystemProperties(JNIEnv* env) {
    const std::string assets = systemProperty(env, "lintleaf.assets");
    const std::string defaults = systemProperty(env, "lintleaf.defaults");
    const std::string logFile = systemProperty(env, "lintleaf.log");
    JvmSettings settings;
    settings.assets = resolve(assets, "assets");
    // Run from /srv/game with the property unset, "." becomes /srv/game/ and the result is
    // /srv/game/UserDefault.xml.
    settings.defaultsFile = resolve(defaults, ".") / kDefaultsFileName;
    // Left empty when unset, since resolving it would name a folder and look like a request for a
    // log.
    if (!logFile.empty()) settings.logFile = resolve(logFile, "");
    return settings;
}

}  // namespace jnihost
