#include "jni/jvm_platform.h"

#include "scenekit/base/assets.h"

namespace jnihost {
namespace {

std::unique_ptr<LogFile> openLog(const std::filesystem::path& file) {
    return file.empty() ? nullptr : std::make_unique<LogFile>(file);
}

}  // namespace

JvmPlatform::JvmPlatform(JavaVM* vm, const JvmSettings& settings)
    : settings_(settings),
      logFile_(openLog(settings.logFile)),
      defaults_(settings.defaultsFile),
      bridge_(vm) {
    scenekit::Assets::setRoot(settings_.assets);
}

JvmPlatform::~JvmPlatform() {
    // Java is not called while the rest goes (the VM may be shutting down).
    scenekit::Service<scenekit::JavaBridge>::provide(nullptr);
}

}  // namespace jnihost
