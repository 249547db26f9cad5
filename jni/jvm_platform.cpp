// SPDX-License-Identifier: MIT
#include "jni/jvm_platform.h"

#include <system_error>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"

namespace jnihost {
namespace {

std::unique_ptr<LogFile> openLog(const std::filesystem::path& file) {
    return file.empty() ? nullptr : std::make_unique<LogFile>(file);
}

// The user-defaults file, its folder made when it is missing (the flush reports what still fails).
std::filesystem::path withFolder(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        scenekit::log("user defaults: cannot make the folder %s: %s", file.parent_path().c_str(),
                      ec.message().c_str());
    return file;
}

}  // namespace

JvmPlatform::JvmPlatform(JavaVM* vm, const JvmSettings& settings)
    : settings_(settings),
      logFile_(openLog(settings.logFile)),
      defaults_(withFolder(settings.defaultsFile)),
      bridge_(vm) {
    scenekit::Assets::setRoot(settings_.assets);
}

JvmPlatform::~JvmPlatform() {
    // Java is not called while the rest goes (the VM may be shutting down).
    scenekit::Service<scenekit::JavaBridge>::provide(nullptr);
}

}  // namespace jnihost
